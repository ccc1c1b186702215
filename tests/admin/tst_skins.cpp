// The four skins: switching copies the numbered files or nothing, and the shipped skins parse, differ
// and keep every text readable.
#include "../support/AdminTestSupport.h"

#include "admin/Skins.h"
#include "common/AppPaths.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// Checks skin switching on a temporary copy of the shipped Img folder, and checks the shipped
// files themselves where they lie. For readability it applies a style sheet to real widgets, grabs
// their pixels and passes the colours through luminance() and contrast(). The application folder,
// the style sheet and the message handler belong to the whole process. An ImgFolder must therefore
// exist before Skins is called, and the readability test puts the last two back when its
// measurements are done.
const QString kDist = QStringLiteral(ARV_DIST_DIR);

QString dist(const QString& relative)
{
    return kDist + QLatin1Char('/') + relative;
}

// An application folder with the shipped Img files.
struct ImgFolder
{
    // Deleted together with the struct, so keep the ImgFolder alive for as long as the test reads
    // from it.
    QTemporaryDir dir;
    ImgFolder()
    {
        Arv::setAppDir(dir.path());
        const QDir src(dist(QStringLiteral("Img")));
        QDir().mkpath(dir.filePath(QStringLiteral("Img")));
        // Takes the plain files directly in Img and no subfolders. The names are kept, so the
        // numbered files and the active ones both arrive.
        for (const QString& f : src.entryList(QDir::Files))
            QFile::copy(src.filePath(f), dir.filePath(QStringLiteral("Img/") + f));
    }
    QByteArray read(const QString& relative) const { return AdminTest::readFile(dir.filePath(relative)); }
};

double luminance(QColor c)
{
    const auto channel = [](double v) {
        // Turns an sRGB value of 0 to 255 into linear light. Values up to 10 take the straight
        // branch (10 / 255 = 0.0392) and 11 upwards the power curve; 128 gives about 0.216.
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black gives 0, white gives 1, and a grey gives the value of its
    // single channel.
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(QColor a, QColor b)
{
    // The 0.05 keeps the division defined for black. White on black gives 1.05 / 0.05 = 21 and
    // equal colours give 1; grey 128 on white gives about 3.95, just short of the 4.5 asked for
    // below. The order of the arguments does not matter.
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return la > lb ? la / lb : lb / la;
}

// The strongest contrast between a widget's most common colour (its ground) and any pixel inside its
// border: the text drawn on it. Taken from its window, as the user sees it.
double textContrast(QWidget* w, int inset = 3)
{
    QWidget* top = w->window();
    // The widget's place is converted to window coordinates because the window is what gets
    // grabbed; a widget that paints no background of its own then shows the one behind it. With an
    // inset of 3, a 100 by 20 widget is measured over 94 by 14 pixels, which leaves its frame out.
    const QRect r(w->mapTo(top, QPoint(0, 0)), w->size());
    const QImage img = top->grab(r.adjusted(inset, inset, -inset, -inset)).toImage();
    QHash<QRgb, int> histogram;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ++histogram[img.pixel(x, y)];
    QRgb ground = 0;
    // Starting at -1 lets the first colour win. If two colours are equally common, the hash order
    // decides which is the ground.
    int most = -1;
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    // A blank widget stays at 1 and so fails the check. The strongest pixel counts, not the mean,
    // because smoothed glyph edges blend text and ground into weaker colours.
    double best = 1;
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it)
        best = std::max(best, contrast(QColor(ground), QColor(it.key())));
    return best;
}

QColor meanColour(const QImage& img, const QRect& r)
{
    // The rectangle must not be empty and must lie inside the image. QRect's right() and bottom()
    // are the last pixels inside it, hence the <= in both loops. The means are cut to whole
    // numbers, not rounded.
    double red = 0, green = 0, blue = 0;
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x, ++n) {
            const QColor c = img.pixelColor(x, y);
            red += c.red();
            green += c.green();
            blue += c.blue();
        }
    return QColor(int(red / n), int(green / n), int(blue / n));
}

// A Qt message handler is a plain function that cannot capture anything, so the collected texts
// have to live in a global.
QStringList g_warnings;
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    // Both spellings are matched, in any case. Texts about style sheets are kept for the test to
    // report; other warnings go to stderr, and debug and info messages are dropped.
    if (text.contains(QLatin1String("stylesheet"), Qt::CaseInsensitive) ||
        text.contains(QLatin1String("style sheet"), Qt::CaseInsensitive))
        g_warnings << text;
    else if (type != QtDebugMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

class TestSkins : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds a test's data by its name plus "_data", so the two slots must be renamed
    // together.
    void switchCopiesTheNumberedFiles_data();
    void switchCopiesTheNumberedFiles();
    void missingNumberedFileLeavesTheActiveSkin_data();
    void missingNumberedFileLeavesTheActiveSkin();
    void startupPictureReplacedOnlyByACompleteCopy();
    void shippedSkinsDiffer();
    void shippedSkinsAreReadable_data();
    void shippedSkinsAreReadable();
};

