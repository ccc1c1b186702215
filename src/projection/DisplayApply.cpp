/*
 * Fills the placeholders in a template's labels from parameter lines, the lot's database rows and
 * calculated fields, and builds the countdown and clock texts. Labels are edited in place, so a
 * placeholder that one step has filled is no longer there for the next, and the earlier value
 * wins. applyLotIndicators() also appends its values to the parameter list that
 * applyCalculatedParameters() reads, so it has to run first if formulas are to use them.
 */
#include "projection/DisplayApply.h"

#include "common/Money.h"
#include "common/NumberFormat.h"
#include "data/RowSet.h"
#include "indicators/Formula.h"

namespace {

// applyParameters() skips exactly the key that mainMapValue() looks for, so the map file name is
// not written into a label.
const QString kMainMapKey = QStringLiteral("[<MainMapFile>]");

QString placeholder(const QString& name)
{
    return QStringLiteral("[<") + name + QStringLiteral(">]");
}

// Unlike applyParameters(), this fills every occurrence. Inserted text is not searched again in
// the same call, but a later call can match a placeholder inside it.
void replaceEverywhere(QList<TDisplayText>& labels, const QString& key, const QString& value)
{
    for (TDisplayText& label : labels)
        label.Text.replace(key, value);
}

bool anyLabelHolds(const QList<TDisplayText>& labels, const QString& text)
{
    for (const TDisplayText& label : labels)
        if (label.Text.contains(text))
            return true;
    return false;
}

// Pads but never cuts: 5 gives "05" and 123 stays "123".
QString twoDigits(qint64 v)
{
    return QString::number(v).rightJustified(2, u'0');
}

} // namespace

void applyParameters(QList<TDisplayText>& labels, const QStringList& paraLines)
{
    for (const QString& line : paraLines) {
        // Only the first "=" splits, so "[<A>]=x=y" gives the key "[<A>]" and the value "x=y".
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0) // no key: nothing to look for
            continue;
        const QString key = line.left(eq);
        if (key == kMainMapKey)
            continue;
        const QString value = line.mid(eq + 1);
        // One occurrence per label and line: a key written twice fills the next place the second time.
        for (TDisplayText& label : labels) {
            // With the lines "[<A>]=1" and "[<A>]=2", the label "[<A>] / [<A>]" becomes "1 / 2".
            const qsizetype at = label.Text.indexOf(key);
            if (at >= 0)
                label.Text.replace(at, key.size(), value);
        }
    }
}

QString mainMapValue(const QStringList& paraLines, bool* found)
{
    // The "=" is part of the prefix, so the key must match whole. A line with nothing after it
    // still sets `found`, which tells an empty value from a missing line.
    const QString prefix = kMainMapKey + u'=';
    for (const QString& line : paraLines) {
        if (line.startsWith(prefix)) {
            if (found)
                *found = true;
            return line.mid(prefix.size());
        }
    }
    if (found)
        *found = false;
    return {};
}

void applyLotIndicators(QList<TDisplayText>& labels, QStringList& paraList, qint64 lotId)
{
    RowSet paras;
    if (Db::load(paras, QStringLiteral("Select * from TResPara where ResID=? order by ID"), {lotId})) {
        for (int r = 0; r < paras.rowCount(); ++r) {
            const QString name = paras.value(r, QStringLiteral("ParaName")).toString();
            if (name.isEmpty())
                continue;
            const QString value = paras.value(r, QStringLiteral("ParaValue")).toString();
            // The label gets value and unit, the list the value alone, so that formulas see a bare
            // number: 12 with the unit "kg" shows as "12kg" but is listed as "=12".
            replaceEverywhere(labels, placeholder(name), value + paras.value(r, QStringLiteral("Unit")).toString());
            paraList.append(placeholder(name) + u'=' + value);
        }
    }

    // Templates shown outside the bidding updates still get the lot's own start price and increment.
    RowSet lot;
    if (!Db::load(lot, QStringLiteral("Select * from TRes where ID=?"), {lotId}) || lot.isEmpty())
        return;
    const Money start = Money::wanOrZero(lot.value(0, QStringLiteral("MoneyStart")).toDouble());
    const Money step = Money::wanOrZero(lot.value(0, QStringLiteral("MoneyStep")).toDouble());
    QString startText;
    QString stepText;
    // MoneyStart and MoneyStep are held in units of 10000 yuan. A start of 1.5 reads "15000.00元"
    // for a lot with nonzero MoneyUnit and "1.5000万元" otherwise.
    if (lot.value(0, QStringLiteral("MoneyUnit")).toInt() != 0) {
        startText = start.format(QStringLiteral("0.00"), MoneyUnit::Yuan) + QStringLiteral("元");
        stepText = step.format(QStringLiteral("0"), MoneyUnit::Yuan) + QStringLiteral("元");
    } else {
        startText = start.format(QStringLiteral("0.0000"), MoneyUnit::Wan) + QStringLiteral("万元");
        stepText = step.format(QStringLiteral("0"), MoneyUnit::Wan) + QStringLiteral("万元");
    }
    // An indicator above with one of these two names has already filled its places, so it takes
    // precedence over the lot's own figure.
    replaceEverywhere(labels, placeholder(QStringLiteral("起始价")), startText);
    replaceEverywhere(labels, placeholder(QStringLiteral("增价幅度")), stepText);
}

void applyCalculatedParameters(QList<TDisplayText>& labels, const QStringList& paraList)
{
    RowSet fields;
    if (!Db::load(fields, QStringLiteral("Select * from TCalcField order by ID")))
        return;
    // Taken once before the loop: a field's result is not added, so one calculated field cannot
    // feed another.
    const QHash<QString, QString> values = Formula::paraListValues(paraList);
    for (int r = 0; r < fields.rowCount(); ++r) {
        const QString name = fields.value(r, QStringLiteral("PropertyName")).toString();
        // Spares the evaluation of formulas no label needs. The test looks for the bare name,
        // while the replacement below needs the name with its marks, so a label with just the name
        // stays unchanged.
        if (name.isEmpty() || !anyLabelHolds(labels, name))
            continue;
        const QString value = Formula::calcFieldText(fields.value(r, QStringLiteral("CalcStr")).toString(), values,
                                                     fields.value(r, QStringLiteral("PropertyType")).toInt(),
                                                     fields.value(r, QStringLiteral("FormatStr")).toString());
        replaceEverywhere(labels, placeholder(name), value + fields.value(r, QStringLiteral("Unit")).toString());
    }
}

QString countdownText(const QString& caption, const QDateTime& target, const QDateTime& now)
{
    // A passed target and an invalid date both end at zero, which keeps the divisions below free
    // of negative parts.
    qint64 secs = (target.isValid() && now.isValid()) ? now.secsTo(target) : 0;
    if (secs < 0)
        secs = 0;
    // Hours are not reduced modulo 24: 90061 seconds read 25小时01分01秒.
    return caption + u' ' + twoDigits(secs / 3600) + QStringLiteral("小时") + twoDigits(secs / 60 % 60) +
           QStringLiteral("分") + twoDigits(secs % 60) + QStringLiteral("秒");
}

QString clockText(const QDateTime& now)
{
    const QTime t = now.time();
    return QStringLiteral("当前时间 ") + twoDigits(t.hour()) + QStringLiteral("时") + twoDigits(t.minute()) +
           QStringLiteral("分") + twoDigits(t.second()) + QStringLiteral("秒");
}
