/*
 * Builds lots of one announcement from a worksheet. The mappings come first: they list the key
 * fields and the lot type's indicators, and run() does not start until each key field has a
 * column. The pictures are gathered and sorted beforehand and handed over in the options, and each
 * lot then picks its own by its code. A row is checked before its transaction opens; consignor,
 * lot, indicator values and pictures are then written in that order, because each later row needs
 * an ID made earlier. The sale number, the consignor cache and the used file names carry over from
 * row to row.
 */
#include "catalogue/LotImport.h"

#include "catalogue/AttachmentData.h"
#include "common/Clock.h"
#include "common/Money.h"
#include "common/Pinyin.h"
#include "indicators/IndicatorData.h"
#include "indicators/IndicatorRules.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace LotImport {

ColumnMapping basicMapping()
{
    // The second word of each line is the field name that run() asks columnOf() for, so a name
    // changed here must change there too.
    return ColumnMapping::fromLines({
        QStringLiteral("拍品编号 ResCode CHAR Y Y"),
        QStringLiteral("拍品名称 ResName CHAR Y Y"),
        QStringLiteral("委托人 ProvID CHAR Y Y"),
        QStringLiteral("竞价方式 PriceStyle CHAR Y Y"),
        QStringLiteral("竞价单位 MoneyUnit CHAR Y Y"),
        QStringLiteral("拍品数量 Qty CHAR Y Y"),
        QStringLiteral("拍品单位 Unit CHAR Y Y"),
        QStringLiteral("起拍价 MoneyStart CHAR Y Y"),
        QStringLiteral("增价幅度 MoneyStep CHAR Y Y"),
        QStringLiteral("保证金 ErnMoney CHAR Y Y"),
        QStringLiteral("保留价 MoneyLimit CHAR Y Y"),
    });
}

bool indicatorMapping(int lotType, ColumnMapping& out, QString* error)
{
    // Emptied first, so that each early return leaves no rows of a previously chosen type behind.
    out = ColumnMapping();
    if (lotType < 0)
        return true;
    // The type's first template: the one stored first.
    RowSet categories;
    if (!Indicator::loadCategories(categories, lotType, error))
        return false;
    // The smallest ID wins whatever order the categories arrive in: IDs 12, 7 and 9 give 7. -1
    // means none was seen yet.
    qint64 first = -1;
    for (int i = 0; i < categories.rowCount(); ++i) {
        const qint64 id = categories.value(i, QStringLiteral("ID")).toLongLong();
        if (first < 0 || id < first)
            first = id;
    }
    if (first < 0)
        return true;
    RowSet definitions;
    if (!Indicator::loadDefinitions(first, definitions, error))
        return false;
    for (int i = 0; i < definitions.rowCount(); ++i) {
        // The column stays empty here. It has to be set before run(), which passes over indicators
        // without one.
        MappingRow r;
        r.caption = definitions.value(i, QStringLiteral("PropertyName")).toString();
        r.kind = Indicator::kindText(definitions.value(i, QStringLiteral("PropertyType")).toInt());
        out.rows.append(r);
    }
    return true;
}

// firstUnmapped() counts from 0 and the message from 1, so index 2 is reported as the third key
// field, 委托人. run() uses the text itself as its test, so an empty result has to keep meaning "all
// mapped".
QString mappingMessage(const ColumnMapping& basic)
{
    const int i = basic.firstUnmapped();
    if (i < 0)
        return {};
    return QStringLiteral("第") + QString::number(i + 1) + QStringLiteral("个关键数据 ") + basic.rows[i].caption +
           QStringLiteral(" 没有指定对应列！") + u'\r' +
           QStringLiteral("关键数据必须指定对应列，即便是空列或0数值列！");
}

QList<Picture> findPictures(const QString& folder)
{
    struct Found
    {
        Picture p;
        QString dir; // relative folder, "" for the workbook's own
    };
    QList<Found> found;
    const QDir root(folder);
    // The iterator promises no order, hence the sort below. The order matters because the first
    // picture copied for a lot becomes its main picture.
    QDirIterator it(folder, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi(it.next());
        const QString suffix = fi.suffix();
        if (suffix.compare(QLatin1String("jpg"), Qt::CaseInsensitive) != 0 &&
            suffix.compare(QLatin1String("jpeg"), Qt::CaseInsensitive) != 0)
            continue;
        // Files lying directly in the folder get "." as relative path. It is turned into an empty
        // string, which the comparison below uses to put them first.
        QString dir = root.relativeFilePath(fi.absolutePath());
        if (dir == QLatin1String("."))
            dir.clear();
        found.append({{fi.absoluteFilePath(), fi.fileName()}, dir});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.dir.isEmpty() != b.dir.isEmpty())
            return a.dir.isEmpty();
        if (const int c = a.dir.compare(b.dir, Qt::CaseInsensitive))
            return c < 0;
        return a.p.name.compare(b.p.name, Qt::CaseInsensitive) < 0;
    });
    QList<Picture> out;
    for (const Found& f : found)
        out.append(f.p);
    return out;
}