void TestSkins::switchCopiesTheNumberedFiles_data()
{
    // One row per skin number from 1 to kCount, titled with the caption;
    // shippedSkinsAreReadable_data() uses the same table.
    QTest::addColumn<int>("skin");
    for (int n = 1; n <= Skins::kCount; ++n)
        QTest::newRow(qPrintable(Skins::caption(n))) << n;
}

void TestSkins::switchCopiesTheNumberedFiles()
{
    QFETCH(int, skin);
    ImgFolder app;
    QVERIFY(Skins::switchTo(skin));
    QCOMPARE(app.read(QStringLiteral("Img/Skin.Skn")), app.read(QStringLiteral("Img/Skin%1.skn").arg(skin)));
    QCOMPARE(app.read(QStringLiteral("Img/MainBack.bmp")), app.read(QStringLiteral("Img/MainBack%1.BMP").arg(skin)));
}

void TestSkins::missingNumberedFileLeavesTheActiveSkin_data()
{
    QTest::addColumn<QString>("missing");
    QTest::newRow("style sheet") << "Img/Skin2.skn";
    QTest::newRow("background") << "Img/MainBack2.BMP";
}

void TestSkins::missingNumberedFileLeavesTheActiveSkin()
{
    QFETCH(QString, missing);
    ImgFolder app;
    // Starts from skin 4 so that a partial switch to 2 would show up in the active files. The
    // "background" row is the harder one: Skin2.skn is there to be copied, yet must not be.
    QVERIFY(Skins::switchTo(4));
    const QMap<QString, QByteArray> before = AdminTest::fingerprint(app.dir.filePath(QStringLiteral("Img")));
    QVERIFY(QFile::remove(app.dir.filePath(missing)));
    QString error;
    QVERIFY(!Skins::switchTo(2, &error));
    QVERIFY(!error.isEmpty());
    QMap<QString, QByteArray> after = AdminTest::fingerprint(app.dir.filePath(QStringLiteral("Img")));
    // Puts the file the test itself removed back into the second snapshot. The maps then match
    // only if nothing else in Img was changed, added or lost by the failed switch.
    after.insert(QFileInfo(missing).fileName(), before.value(QFileInfo(missing).fileName()));
    QCOMPARE(after, before);
    // The numbers just outside 1 to 4 must be refused too.
    QVERIFY(!Skins::switchTo(0) && !Skins::switchTo(5));
}

void TestSkins::startupPictureReplacedOnlyByACompleteCopy()
{
    ImgFolder app;
    const QString chosen = app.dir.filePath(QStringLiteral("logo.bmp"));
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkRed);
    QVERIFY(logo.save(chosen, "BMP"));
    QVERIFY(Skins::setStartupPicture(chosen));
    QCOMPARE(app.read(QStringLiteral("Img/Spash.BMP")), AdminTest::readFile(chosen));
    // The second call names a file that does not exist. It must fail and leave the picture from
    // the first call in place, with no *.new file left in Img.
    QVERIFY(!Skins::setStartupPicture(app.dir.filePath(QStringLiteral("gone.bmp"))));
    QCOMPARE(app.read(QStringLiteral("Img/Spash.BMP")), AdminTest::readFile(chosen));
    QCOMPARE(QDir(app.dir.filePath(QStringLiteral("Img"))).entryList({QStringLiteral("*.new")}), QStringList());
}

void TestSkins::shippedSkinsDiffer()
{
    // Equal contents collapse into one entry, so a set reaches kCount only if all the files
    // differ.
    QSet<QByteArray> sheets, backgrounds;
    for (int n = 1; n <= Skins::kCount; ++n) {
        const QByteArray sheet = AdminTest::readFile(dist(QStringLiteral("Img/Skin%1.skn").arg(n)));
        QVERIFY(sheet.contains(Skins::caption(n).toUtf8()));
        sheets.insert(sheet);
        const QImage back(dist(QStringLiteral("Img/MainBack%1.BMP").arg(n)), "BMP");
        QVERIFY(back.width() >= 900 && back.height() >= 80);
        backgrounds.insert(AdminTest::readFile(dist(QStringLiteral("Img/MainBack%1.BMP").arg(n))));
    }
    QCOMPARE(sheets.size(), Skins::kCount);
    QCOMPARE(backgrounds.size(), Skins::kCount);
    // A new installation starts with "蓝天".
    QCOMPARE(AdminTest::readFile(dist(QStringLiteral("Img/Skin.Skn"))),
             AdminTest::readFile(dist(QStringLiteral("Img/Skin3.skn"))));
}

