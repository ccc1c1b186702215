/*
 * Holds the logic of paddle self-selection without any widget. A request line is taken from a
 * hand-off file and parsed, the free paddles are loaded, and layoutGrid turns them into one cell
 * size and a font size per paddle. The draw only picks an index, and the chosen paddle leaves
 * through another hand-off file.
 */
#include "projection/SelfSelect.h"

#include "common/GuiUtil.h"
#include "display/HandOffFiles.h"
#include "registration/PaddleData.h"

#include <QFontMetrics>
#include <QHash>
#include <QRandomGenerator>

#include <algorithm>

namespace SelfSelect {

Request parseRequest(const QString& line)
{
    const QString text = line.trimmed();
    if (text == QLatin1String("INIT"))
        return {Request::Idle, -1};
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    if (!ok || id <= 0)
        return {Request::Ignored, -1};
    return {Request::Show, id};
}

Request takeRequest()
{
    QString line;
    // The default Request has kind None, which changes nothing on the screen.
    if (!takeHandOffLine(QLatin1String(kSelfSelectionFile), line))
        return {};
    return parseRequest(line);
}

bool loadFreePaddles(qint64 pubId, QStringList& out)
{
    RowSet rows;
    if (!Paddle::loadFree(rows, pubId))
        return false;
    QStringList paddles;
    paddles.reserve(rows.rowCount());
    const int col = rows.columnIndex(QStringLiteral("HPCode"));
    for (int r = 0; r < rows.rowCount(); ++r)
        paddles << rows.value(r, col).toString();
    // Assigned only after a successful load, so on failure the caller's list keeps its contents.
    out = std::move(paddles);
    return true;
}

GridLayout layoutGrid(const QStringList& paddles, int gridHeight, const QFont& font)
{
    GridLayout l;
    l.side = SquareGridSide(int(paddles.size()));

    // The widest number of each length, measured once at the smallest size.
    QFont smallest = font;
    smallest.setPointSize(kMinFontSize);
    const QFontMetrics fm(smallest);
    QHash<qsizetype, std::pair<int, QString>> widest;
    int neededAtSmallest = fm.height();
    for (const QString& p : paddles) {
        const int w = fm.horizontalAdvance(p);
        auto it = widest.find(p.size());
        if (it == widest.end())
            widest.insert(p.size(), {w, p});
        else if (w > it->first)
            *it = {w, p};
        neededAtSmallest = std::max(neededAtSmallest, w);
    }

    // With 20 paddles and a height of 748 the side is 5, the cell (748 - 15) / 5 = 146 and the
    // font 146 - 34 = 112. With 1000 paddles the side is 32 and the share only 20, so the cell is
    // raised to at least 24 and the grid outgrows its place.
    const int shared = (gridHeight - kCellGap * l.side) / l.side;
    l.cell = std::max({shared, kMinCell, neededAtSmallest + kTextMargin});
    l.fontSize = std::clamp(l.cell - 34, kMinFontSize, kMaxFontSize);

    QHash<qsizetype, int> sizeByLength;
    // Measuring once per length instead of once per paddle keeps large lists quick.
    for (auto it = widest.cbegin(); it != widest.cend(); ++it)
        sizeByLength.insert(it.key(), GetFontSize(font, it->second, l.cell - kTextMargin));
    l.fontSizes.reserve(paddles.size());
    for (const QString& p : paddles)
        l.fontSizes << sizeByLength.value(p.size(), kMinFontSize);
    return l;
}

int drawIndex(QRandomGenerator& random, int count)
{
    if (count <= 0)
        return -1;
    return int(random.bounded(quint32(count)));
}

bool writeSelectedPaddle(const QString& paddle)
{
    return writeHandOffLine(QLatin1String(kSelectedPaddleFile), paddle);
}

} // namespace SelfSelect
