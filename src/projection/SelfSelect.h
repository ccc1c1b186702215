#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

class QRandomGenerator;

// The paddle self-selection screen's rules: what the registration editor asks for through
// DisplayWork.Txt, the free paddles of an announcement, the square grid they are laid out in, the
// random draw and the choice handed back through HPSelected.txt.
namespace SelfSelect {

// One request of DisplayWork.Txt.
struct Request
{
    enum Kind
    {
        None,    // no file, or one still being written
        Idle,    // "INIT": back to the idle screen
        Show,    // the free paddles of announcement `pubId`
        Ignored, // a line that is neither: the file is dropped and the screen stays as it is
    } kind = None;
    qint64 pubId = -1;
};
// "INIT", or an announcement ID as a whole number greater than 0 (blanks around it allowed).
Request parseRequest(const QString& line);
// The request of a complete DisplayWork.Txt in the DisplayWork folder, which is then removed.
Request takeRequest();

// The enabled paddles that no registration of the announcement holds, as texts by number. A
// registration without a paddle holds none.
bool loadFreePaddles(qint64 pubId, QStringList& out);

inline constexpr int kCellGap = 3;     // per cell: the 2-pixel line and a pixel of air
inline constexpr int kTextMargin = 10; // a number fits a square this much narrower than its cell
inline constexpr int kMinFontSize = 8;
inline constexpr int kMaxFontSize = 200;
inline constexpr int kMinCell = 24;

// The square grid of k paddles: n × n cells, n the smallest whole number with n × n ≥ k (at least
// 1); paddle i in row i div n, column i mod n.
struct GridLayout
{
    int side = 1;
    int cell = kMinCell;                                    // row height and column width
    int fontSize = kMinFontSize;                            // the grid's own font: the cell less 34, within 8 … 200
    QList<int> fontSizes;                                   // one per paddle: the largest size at which its number fits
    int extent() const { return side * (cell + kCellGap); } // width and height of the grid
};
// Cells share `gridHeight` out, but never shrink below what the longest number needs at the
// smallest font (or kMinCell): many paddles then make a grid larger than its place, which scrolls.
// The fitting font size is found once per length of number, for the widest number of that length.
GridLayout layoutGrid(const QStringList& paddles, int gridHeight, const QFont& font);

// A cell index from 0 to count − 1; -1 when there is nothing to draw.
int drawIndex(QRandomGenerator& random, int count);

// Hands the chosen paddle to the registration editor. A failure is not reported to the bidder.
bool writeSelectedPaddle(const QString& paddle);

} // namespace SelfSelect