void TestSkins::shippedSkinsAreReadable_data()
{
    switchCopiesTheNumberedFiles_data();
}

void TestSkins::shippedSkinsAreReadable()
{
    QFETCH(int, skin);
    g_warnings.clear();
    // Installed before the style sheet is set, because Qt reports parse errors while applying it.
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    qApp->setStyleSheet(QString::fromUtf8(AdminTest::readFile(dist(QStringLiteral("Img/Skin%1.skn").arg(skin)))));

    QDialog dlg;
    auto* layout = new QVBoxLayout(&dlg);
    auto* label = new QLabel(QStringLiteral("单位名称 拍卖公告编号"), &dlg);
    auto* edit = new QLineEdit(QStringLiteral("某某拍卖有限公司"), &dlg);
    auto* button = new QPushButton(QStringLiteral("保存(&S)"), &dlg);
    auto* check = new QCheckBox(QStringLiteral("退出系统时自动备份"), &dlg);
    auto* checked = new QCheckBox(QStringLiteral("退出系统时自动备份"), &dlg);
    checked->setChecked(true);
    auto* group = new QGroupBox(QStringLiteral("单位信息"), &dlg);
    auto* table = new QTableView(&dlg);
    QStandardItemModel model(2, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("拍品编码"), QStringLiteral("拍品名称")});
    model.setItem(0, 0, new QStandardItem(QStringLiteral("L-001 国有建设用地")));
    table->setModel(&model);
    for (QWidget* w : std::initializer_list<QWidget*>{label, edit, button, check, checked, group, table})
        layout->addWidget(w);
    QMenu menu;
    menu.addAction(QStringLiteral("系统参数设置"));
    menu.addAction(QStringLiteral("数据备份"));
    dlg.resize(420, 420);
    dlg.show();
    // popup() returns at once, whereas exec() would block here until the menu was closed.
    menu.popup(QPoint(0, 0));
    // Waiting until both windows are exposed means that layout and style are settled before any
    // pixels are read.
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));

    const std::pair<const char*, QWidget*> texts[] = {{"label", label},
                                                      {"edit", edit},
                                                      {"button", button},
                                                      {"check box", check},
                                                      {"menu", &menu},
                                                      {"list header", table->horizontalHeader()},
                                                      {"list cell", table->viewport()}};
    // 4.5 is the usual minimum contrast for normal text. The table is measured in two parts, its
    // header and its viewport, since each has its own ground.
    for (const auto& [what, w] : texts)
        QVERIFY2(textContrast(w) >= 4.5,
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(what)).arg(textContrast(w))));
    // A checked box stands out from a clear one.
    const auto indicator = [&dlg](QCheckBox* box) {
        // An 18 pixel strip from the left edge, which holds the box itself and little of the
        // caption.
        return dlg.grab(QRect(box->mapTo(&dlg, QPoint(0, 0)), QSize(18, box->height()))).toImage();
    };
    const QImage on = indicator(checked);
    const QImage off = indicator(check);
    double strongest = 1;
    // Both boxes have the same caption and layout, so the strips match in size and the pixels can
    // be compared one to one. Only the tick state should make them differ.
    for (int y = 0; y < on.height(); ++y)
        for (int x = 0; x < on.width(); ++x)
            strongest = std::max(strongest, contrast(on.pixelColor(x, y), off.pixelColor(x, y)));
    QVERIFY2(strongest >= 3, qPrintable(QString::number(strongest)));
    menu.close();
    dlg.close();
    // Both resets come before the check of g_warnings, because a failing QVERIFY2 returns at once
    // and would leave them in force for the next row.
    qApp->setStyleSheet(QString());
    qInstallMessageHandler(previous);
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(u'\n')));

    // The top bar's white captions stand on the background: the buttons on its left two thirds, the
    // window buttons in its top right corner. The bar is 112 pixels high.
    const QImage back = QImage(dist(QStringLiteral("Img/MainBack%1.BMP").arg(skin)), "BMP")
                            .scaled(1280, 112, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // Expanding never yields less than 1280 by 112, so both rectangles lie inside: a 900 by 80
    // picture grows by 1280 / 900 and ends up slightly taller than 112. This one covers x 0 to 879
    // and y 40 to 103.
    const QColor nav = meanColour(back, QRect(0, 40, 880, 64));
    const QColor corner = meanColour(back, QRect(1140, 0, 140, 30));
    QVERIFY2(contrast(Qt::white, nav) >= 4.5, qPrintable(QString::number(contrast(Qt::white, nav))));
    QVERIFY2(contrast(Qt::white, corner) >= 4.5, qPrintable(QString::number(contrast(Qt::white, corner))));
}

QTEST_MAIN(TestSkins)
#include "tst_skins.moc"