bool pictureBelongs(const QString& fileName, const QString& code)
{
    // The length test also protects the at() below: the name must have at least one character
    // after the code. An empty code is refused because every name starts with it.
    if (code.isEmpty() || fileName.size() <= code.size() || !fileName.startsWith(code, Qt::CaseInsensitive))
        return false;
    // For code A01, "A01-2.jpg" has '-' at index 3 and belongs; "A012.jpg" has '2' there and does
    // not.
    return !fileName.at(code.size()).isLetterOrNumber();
}

QList<Picture> picturesOf(const QList<Picture>& pictures, const QString& code)
{
    QList<Picture> out;
    for (const Picture& p : pictures)
        if (pictureBelongs(p.name, code))
            out.append(p);
    // Pictures named exactly like the code go first, keeping the folder order among them.
    std::stable_partition(out.begin(), out.end(), [&](const Picture& p) {
        // completeBaseName() cuts only the last suffix, so a code containing a dot still matches:
        // "A01.2.jpg" is exact for A01.2 but not for A01.
        return QFileInfo(p.name).completeBaseName().compare(code, Qt::CaseInsensitive) == 0;
    });
    return out;
}

namespace {

// Sheet column indexes of the key fields, looked up once per run. They are filled by position, so
// the member order must match the list of col() calls in run().
struct Columns
{
    int code, name, prov, style, unit, qty, qtyUnit, start, step, ern, limit;
};

// Gives the type name and display format stored with an indicator value. Kinds other than number
// and date are stored as text with an empty format.
QString paraType(Sheet::Kind kind, QString* format)
{
    switch (kind) {
    case Sheet::Kind::Number:
        *format = QStringLiteral("0.0000");
        return QStringLiteral("数值");
    case Sheet::Kind::Date:
        *format = QStringLiteral("yyyy年MM月dd日");
        return QStringLiteral("日期");
    default:
        format->clear();
        return QStringLiteral("文本");
    }
}

} // namespace

