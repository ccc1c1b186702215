/*
 * Reads and writes the tables TExdPara, TExdParaDetail and TCalcField, and supplies the fixed
 * lists offered for their fields. The load functions fill a RowSet in display order, while the
 * read functions copy one row into a struct by column position, so a SELECT list and the indexes
 * that read it must stay in step. The save functions take a negative id as a new row and hand back
 * the new ID only after the write succeeded. Work that depends on a value read just before, as in
 * deleteCategory, moveDefinition and the insert in saveDefinition, runs under a TransactionGuard
 * and counts only once committed.
 */
#include "indicators/IndicatorData.h"

namespace Indicator {

// The order matches the PropertyType codes 0, 1 and 2, so a new kind belongs at the end.
QStringList kindNames()
{
    return {QStringLiteral("文本"), QStringLiteral("数字"), QStringLiteral("日期")};
}

// Index 0 is "no" and 1 is "yes"; a Definition's noNull of -1 (not chosen) has no entry here.
QStringList requiredNames()
{
    return {QStringLiteral("否"), QStringLiteral("是")};
}

QStringList historyNames()
{
    return {QStringLiteral("不支持"), QStringLiteral("支持")};
}

// Two number masks, then three date patterns. Formula::resultPattern counts the characters after a
// mask's point, so the first mask means four decimals and the second two.
QStringList formatChoices()
{
    return {QStringLiteral("999999999.9999"), QStringLiteral("999999999.99"), QStringLiteral("yyyy-MM-dd"),
            QStringLiteral("yyyy年MM月dd日"), QStringLiteral("MM/dd/yyyy")};
}

// Patterns of the kind Formula::calcFieldText hands to FormatFloat, unlike the "9" masks in
// formatChoices.
QStringList calcFormatChoices()
{
    return {QStringLiteral("0.00"), QStringLiteral("0.0000"), QStringLiteral("0")};
}

QStringList unitChoices()
{
    return {QStringLiteral("亩"),       QStringLiteral("㎡"),   QStringLiteral("平方米"), QStringLiteral("K㎡"),
            QStringLiteral("平方公里"), QStringLiteral("万吨"), QStringLiteral("万方"),   QStringLiteral("吨"),
            QStringLiteral("方"),       QStringLiteral("件"),   QStringLiteral("㎏"),     QStringLiteral("公斤"),
            QStringLiteral("桶"),       QStringLiteral("升"),   QStringLiteral("套"),     QStringLiteral("对")};
}

// --- categories ---

bool loadCategories(RowSet& out, int lotType, QString* error)
{
    // A negative lotType drops the filter, and the rows then come grouped by UseForType.
    if (lotType >= 0)
        return Db::load(out,
                        QStringLiteral("SELECT ID, UseForType, Title FROM TExdPara WHERE UseForType = ? "
                                       "ORDER BY UseForType, Title, ID"),
                        {lotType}, error);
    return Db::load(out, QStringLiteral("SELECT ID, UseForType, Title FROM TExdPara ORDER BY UseForType, Title, ID"),
                    {}, error);
}

bool readCategory(qint64 id, Category& out, QString* error)
{
    RowSet rs;
    // A failed query and a missing row both return false with `out` unchanged. Nothing is written
    // to `error` here for a missing row, so the caller cannot count on a message.
    if (!Db::load(rs, QStringLiteral("SELECT ID, UseForType, Title FROM TExdPara WHERE ID = ?"), {id}, error) ||
        rs.isEmpty())
        return false;
    out.id = rs.value(0, 0).toLongLong();
    out.useForType = rs.value(0, 1).toInt();
    out.title = rs.value(0, 2).toString();
    return true;
}

bool saveCategory(Category& category, QString* error)
{
    if (category.id < 0) {
        QVariant id;
        if (!Db::exec(QStringLiteral("INSERT INTO TExdPara (UseForType, Title) VALUES (?, ?)"),
                      {category.useForType, category.title}, error, &id))
            return false;
        // Set only after success: a failed insert leaves the id negative, so the next save is an
        // insert again.
        category.id = id.toLongLong();
        return true;
    }
    return Db::exec(QStringLiteral("UPDATE TExdPara SET UseForType = ?, Title = ? WHERE ID = ?"),
                    {category.useForType, category.title, category.id}, error);
}

DeleteResult deleteCategory(qint64 id, QString* error)
{
    TransactionGuard tx;
    RowSet rs;
    if (!tx.isActive() ||
        !Db::load(rs, QStringLiteral("SELECT COUNT(*) FROM TExdParaDetail WHERE MainID = ?"), {id}, error))
        return DeleteResult::Failed;
    // COUNT(*) gives one row even when nothing matches, so the value can be read without an
    // isEmpty test.
    if (rs.value(0, 0).toInt() > 0)
        return DeleteResult::HasDefinitions;
    // A failed delete skips the commit, and a failed commit is reported like a failed delete.
    if (!Db::exec(QStringLiteral("DELETE FROM TExdPara WHERE ID = ?"), {id}, error) || !tx.commit())
        return DeleteResult::Failed;
    return DeleteResult::Deleted;
}

// --- definitions ---

namespace {

// readDefinition reads these columns by index 0 to 10, and definitionValues lists the same ones
// from MainID on. A new column has to go into both, and into the two statements in saveDefinition.
const QString kDefinitionColumns = QStringLiteral(
    "ID, MainID, SortIdx, PropertyName, PropertyType, FormatStr, Unit, DefaultSelect, HisSelect, CalcStr, NoNull");

// Ten values in the placeholder order of both statements in saveDefinition. The id is left out
// because the insert has none and the update appends it last, for its WHERE.
SqlParams definitionValues(const Definition& d)
{
    return {d.mainId, d.sortIdx,       d.name,      d.propertyType, d.formatStr,
            d.unit,   d.defaultSelect, d.hisSelect, d.calcStr,      d.noNull};
}

} // namespace

bool loadDefinitions(qint64 categoryId, RowSet& out, QString* error)
{
    return Db::load(out,
                    QStringLiteral("SELECT ") + kDefinitionColumns +
                        QStringLiteral(" FROM TExdParaDetail WHERE MainID = ? ORDER BY SortIdx, ID"),
                    {categoryId}, error);
}

bool readDefinition(qint64 id, Definition& out, QString* error)
{
    RowSet rs;
    if (!Db::load(rs,
                  QStringLiteral("SELECT ") + kDefinitionColumns + QStringLiteral(" FROM TExdParaDetail WHERE ID = ?"),
                  {id}, error) ||
        rs.isEmpty())
        return false;
    out.id = rs.value(0, 0).toLongLong();
    out.mainId = rs.value(0, 1).toLongLong();
    out.sortIdx = rs.value(0, 2).toInt();
    out.name = rs.value(0, 3).toString();
    out.propertyType = rs.value(0, 4).toInt();
    out.formatStr = rs.value(0, 5).toString();
    out.unit = rs.value(0, 6).toString();
    out.defaultSelect = rs.value(0, 7).toString();
    out.hisSelect = rs.value(0, 8).toInt();
    out.calcStr = rs.value(0, 9).toString();
    // toInt would turn NULL into 0, which is an explicit "no"; -1 keeps "not chosen" apart from
    // it.
    out.noNull = rs.value(0, 10).isNull() ? -1 : rs.value(0, 10).toInt();
    return true;
}

bool saveDefinition(Definition& definition, QString* error)
{
    // The update writes mainId and sortIdx from the struct as well, so the caller must pass the
    // stored ones for the definition to keep its category and place.
    if (definition.id >= 0)
        return Db::exec(QStringLiteral("UPDATE TExdParaDetail SET MainID = ?, SortIdx = ?, PropertyName = ?, "
                                       "PropertyType = ?, FormatStr = ?, Unit = ?, DefaultSelect = ?, "
                                       "HisSelect = ?, CalcStr = ?, NoNull = ? WHERE ID = ?"),
                        definitionValues(definition) << definition.id, error);

    TransactionGuard tx;
    RowSet rs;
    if (!tx.isActive() || !Db::load(rs, QStringLiteral("SELECT MAX(SortIdx) FROM TExdParaDetail WHERE MainID = ?"),
                                    {definition.mainId}, error))
        return false;
    // The new position and id go into a copy, so the caller's struct changes only after the
    // commit.
    Definition d = definition;
    // With positions 1, 2 and 5 the new one is 6; gaps left by deletions are not filled.
    d.sortIdx = rs.value(0, 0).toInt() + 1; // NULL for the first reads 0
    QVariant id;
    if (!Db::exec(QStringLiteral("INSERT INTO TExdParaDetail (MainID, SortIdx, PropertyName, PropertyType, "
                                 "FormatStr, Unit, DefaultSelect, HisSelect, CalcStr, NoNull) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  definitionValues(d), error, &id) ||
        !tx.commit())
        return false;
    d.id = id.toLongLong();
    definition = d;
    return true;
}

bool deleteDefinition(qint64 id, QString* error)
{
    return Db::exec(QStringLiteral("DELETE FROM TExdParaDetail WHERE ID = ?"), {id}, error);
}

bool moveDefinition(qint64 id, bool up, QString* error)
{
    TransactionGuard tx;
    RowSet rs;
    if (!tx.isActive() ||
        !Db::load(rs, QStringLiteral("SELECT MainID, SortIdx FROM TExdParaDetail WHERE ID = ?"), {id}, error) ||
        rs.isEmpty())
        return false;
    const qint64 mainId = rs.value(0, 0).toLongLong();
    const int pos = rs.value(0, 1).toInt();
    // Moving position 3 up gives other = 2: the row at 2 goes to 3, then this definition goes to
    // 2.
    const int other = up ? pos - 1 : pos + 1;
    // After the first update both rows hold `pos`, so the second has to find its row by ID. MainID
    // keeps the swap inside the category, since positions repeat from one category to the next.
    if (!Db::exec(QStringLiteral("UPDATE TExdParaDetail SET SortIdx = ? WHERE MainID = ? AND SortIdx = ? AND ID <> ?"),
                  {pos, mainId, other, id}, error) ||
        !Db::exec(QStringLiteral("UPDATE TExdParaDetail SET SortIdx = ? WHERE ID = ?"), {other, id}, error))
        return false;
    return tx.commit();
}

// --- calculated parameters ---

bool loadCalcFields(RowSet& out, QString* error)
{
    // Same six columns in the same order as the query in readCalcField, which reads them by index.
    return Db::load(out,
                    QStringLiteral("SELECT ID, PropertyName, PropertyType, FormatStr, Unit, CalcStr FROM TCalcField "
                                   "ORDER BY PropertyName, ID"),
                    {}, error);
}

bool readCalcField(qint64 id, CalcField& out, QString* error)
{
    RowSet rs;
    if (!Db::load(rs,
                  QStringLiteral("SELECT ID, PropertyName, PropertyType, FormatStr, Unit, CalcStr FROM TCalcField "
                                 "WHERE ID = ?"),
                  {id}, error) ||
        rs.isEmpty())
        return false;
    out.id = rs.value(0, 0).toLongLong();
    out.name = rs.value(0, 1).toString();
    out.propertyType = rs.value(0, 2).toInt();
    out.formatStr = rs.value(0, 3).toString();
    out.unit = rs.value(0, 4).toString();
    out.calcStr = rs.value(0, 5).toString();
    return true;
}

bool saveCalcField(CalcField& field, QString* error)
{
    // Five values in the order both statements name their columns; the update appends the id to a
    // copy because this list is const.
    const SqlParams values{field.name, field.propertyType, field.formatStr, field.unit, field.calcStr};
    if (field.id >= 0)
        return Db::exec(QStringLiteral("UPDATE TCalcField SET PropertyName = ?, PropertyType = ?, FormatStr = ?, "
                                       "Unit = ?, CalcStr = ? WHERE ID = ?"),
                        SqlParams(values) << field.id, error);
    QVariant id;
    if (!Db::exec(QStringLiteral("INSERT INTO TCalcField (PropertyName, PropertyType, FormatStr, Unit, CalcStr) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  values, error, &id))
        return false;
    // As in saveCategory, a failed insert leaves the id negative.
    field.id = id.toLongLong();
    return true;
}

bool deleteCalcField(qint64 id, QString* error)
{
    // A single statement that depends on no earlier read, so it runs without a TransactionGuard.
    return Db::exec(QStringLiteral("DELETE FROM TCalcField WHERE ID = ?"), {id}, error);
}

} // namespace Indicator
