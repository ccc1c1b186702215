/*
 * Produces a printable settlement statement in two stages. valuesFor turns the shown rows, their
 * totals and the house settings into plain texts, and build then reads the side's template file
 * and hands both to fill. There the template's detail row is first repeated once per entry of
 * Values::rows, and the named items are replaced afterwards across the whole document. Values is
 * all that passes between the stages, so fill itself knows nothing of buyers, sellers or money.
 */
#include "results/Statement.h"

#include "common/AppPaths.h"
#include "common/Clock.h"
#include "common/MoneyWords.h"
#include "data/SysParams.h"
#include "documents/RichTextDocument.h"

#include <QFile>
#include <QTextDocument>

namespace Statement {

namespace {

// Placeholders as they stand in stored HTML, where the document's own "<" and ">" are escaped.
const QString kOpen = QStringLiteral("[&lt;");
const QString kClose = QStringLiteral("&gt;]");
// Tells row placeholders from named items. The dot is part of the prefix, so cutting off its
// length leaves the bare column name: "Row.Unit" gives "Unit".
const QString kRowPrefix = QStringLiteral("Row.");
const QString kAmount = QStringLiteral("#,0.00");

// Each name is used twice: as the column read from the row set and as the placeholder name after
// "Row.". Renaming one therefore has to be matched in the query and in the templates.
const char* const kRowAmounts[] = {"TotalB", "DVPCustTotal", "PRVCustTotal", "BXCust", "TLCust", "OtherCust", "TotalA"};
const char* const kRowTexts[] = {"ResCode", "ResName", "Unit", "BillID", "DvpName"};

QString amountText(Money m)
{
    return m.format(kAmount, MoneyUnit::Yuan);
}

// The payable amount in words; a consignor whose fees exceed the proceeds owes the difference ("欠").
QString payableWords(Money payable)
{
    // The sign is carried by the prefix and the words are built from the positive amount: -1500
    // yuan gives "欠" followed by the words for 1500.
    if (payable < Money())
        return QStringLiteral("欠") + AmountToUpperWords((-payable).toYuan());
    return AmountToUpperWords(payable.toYuan());
}

// Replaces every placeholder of `html` whose name `lookup` knows; the others stay as they stand.
template <typename Lookup> QString replacePlaceholders(const QString& html, Lookup lookup)
{
    // `from` marks the start of the text not yet copied. In "a[&lt;X&gt;]b" the opening is found
    // at 1, the name is read at 6, the closing is found at 7 and the scan goes on at 12, the "b".
    QString out;
    out.reserve(html.size());
    qsizetype from = 0;
    while (true) {
        const qsizetype open = html.indexOf(kOpen, from);
        if (open < 0)
            break;
        const qsizetype close = html.indexOf(kClose, open + kOpen.size());
        // An opening without a closing ends the scan; the text from `from` onwards is then copied
        // unchanged after the loop.
        if (close < 0)
            break;
        const QString name = html.mid(open + kOpen.size(), close - open - kOpen.size());
        out += QStringView(html).mid(from, open - from);
        const QString* value = lookup(name);
        // A null pointer means the name is unknown, and the placeholder is copied with its marks.
        // A known value may be empty, which removes the placeholder. Values are plain text, so
        // "A&B" has to be escaped before it goes into HTML.
        if (value)
            out += value->toHtmlEscaped();
        else
            out += QStringView(html).mid(open, close + kClose.size() - open);
        from = close + kClose.size();
    }
    out += QStringView(html).mid(from);
    return out;
}

} // namespace

QString templatePath(Settlement::Side side)
{
    return Arv::appPath(side == Settlement::Side::Buyer ? QStringLiteral("BasicExcel/JS_A.html")
                                                        : QStringLiteral("BasicExcel/JS_B.html"));
}

Values valuesFor(Settlement::Side side, const Header& header, const RowSet& shownRows, int blankRows)
{
    using Settlement::Side;
    // The totals cover just the rows passed in and are taken from the row set, not added up from
    // the formatted texts below.
    const Settlement::Totals t = Settlement::totalsOf(shownRows);
    const SysParams& para = Para::current();
    Values v;
    QHash<QString, QString>& it = v.items;
    // Every item the forms know is filled, those a side leaves out with nothing.
    for (int n = 3; n <= 31; ++n)
        it.insert(QStringLiteral("Text%1").arg(n), QString());
    // Reads a column of the first row for details the statement shows once; with no rows it gives
    // an empty text instead of reading row 0.
    const auto first = [&shownRows](const char* column) {
        return shownRows.isEmpty() ? QString() : shownRows.value(0, QLatin1String(column)).toString();
    };
    it[QStringLiteral("Text3")] = header.pubTitle;
    it[QStringLiteral("Text5")] = first("BillID");
    it[QStringLiteral("Text9")] = side == Side::Buyer ? first("DvpName") : header.partyName;
    if (side == Side::Buyer)
        it[QStringLiteral("Text25")] = QString::number(header.hpCode);
    it[QStringLiteral("Text26")] = Clock::today().toString(QStringLiteral("yyyy-MM-dd"));
    it[QStringLiteral("Text14")] = amountText(t.hammer);
    it[QStringLiteral("Text16")] = amountText(side == Side::Buyer ? t.buyerFee : t.consignorFee);
    // On a buyer's statement these three keep the empty text set by the loop above, so their
    // placeholders vanish instead of showing as markup.
    if (side == Side::Seller) {
        it[QStringLiteral("Text29")] = amountText(t.insurance);
        it[QStringLiteral("Text30")] = amountText(t.catalogue);
        it[QStringLiteral("Text31")] = amountText(t.other);
    }
    it[QStringLiteral("Text17")] = amountText(t.payable);
    it[QStringLiteral("Text24")] = payableWords(t.payable);
    it[QStringLiteral("EntName")] = para.EntName;
    it[QStringLiteral("EntAddress")] = para.EntAddress;
    it[QStringLiteral("OrderCity")] = para.OrderCity;
    it[QStringLiteral("BankName")] = para.BankName;
    it[QStringLiteral("BankNo")] = para.BankNo;

    v.rows.reserve(shownRows.rowCount() + blankRows);
    for (int r = 0; r < shownRows.rowCount(); ++r) {
        QHash<QString, QString> row;
        // Numbering follows the position in the rows passed in and starts at 1 on each call.
        row.insert(QStringLiteral("No"), QString::number(r + 1));
        for (const char* c : kRowTexts)
            row.insert(QLatin1String(c), shownRows.value(r, QLatin1String(c)).toString());
        // A value that holds no number converts to 0, so the cell prints a zero amount and does
        // not stay empty.
        for (const char* c : kRowAmounts)
            row.insert(QLatin1String(c),
                       amountText(Money::yuanOrZero(shownRows.value(r, QLatin1String(c)).toDouble())));
        v.rows.append(std::move(row));
    }
    // An empty map is enough for a blank line: fill prints nothing for a row name it does not
    // find, the line number included.
    for (int i = 0; i < blankRows; ++i)
        v.rows.append(QHash<QString, QString>());
    return v;
}

bool fill(QTextDocument& doc, const QString& templateHtml, const Values& values, QString* error)
{
    // The template as the editor would store it, so the placeholders and the row read one way.
    QTextDocument tpl;
    if (!RichDocument::fromStoredHtml(tpl, templateHtml) || tpl.isEmpty()) {
        if (error)
            *error = QStringLiteral("not a statement document");
        return false;
    }
    QString html = RichDocument::toStoredHtml(tpl);

    // The first row placeholder decides which table row is repeated. The nearest "<tr" before it
    // and the first "</tr>" after it bound that row.
    const qsizetype mark = html.indexOf(kOpen + kRowPrefix);
    if (mark >= 0) {
        const qsizetype rowStart = html.lastIndexOf(QStringLiteral("<tr"), mark);
        const qsizetype rowEnd = html.indexOf(QStringLiteral("</tr>"), mark);
        // Without an enclosing table row nothing is repeated, and the row placeholders stay
        // visible, as valuesFor supplies no item whose name starts with "Row.".
        if (rowStart >= 0 && rowEnd >= 0) {
            // 5 is the length of "</tr>", so the closing tag belongs to the copied row: found at
            // 200, the row ends before 205.
            const qsizetype end = rowEnd + 5;
            const QString rowHtml = html.mid(rowStart, end - rowStart);
            QString rows;
            rows.reserve(rowHtml.size() * values.rows.size());
            const QString blank;
            // Two lots and three blank rows give five copies of the row; with no entries at all
            // the template's row disappears.
            for (const QHash<QString, QString>& row : values.rows) {
                rows += replacePlaceholders(rowHtml, [&row, &blank](const QString& name) -> const QString* {
                    // Returning null keeps named items such as "EntName" inside the detail row
                    // intact for the replacement over the whole document further down.
                    if (!name.startsWith(kRowPrefix))
                        return nullptr;
                    const auto it = row.constFind(name.mid(kRowPrefix.size()));
                    // The lambda returns a pointer, so the empty text must outlive the call; that
                    // is why `blank` is declared outside the loop.
                    return it == row.constEnd() ? &blank : &it.value();
                });
            }
            html = html.left(rowStart) + rows + html.mid(end);
        }
    }
    html = replacePlaceholders(html, [&values](const QString& name) -> const QString* {
        const auto it = values.items.constFind(name);
        return it == values.items.constEnd() ? nullptr : &it.value();
    });
    // `doc` is first touched here, so a rejected template leaves the caller's document as it was.
    if (!RichDocument::fromStoredHtml(doc, html)) {
        if (error)
            *error = QStringLiteral("the filled statement is not a document");
        return false;
    }
    return true;
}

bool build(QTextDocument& doc, Settlement::Side side, const Values& values, QString* error)
{
    // The file is read anew for each statement, so a restyled template takes effect with the next
    // one. If it cannot be opened, the reason is QFile's own text.
    QFile f(templatePath(side));
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return fill(doc, QString::fromUtf8(f.readAll()), values, error);
}

} // namespace Statement
