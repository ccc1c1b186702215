// Laying out the paddle self-selection grid for 1,000 free paddles on the 748-pixel grid of the
// projector page, fonts included.
//
// Timed: SelfSelect::layoutGrid (cell size and one font fit per number length), and that layout
// followed by painting the grid widget into a picture as the screen shows it. Compared with the
// old per-cell search: every paddle tries font sizes from 200 down to 8
// until its number fits the square. The first run is cold (fonts not measured yet); the median is
// over the following runs. The per-cell search takes seconds: it runs twice over a tenth of the
// paddles and is scaled up to all of them. Goal: layout with fonts within 100 ms.
// Usage: bench_selfselect [paddles, default 1000] [runs, default 9]

#include "projection/SelfSelect.h"
#include "projection/SelfSelectGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kGridHeight = 748;

// The old way: sizes from 200 downward, the first at which the number fits, per cell.
QList<int> perCellDescending(const QStringList& paddles, const QFont& font, int square)
{
    QList<int> sizes;
    QFont f = font;
    for (const QString& p : paddles) {
        int size = SelfSelect::kMaxFontSize;
        for (; size > SelfSelect::kMinFontSize; --size) {
            f.setPointSize(size);
            const QFontMetrics fm(f);
            if (fm.horizontalAdvance(p) <= square && fm.height() <= square)
                break;
        }
        sizes << size;
    }
    return sizes;
}

struct Figure
{
    double cold = 0;
    double median = 0;
};

Figure time(int runs, const std::function<void()>& work)
{
    std::vector<double> ms;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        work();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    Figure f;
    f.cold = ms.front();
    std::vector<double> warm(ms.begin() + (runs > 1 ? 1 : 0), ms.end());
    std::sort(warm.begin(), warm.end());
    f.median = warm[warm.size() / 2];
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    const int runs = argc > 2 ? std::max(2, atoi(argv[2])) : 9;

    // Paddle numbers as a house hands them out: 1 to 9999, gaps where registrations hold them.
    QStringList paddles;
    for (int i = 0; paddles.size() < count; ++i)
        if (i % 7 != 3)
            paddles << QString::number(1 + i * 9 % 9999);
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setBold(true);

    SelfSelect::GridLayout layout;
    const Figure fit = time(runs, [&] { layout = SelfSelect::layoutGrid(paddles, kGridHeight, font); });
    SelfSelectGrid grid;
    grid.setFont(font);
    QPixmap shown;
    const Figure painted = time(runs, [&] {
        grid.setPaddles(paddles, SelfSelect::layoutGrid(paddles, kGridHeight, font));
        shown = grid.grab();
    });
    QFont perCellFont(QStringLiteral("WenQuanYi Micro Hei"));
    perCellFont.setBold(true);
    perCellFont.setItalic(true); // a face of its own, so that its first run is cold as well
    // Linear in the cells and slow (seconds): measured once on a tenth of them and scaled up.
    const QStringList tenth = paddles.mid(0, std::max<qsizetype>(1, paddles.size() / 10));
    const double scale = double(paddles.size()) / double(tenth.size());
    Figure perCell = time(2, [&] { perCellDescending(tenth, perCellFont, layout.cell - SelfSelect::kTextMargin); });
    perCell.cold *= scale;
    perCell.median *= scale;

    std::printf("self-selection grid, %lld paddles, %d x %d cells of %d px (grid %d px, page area %d px)\n",
                static_cast<long long>(paddles.size()), layout.side, layout.side, layout.cell, layout.extent(),
                kGridHeight);
    std::printf("  %-52s cold %8.2f ms   median %8.2f ms\n", "layout with fonts (one fit per number length)", fit.cold,
                fit.median);
    std::printf("  %-52s cold %8.2f ms   median %8.2f ms\n", "layout with fonts + painting the grid", painted.cold,
                painted.median);
    std::printf("  %-52s cold %8.2f ms   median %8.2f ms\n", "per cell, sizes 200 down to 8 (a tenth, scaled up)",
                perCell.cold, perCell.median);
    std::printf("  goal: layout with fonts <= 100 ms\n");
    return 0;
}