// Works through the sheet row by row and collects the result in one Outcome. Problems in the data
// go to the report and the skipped count, while database failures go to `error`. Rows committed
// before such a failure are not undone here.
Import::Outcome run(const Sheet::Table& table, const ColumnMapping& basic, const ColumnMapping& indicators,
                    const Options& options, const Import::Progress& progress)
{
    Import::Outcome out;
    // Tested before the database is touched, since the column indexes below rely on a complete
    // mapping.
    if (!mappingMessage(basic).isEmpty()) {
        out.error = mappingMessage(basic);
        return out;
    }
    auto col = [&](const char* field) { return table.column(basic.columnOf(QLatin1String(field))); };
    const Columns c{col("ResCode"),   col("ResName"),  col("ProvID"),    col("PriceStyle"),
                    col("MoneyUnit"), col("Qty"),      col("Unit"),      col("MoneyStart"),
                    col("MoneyStep"), col("ErnMoney"), col("MoneyLimit")};
    struct Para
    {
        QString name;
        int column;
        QString type;
        QString format;
    };
    QList<Para> paras;
    for (const MappingRow& r : indicators.rows) {
        const int i = table.column(r.column);
        // Unlike key fields, indicators are optional: one without a column, or whose column is not
        // in this sheet, is left out for all rows.
        if (r.column.isEmpty() || i < 0)
            continue;
        Para p{r.caption, i, {}, {}};
        // The stored type follows the kind of the sheet's column, not the kind named in the
        // indicator mapping.
        p.type = paraType(table.kinds[i], &p.format);
        paras.append(p);
    }

    QSqlDatabase db = Db::connection();
    RowSet top;
    if (!Db::load(top, QStringLiteral("Select max(PMSort) from TRes where PubID=?"), {options.pubId}, &out.error))
        return out;
    // max() over no lots gives one row holding NULL, which toInt() reads as 0, so the first lot
    // gets 1. With a largest number of 7 the first row gets 8.
    int sequence = top.isEmpty() ? 0 : top.value(0, 0).toInt();
    // Taken once, so all pictures of a run share the stamp. Keeping their names apart is left to
    // the loop that builds them.
    const QString stamp = Clock::now().toString(QStringLiteral("yyyyMMddHHmmss"));

    // Prepared once and run again for each row. Values are bound by position, so each group of
    // addBindValue() calls must follow the order of the placeholders.
    QSqlQuery exists(db), findProv(db), addProv(db), addLot(db), addPara(db), addPicture(db);
    exists.prepare(QStringLiteral("Select 1 from TRes where ResCode=? limit 1"));
    findProv.prepare(QStringLiteral("Select ID from TBuy where UserType=1 and Name=? order by ID limit 1"));
    addProv.prepare(QStringLiteral("Insert into TBuy (UserType, Name, Code, LinkName) values (1, ?, ?, ?)"));
    addLot.prepare(QStringLiteral(
        "Insert into TRes (PubID, PMSort, JJModelID, CJModelID, LPModelID, ResType, ResCode, ResName, ProvID, "
        "PriceStyle, MoneyUnit, Qty, Unit, MoneyStart, MoneyStep, ErnMoney, MoneyLimit) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    addPara.prepare(QStringLiteral(
        "Insert into TResPara (ResID, ParaName, ParaType, ParaValue, FormatStr) values (?, ?, ?, ?, ?)"));
    addPicture.prepare(
        QStringLiteral("Insert into TResFJ (MainID, FJType, FJName, FileName, AsMainMap) values (?, 0, ?, ?, ?)"));

    QHash<QString, qint64> consignors; // committed lookups by name
    QSet<QString> usedFiles;
    Import::RowTransaction tx(db);
    const int total = table.rowCount();
    for (int r = 0; r < total; ++r) {
        // Counted up before any check, so skipped rows leave gaps: after 7, three rows with the
        // second one skipped give 8 and 10.
        ++sequence;
        const QString code = table.text(r, c.code).trimmed();
        auto skip = [&](const QString& line) {
            out.report << line;
            ++out.skipped;
        };
        // Bad input is reported and skipped; a failing write ends the run.
        [&] {
            // A return inside this lambda ends the current row only; the progress call after it
            // still runs.
            if (code.isEmpty())
                return skip(QStringLiteral("第%1行 拍品编号为空，该拍品资料已经跳过！").arg(r + 1));
            // Looked up for each row rather than once before the loop, so a code repeated in the
            // sheet is also found after its first row was committed.
            exists.addBindValue(code);
            if (!exists.exec()) {
                out.error = exists.lastError().text();
                return;
            }
            const bool found = exists.next();
            exists.finish();
            if (found)
                return skip(QStringLiteral("编号为：") + code + QStringLiteral("的拍品已经存在，该拍品资料已经跳过！"));

            // Only the exact text 万元 gives 0; other text, blank included, gives 1 for yuan. The
            // same choice decides how the four amounts of the row are read.
            const int moneyUnit = table.text(r, c.unit).trimmed() == QStringLiteral("万元") ? 0 : 1;
            const MoneyUnit unit = moneyUnit == 0 ? MoneyUnit::Wan : MoneyUnit::Yuan;
            double amounts[4];
            const int amountCols[4] = {c.start, c.step, c.ern, c.limit};
            for (int i = 0; i < 4; ++i) {
                const Sheet::Cell& cell = table.cell(r, amountCols[i]);
                // Stays without a value when the cell cannot be read as money, which includes date
                // cells. An empty cell counts as a default amount, so a key column may be left
                // blank.
                std::optional<Money> m;
                if (cell.kind == Sheet::Kind::Empty)
                    m = Money();
                else if (cell.kind == Sheet::Kind::Number)
                    m = Money::from(cell.number, unit);
                else if (cell.kind == Sheet::Kind::Text)
                    m = Money::parse(cell.text, unit);
                if (!m)
                    return skip(QStringLiteral("第%1行 编号为：%2的拍品 %3“%4”不是有效的金额，该拍品资料已经跳过！")
                                    .arg(r + 1)
                                    .arg(code, table.columns[amountCols[i]], cell.text));
                // Stored in 万元 whatever the row's unit: 50000 in a yuan row becomes 5.
                amounts[i] = m->toWan();
            }
            const std::optional<double> qty = Import::numberOf(table.cell(r, c.qty));
            if (!qty)
                return skip(QStringLiteral("第%1行 编号为：%2的拍品 %3“%4”不是有效的数量，该拍品资料已经跳过！")
                                .arg(r + 1)
                                .arg(code, table.columns[c.qty], table.text(r, c.qty)));

            QString error;
            // Opened only after the checks, so a skipped row has nothing to roll back.
            if (!tx.beginRow(&error)) {
                out.error = error;
                return;
            }
            auto failed = [&](QSqlQuery& q) {
                out.error = q.lastError().text();
                tx.rollbackRow();
            };
            // The consignor by name; one that is not there yet is made with the lot.
            const QString provName = table.text(r, c.prov).trimmed();
            qint64 provId = -1;
            // A cached ID saves the query for further lots of the same consignor. The key is the
            // trimmed name, the same text that is searched for and inserted.
            if (auto it = consignors.constFind(provName); it != consignors.constEnd()) {
                provId = *it;
            } else {
                findProv.addBindValue(provName);
                if (findProv.exec() && findProv.next()) {
                    provId = findProv.value(0).toLongLong();
                    consignors.insert(provName, provId);
                } else if (findProv.isActive()) {
                    findProv.finish();
                    addProv.addBindValue(provName);
                    // A new consignor gets its Code from the initials of its name, and the name
                    // also serves as LinkName.
                    addProv.addBindValue(HanziInitials(provName));
                    addProv.addBindValue(provName);
                    if (!addProv.exec())
                        return failed(addProv);
                    provId = addProv.lastInsertId().toLongLong();
                }
                findProv.finish();
            }

            // The order must match the 17 columns of the addLot statement. The price style is 0
            // for the exact text 总价 and 1 for other text.
            for (const QVariant& v :
                 {QVariant(options.pubId), QVariant(sequence), QVariant(options.jjModelId), QVariant(options.cjModelId),
                  QVariant(options.lpModelId), QVariant(options.resType), QVariant(code),
                  QVariant(table.text(r, c.name).trimmed()), QVariant(provId),
                  QVariant(table.text(r, c.style).trimmed() == QStringLiteral("总价") ? 0 : 1), QVariant(moneyUnit),
                  QVariant(*qty), QVariant(table.text(r, c.qtyUnit).trimmed()), QVariant(amounts[0]),
                  QVariant(amounts[1]), QVariant(amounts[2]), QVariant(amounts[3])})
                addLot.addBindValue(v);
            if (!addLot.exec())
                return failed(addLot);
            const qint64 resId = addLot.lastInsertId().toLongLong();

            // Each mapped indicator gets a row, even where the cell is empty. The value is the
            // cell's text, with the format stored beside it.
            for (const Para& p : paras) {
                for (const QVariant& v : {QVariant(resId), QVariant(p.name), QVariant(p.type),
                                          QVariant(table.text(r, p.column)), QVariant(p.format)})
                    addPara.addBindValue(v);
                if (!addPara.exec())
                    return failed(addPara);
            }

            // A picture row only for a copied file; equal names from different folders get their own files.
            bool mainTaken = false;
            // The first try is stamp + name; if it is taken, "-2-", "-3-" and so on go between the
            // two. Names are compared in upper case, so two that differ only in letter case count
            // as equal.
            for (const Picture& pic : picturesOf(options.pictures, code)) {
                QString fileName = stamp + pic.name;
                for (int n = 2;
                     usedFiles.contains(fileName.toUpper()) || QFileInfo::exists(Attachment::filePath(fileName)); ++n)
                    fileName = stamp + u'-' + QString::number(n) + u'-' + pic.name;
                const QString target = Attachment::filePath(fileName);
                if (target.isEmpty() || !QDir().mkpath(Attachment::folder()) || !QFile::copy(pic.path, target)) {
                    out.report << QStringLiteral("编号为：") + code + QStringLiteral("的拍品图片") + pic.name +
                                      QStringLiteral("复制失败，该图片没有导入！");
                    // A failed copy costs the lot only this picture. `mainTaken` stays false, so
                    // the next picture that is copied can still become the main one.
                    continue;
                }
                // Handed to the transaction before the insert, because that insert can still fail
                // and roll the row back.
                tx.addFile(target);
                usedFiles.insert(fileName.toUpper());
                for (const QVariant& v :
                     {QVariant(resId), QVariant(pic.name), QVariant(fileName), QVariant(!mainTaken ? 1 : 0)})
                    addPicture.addBindValue(v);
                if (!addPicture.exec())
                    return failed(addPicture);
                mainTaken = true;
            }
            if (!tx.commitRow(&error)) {
                out.error = error;
                return;
            }
            // A consignor made for this row is cached only now. Had the row been rolled back, the
            // cached ID would point later lots at a consignor that does not exist.
            if (provId > 0)
                consignors.insert(provName, provId);
        }();
        // Reached for imported, skipped and failed rows alike, so progress counts sheet rows, not
        // lots.
        if (!Import::nextRow(out, progress, r + 1, total))
            break;
    }
    Import::close(out, tx);
    return out;
}

} // namespace LotImport
