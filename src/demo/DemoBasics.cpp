// The house's basic data: parameters, fee bands, ladders, exchange rates, indicators, calculated
// parameters and the display templates of the stages the shipped ones leave open.
#include "demo/DemoSteps.h"

#include "data/SysParams.h"
#include "display/DisplayTemplateStore.h"
#include "display/ShippedTemplates.h"
#include "floor/LadderData.h"
#include "floor/PriceLadder.h"
#include "floor/RatesData.h"
#include "indicators/IndicatorData.h"
#include "results/FeeCalculator.h"

#include <QColor>

namespace Demo {

// Keeps only the first failure, so a later and more general text cannot hide the cause. The
// constant false result lets a step report and leave in one return statement.
bool Context::fail(const QString& what)
{
    if (m_error.isEmpty())
        m_error = what;
    return false;
}

// Puts the year of the context's day in place of each {year}: with a day in 2031, "No. {year}-5"
// becomes "No. 2031-5". A value that is not a string gives an empty text, which is how the steps
// below notice a missing name.
QString Context::text(const QJsonValue& v) const
{
    QString s = v.toString();
    s.replace(QStringLiteral("{year}"), QString::number(m_today.year()));
    return s;
}

// The day is an offset from m_today and may be negative: with 10 May as today, -3 and "14:30" give
// 7 May, 14:30. A time that does not parse, an empty one included, becomes 09:00.
QDateTime Context::at(int day, const QString& hhmm) const
{
    const QTime t = QTime::fromString(hhmm, QStringLiteral("HH:mm"));
    return QDateTime(m_today.addDays(day), t.isValid() ? t : QTime(9, 0));
}

// A missing or null amount succeeds and becomes a default Money. Text such as "500" is refused,
// not converted, and so is a figure that Money::from rejects or one below the default Money. On
// failure `out` is left untouched.
bool Context::money(const QJsonValue& v, MoneyUnit unit, Money& out, const QString& what)
{
    if (v.isUndefined() || v.isNull()) {
        out = Money();
        return true;
    }
    const std::optional<Money> m = v.isDouble() ? Money::from(v.toDouble(), unit) : std::nullopt;
    if (!m || *m < Money())
        return fail(what + QStringLiteral(": the amount is not a figure of money"));
    out = *m;
    return true;
}

// Reads the stored row first, so that fields not set here, such as HPSelectGridColor, go back as
// they were read and an empty table leads to an append. The name is checked before anything is
// saved.
bool writeParameters(Context& c, const QJsonObject& house)
{
    Para::EditableRow row;
    QString error;
    if (!Para::readEditableRow(row, &error))
        return c.fail(QStringLiteral("parameters: ") + error);
    SysParams& p = row.values;
    p.EntName = c.text(house.value(QStringLiteral("EntName")));
    p.EntAddress = c.text(house.value(QStringLiteral("EntAddress")));
    p.OrderCity = c.text(house.value(QStringLiteral("OrderCity")));
    p.OrderCitySmp = c.text(house.value(QStringLiteral("OrderCitySmp")));
    p.BankName = c.text(house.value(QStringLiteral("BankName")));
    p.BankNo = c.text(house.value(QStringLiteral("BankNo")));
    // The two flags must be numbers in the JSON: toInt gives 0 for a JSON true, which would read
    // as off.
    p.CanUseDec = house.value(QStringLiteral("CanUseDec")).toInt() != 0;
    p.JJHPNoReg = house.value(QStringLiteral("JJHPNoReg")).toInt() != 0;
    p.DefaultTLCust = house.value(QStringLiteral("DefaultTLCust")).toDouble();
    p.ServerCustStyle = house.value(QStringLiteral("ServerCustStyle")).toInt();
    p.UseCJZS = house.value(QStringLiteral("UseCJZS")).toInt();
    p.CheckZCRInfo = house.value(QStringLiteral("CheckZCRInfo")).toInt();
    // A missing key means 1 here, while the other numeric settings fall back to 0.
    p.SHowHisPubOnStart = house.value(QStringLiteral("SHowHisPubOnStart")).toInt(1);
    p.HintAutoBakOnClose = house.value(QStringLiteral("HintAutoBakOnClose")).toInt();
    if (p.EntName.isEmpty())
        return c.fail(QStringLiteral("parameters: the house needs a name (EntName)"));
    if (!Para::saveEditableRow(row, &error))
        return c.fail(QStringLiteral("parameters: ") + error);
    // The floor and the fee computation read the program-wide copy.
    Para::load();
    return true;
}

namespace {

// A band whose "max" is absent or null is open at the top. Amounts pass through a double, so whole
// figures stay exact up to 2^53.
qint64 upperBound(const QJsonValue& v)
{
    return v.isNull() || v.isUndefined() ? kNoUpperBound : qint64(v.toDouble());
}

} // namespace

// Checks and saves one band at a time and opens no transaction of its own: when a band fails, the
// ones saved before it are undone only if the caller rolls back.
bool writeFeeBands(Context& c, const QJsonArray& bands)
{
    for (const QJsonValue& v : bands) {
        const QJsonObject o = v.toObject();
        FeeRates::Band band;
        band.resType = o.value(QStringLiteral("type")).toInt();
        band.minMoney = qint64(o.value(QStringLiteral("min")).toDouble());
        band.maxMoney = upperBound(o.value(QStringLiteral("max")));
        band.rate = o.value(QStringLiteral("buyer")).toDouble();
        band.rateZR = o.value(QStringLiteral("consignor")).toDouble();
        band.bxCust = o.value(QStringLiteral("insurance")).toDouble();
        band.otherCust = o.value(QStringLiteral("other")).toDouble();
        const QString where = QStringLiteral("fee band of type %1 from %2").arg(band.resType).arg(band.minMoney);
        if (FeeRates::check(band) != FeeRates::Check::Ok)
            return c.fail(where + QStringLiteral(": bounds or rates out of order"));
        QString error;
        if (!FeeRates::save(band, &error))
            return c.fail(where + QStringLiteral(": ") + error);
    }
    return true;
}

// Each ladder is added before its bands, because every band carries the new ladder's ID in mainId.
// As with the fee bands, a failure stops the loop and does not itself remove what was already
// saved.
bool writeLadders(Context& c, const QJsonArray& ladders)
{
    for (const QJsonValue& v : ladders) {
        const QJsonObject o = v.toObject();
        const QString name = c.text(o.value(QStringLiteral("name")));
        qint64 id = -1;
        QString error;
        // An empty name skips addTemplate and leaves `error` empty; the message uses that to say
        // "no name" instead of quoting a database error.
        if (name.isEmpty() || !Ladder::addTemplate(name, &id, &error))
            return c.fail(
                QStringLiteral("ladder %1: %2").arg(name, error.isEmpty() ? QStringLiteral("no name") : error));
        for (const QJsonValue& b : o.value(QStringLiteral("bands")).toArray()) {
            const QJsonObject bo = b.toObject();
            Ladder::Band band;
            band.mainId = id;
            band.minMoney = qint64(bo.value(QStringLiteral("min")).toDouble());
            band.maxMoney = upperBound(bo.value(QStringLiteral("max")));
            // Only the JSON string "2580" selects style 0. A missing style, or 2580 written as a
            // number, gives 1, because toString returns an empty text for a number.
            band.style = bo.value(QStringLiteral("style")).toString() == u"2580" ? 0 : 1;
            band.step = qint64(bo.value(QStringLiteral("step")).toDouble());
            if (Ladder::checkBand(band) != Ladder::BandCheck::Ok)
                return c.fail(QStringLiteral("ladder %1: band from %2 is not consistent").arg(name).arg(band.minMoney));
            if (!Ladder::saveBand(band, &error))
                return c.fail(QStringLiteral("ladder %1: %2").arg(name, error));
        }
    }
    return true;
}

// Changes the three rates in the row that was read and writes that row back. A currency missing
// from the JSON is stored as 0 and does not keep its earlier rate, so the input has to name all
// three.
bool writeExchangeRates(Context& c, const QJsonObject& rates)
{
    Rates::EditableRates row;
    QString error;
    if (!Rates::readEditable(row, &error))
        return c.fail(QStringLiteral("exchange rates: ") + error);
    row.values.USD = rates.value(QStringLiteral("USD")).toDouble();
    row.values.HKD = rates.value(QStringLiteral("HKD")).toDouble();
    row.values.EUR = rates.value(QStringLiteral("EUR")).toDouble();
    if (!Rates::saveEditable(row, &error))
        return c.fail(QStringLiteral("exchange rates: ") + error);
    return true;
}

namespace {

// Any other word, a misspelt or missing one included, gives 0 without an error.
int kindOf(const QString& kind)
{
    return kind == u"number" ? 1 : kind == u"date" ? 2 : 0;
}

} // namespace

// Saves each category followed by its own definitions, then the calculated parameters, which carry
// no category ID. The first failure ends the step with a message naming the entry.
bool writeIndicators(Context& c, const QJsonArray& categories, const QJsonArray& calculated)
{
    for (const QJsonValue& v : categories) {
        const QJsonObject o = v.toObject();
        Indicator::Category cat;
        cat.useForType = o.value(QStringLiteral("type")).toInt();
        cat.title = c.text(o.value(QStringLiteral("title")));
        QString error;
        if (!Indicator::saveCategory(cat, &error))
            return c.fail(QStringLiteral("indicator category %1: %2").arg(cat.title, error));
        // cat.id is read only after saveCategory has succeeded: it is recorded under the lot type
        // here and links every definition below to its category.
        c.categories.insert(cat.useForType, cat.id);
        for (const QJsonValue& d : o.value(QStringLiteral("items")).toArray()) {
            const QJsonObject item = d.toObject();
            Indicator::Definition def;
            def.mainId = cat.id;
            def.name = c.text(item.value(QStringLiteral("name")));
            def.propertyType = kindOf(item.value(QStringLiteral("kind")).toString());
            def.formatStr = item.value(QStringLiteral("format")).toString();
            def.unit = item.value(QStringLiteral("unit")).toString();
            def.defaultSelect = item.value(QStringLiteral("choices")).toString();
            // The switches for history and required need a JSON true; the number 1 counts as
            // false.
            def.hisSelect = item.value(QStringLiteral("history")).toBool() ? 1 : 0;
            def.calcStr = item.value(QStringLiteral("formula")).toString();
            def.noNull = item.value(QStringLiteral("required")).toBool() ? 1 : 0;
            if (def.name.isEmpty() || !Indicator::saveDefinition(def, &error))
                return c.fail(QStringLiteral("indicator %1 of %2: %3").arg(def.name, cat.title, error));
        }
    }
    for (const QJsonValue& v : calculated) {
        const QJsonObject o = v.toObject();
        Indicator::CalcField field;
        field.name = c.text(o.value(QStringLiteral("name")));
        field.propertyType = kindOf(o.value(QStringLiteral("kind")).toString());
        field.formatStr = o.value(QStringLiteral("format")).toString();
        field.unit = o.value(QStringLiteral("unit")).toString();
        field.calcStr = o.value(QStringLiteral("formula")).toString();
        QString error;
        if (field.name.isEmpty() || !Indicator::saveCalcField(field, &error))
            return c.fail(QStringLiteral("calculated parameter %1: %2").arg(field.name, error));
    }
    return true;
}

namespace {

// Windows colour values (red in the low byte), as the label files keep them.
int labelColour(const QString& name)
{
    // Names other than these three go to QColor, which takes forms such as "#ff0000" and the SVG
    // colour names. An unknown name gives an invalid colour with all components 0, so the label
    // turns out black.
    const QColor colour = name == u"gold"   ? QColor(255, 215, 0)
                          : name == u"pale" ? QColor(210, 225, 255)
                                            : QColor(name == u"white" ? QStringLiteral("#ffffff") : name);
    // Gold (255, 215, 0) becomes 255 + 215 * 256 = 55295, or 0x00D7FF.
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

// [top, text, size, colour, bold] centred on the page, or with a sixth entry: from that left edge.
TDisplayText labelOf(const Context& c, const QJsonArray& line)
{
    TDisplayText t;
    // A missing size, or one that is not a number, gives 24.
    const int size = line.at(2).toInt(24);
    const bool centred = line.size() < 6;
    t.Left = centred ? 40 : line.at(5).toInt();
    t.Top = line.at(0).toInt();
    // The right edge is 984 in both cases. A centred label thus spans 40 to 984, with equal
    // margins on a width of 1024, while a sixth entry moves the left edge alone.
    t.Right = 1024 - 40;
    // The box is twice the font size high: top 100 with size 24 ends at 148.
    t.Bottom = t.Top + size * 2;
    t.Text = c.text(line.at(1));
    t.FontName = QStringLiteral("宋体");
    t.FontSize = size;
    t.FontColor = labelColour(line.at(3).toString());
    t.FontBold = line.at(4).toBool();
    t.UseShadow = true;
    t.HShowCenter = centred;
    t.WorWarpWZCount = 10;
    return t;
}

} // namespace

// Fills the context's stage maps with template IDs and names, first from the shipped rows and then
// from the JSON templates saved here. The shipped rows must already be in the database, so this
// step cannot run on one without them.
bool writeDisplayTemplates(Context& c, const QJsonArray& templates)
{
    // The shipped templates serve the stages they were made for.
    for (const auto& [stage, id] : {std::pair{0, 1}, {5, 2}, {6, 3}, {7, 4}}) {
        DisplayTemplateRow row;
        bool found = false;
        // The row must exist and also carry the expected stage: ID 2, for instance, has to be of
        // type 5. This catches a database whose IDs belong to other templates.
        if (!DisplayTemplateStore::loadRow(id, row, found) || !found || row.type != stage)
            return c.fail(QStringLiteral("display templates: the shipped template %1 is missing").arg(id));
        c.stageTemplates.insert(stage, id);
        c.stageTemplateNames.insert(stage, row.name);
    }
    for (const QJsonValue& v : templates) {
        const QJsonObject o = v.toObject();
        DisplayTemplateRow row;
        row.name = c.text(o.value(QStringLiteral("name")));
        row.type = o.value(QStringLiteral("stage")).toInt();
        const QJsonArray pic = o.value(QStringLiteral("picture")).toArray();
        // Exactly four entries, read as left, top, width and height, switch the picture on. A
        // missing list or one of another length switches it off, and the row gets the fixed area
        // below: left 88, top 208, 313 wide and 441 high.
        row.includePic = pic.size() == 4;
        if (row.includePic)
            row.picArea = QRect(pic.at(0).toInt(), pic.at(1).toInt(), pic.at(2).toInt(), pic.at(3).toInt());
        else
            row.picArea = QRect(88, 208, 313, 441);
        const QJsonArray colours = o.value(QStringLiteral("colors")).toArray();
        const QImage background =
            paintTemplateBackground(QColor(colours.at(0).toString()), QColor(colours.at(1).toString()));
        QList<TDisplayText> labels;
        for (const QJsonValue& line : o.value(QStringLiteral("lines")).toArray())
            labels << labelOf(c, line.toArray());
        QString error;
        if (!DisplayTemplateStore::save(row, background, labels, &error))
            return c.fail(QStringLiteral("display template %1: %2").arg(row.name, error));
        // The row was built here without an ID, so row.id is read only after save has succeeded; a
        // template that fails to save is not entered in the maps.
        c.stageTemplates.insert(row.type, row.id);
        c.stageTemplateNames.insert(row.type, row.name);
    }
    return true;
}

} // namespace Demo
