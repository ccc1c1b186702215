// From the floor's bid confirmation to the audience window showing the new price.
//
// Each bid writes the price display update through writeDisplayUpdate (as the floor does) and the
// clock stops when the screen-2 window has painted the page holding that update. 500 bids in one
// process, at random moments between the window's 50 ms polls, in two modes of the same run:
// the 50 ms poll alone, and the poll plus the DisplayWork/ folder watcher. Goal with the watcher:
// p99 within one 60 Hz frame (16.7 ms).

#include "common/AppPaths.h"
#include "data/DbBuilder.h"
#include "data/RowSet.h"
#include "data/SysParams.h"
#include "data/TDM.h"
#include "display/DisplayUpdate.h"
#include "display/ProjectionLink.h"
#include "display/ShippedTemplates.h"
#include "projection/TfrmSHowModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kBids = 500;

void idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

// The price update of a bid, with the lines the floor writes for it.
DisplayUpdate priceUpdate(qint64 lotId, int bid, const QString& picture)
{
    const double total = 80 + bid * 2;
    DisplayUpdate u{2, lotId, {}};
    u.add(QStringLiteral("当前日期"), QStringLiteral("2024年05月6日"))
        .add(QStringLiteral("主办单位名称"), QStringLiteral("华东拍卖有限公司"))
        .add(QStringLiteral("主办单位地址"), QStringLiteral("中山路1号"))
        .add(QStringLiteral("所属地市"), QStringLiteral("杭州市"))
        .add(QStringLiteral("地市简称"), QStringLiteral("杭"))
        .add(QStringLiteral("拍卖会名称"), QStringLiteral("2024春季艺术品拍卖会"))
        .add(QStringLiteral("拍品总数"), QStringLiteral("120"))
        .add(QStringLiteral("交易序号"), QStringLiteral("12"))
        .add(QStringLiteral("拍品编码"), QStringLiteral("PM-0012"))
        .add(QStringLiteral("拍品名称"), QStringLiteral("清乾隆 青花缠枝莲纹梅瓶"))
        .add(QStringLiteral("拍品类型"), QStringLiteral("瓷器"))
        .add(QStringLiteral("单位"), QStringLiteral("件"))
        .add(QStringLiteral("起始价"), QStringLiteral("80.0000万元"))
        .add(QStringLiteral("增价幅度"), QStringLiteral("2万元"))
        .add(QStringLiteral("号牌"), QString::number(100 + bid % 60))
        .add(QStringLiteral("单价"), QString::number(total, 'f', 4) + QStringLiteral("万元"))
        .add(QStringLiteral("总价"), QString::number(total, 'f', 4) + QStringLiteral("万元"))
        .add(QStringLiteral("美圆总价"), QString::number(total * 10000 / 7.2, 'f', 2))
        .add(QStringLiteral("港币总价"), QString::number(total * 10000 / 0.92, 'f', 2))
        .add(QStringLiteral("欧圆总价"), QString::number(total * 10000 / 7.8, 'f', 2))
        .add(QStringLiteral("MainMapFile"), picture);
    return u;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir dir;
    QString error;
    Arv::setAppDir(dir.path());
    if (!dir.isValid() || !layoutAppFolder(dir.path(), {}, false, &error, writeShippedDisplayFiles) ||
        !TDM::open(&error)) {
        std::fprintf(stderr, "fixture: %s\n", qPrintable(error));
        return 1;
    }
    Para::load();
    QVariant pubId;
    QVariant lotId;
    Db::exec(QStringLiteral("insert into TPubMain (PubCode, PubTitle, PMHName) values ('G1', '公告', '春拍')"), {},
             nullptr, &pubId);
    Db::exec(QStringLiteral("insert into TRes (PubID, PMSort, ResCode, ResName, MoneyStart, MoneyStep, JJModelID) "
                            "values (?, 12, 'PM-0012', '梅瓶', 80, 2, 2)"),
             {pubId}, nullptr, &lotId);
    const QString picture = Arv::appPath(QStringLiteral("DB/FJImage/lot.jpg"));
    QImage lot(600, 800, QImage::Format_RGB32);
    lot.fill(QColor(40, 90, 140));
    lot.save(picture);

    // A background as a house's photographer delivers it, larger than the page, so that fitting it
    // costs what it does in real use.
    QImage back(2048, 1536, QImage::Format_RGB32);
    for (int y = 0; y < back.height(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(back.scanLine(y)), back.width(), qRgb(20, 40 + y / 16, 90));
    back.save(Arv::appPath(QStringLiteral("DB/ModelFile/2.JPG")), "JPG", 90);

    ProjectionLink link;
    TfrmSHowModel window(ProjectionMode::Screen2, 2, &link);
    window.show();
    idle(200);

    QElapsedTimer clock;
    clock.start();
    qint64 started = 0;
    quint64 target = 0;
    bool waiting = false;
    double latency = 0;
    QObject::connect(&window, &TfrmSHowModel::pagePainted, &window, [&] {
        if (waiting && window.appliedUpdates() >= target) {
            latency = double(clock.nsecsElapsed() - started) / 1e6;
            waiting = false;
        }
    });

    auto run = [&](bool watch, int bids) {
        window.setFolderWatch(watch);
        QRandomGenerator rng(20240506);
        std::vector<double> samples;
        samples.reserve(size_t(bids));
        for (int i = 0; i < bids; ++i) {
            // Bids arrive at any moment between two polls.
            idle(5 + int(rng.bounded(45)));
            const DisplayUpdate u = priceUpdate(lotId.toLongLong(), i, picture);
            target = window.appliedUpdates() + 1;
            waiting = true;
            started = clock.nsecsElapsed();
            if (!writeDisplayUpdate(u)) {
                std::fprintf(stderr, "cannot write the display update\n");
                return samples;
            }
            while (waiting)
                app.processEvents(QEventLoop::WaitForMoreEvents);
            samples.push_back(latency);
        }
        return samples;
    };

    // The first bid of the lot loads its picture; then every bid keeps template and lot.
    run(false, 20);
    const std::vector<double> poll = run(false, kBids);
    const std::vector<double> watched = run(true, kBids);

    // What drawing only the labels over the cached background layer saves, per redraw + paint.
    auto drawCost = [&](bool labelsOnly) {
        std::vector<double> samples;
        for (int i = 0; i < 200; ++i) {
            target = window.appliedUpdates();
            waiting = true;
            started = clock.nsecsElapsed();
            window.redraw(labelsOnly);
            while (waiting)
                app.processEvents(QEventLoop::WaitForMoreEvents);
            samples.push_back(latency);
        }
        return samples;
    };
    const std::vector<double> labelsOnly = drawCost(true);
    const std::vector<double> whole = drawCost(false);

    std::printf("bench_projection: bid confirmation -> new price painted on the screen-2 window, %d bids each\n",
                kBids);
    std::printf("  50 ms poll alone      p50 %7.2f ms   p99 %7.2f ms   max %7.2f ms\n", percentile(poll, 0.5),
                percentile(poll, 0.99), percentile(poll, 1.0));
    std::printf("  poll + folder watcher p50 %7.2f ms   p99 %7.2f ms   max %7.2f ms\n", percentile(watched, 0.5),
                percentile(watched, 0.99), percentile(watched, 1.0));
    std::printf("  redraw + paint, labels over the cached layer p50 %6.2f ms, whole page p50 %6.2f ms (200 each)\n",
                percentile(labelsOnly, 0.5), percentile(whole, 0.5));
    std::printf("  goal with the watcher: p99 <= 16.7 ms (one 60 Hz frame): %s\n",
                percentile(watched, 0.99) <= 16.7 ? "met" : "NOT met");
    TDM::close();
    return 0;
}
