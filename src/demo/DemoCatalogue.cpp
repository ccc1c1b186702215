// The catalogue: announcements with their display templates, lots with their indicators, drawn
// pictures and documents, written as the announcement and lot editors write them.
#include "demo/DemoSteps.h"

#include "catalogue/AttachmentData.h"
#include "catalogue/LotData.h"
#include "catalogue/LotEditorData.h"
#include "catalogue/LotRules.h"
#include "catalogue/PubData.h"
#include "common/Clock.h"
#include "data/LotTypes.h"
#include "demo/DemoPictures.h"
#include "documents/RichTextDocument.h"
#include "indicators/IndicatorData.h"
#include "indicators/IndicatorRules.h"
#include "widgets/ChildBatch.h"

#include <QSaveFile>
#include <QTextDocument>
#include <QUrl>

namespace Demo {

namespace {

// Writes through QSaveFile, so the target path receives the picture only at the commit; when
// opening or encoding fails the write is cancelled and a file already at that path stays as it
// was.
bool saveJpeg(const QImage& image, const QString& path)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || !image.save(&f, "JPG", 88)) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

QString escaped(const QString& s)
{
    return s.toHtmlEscaped();
}

// A lot document as the document editor stores it: a heading, the house file's paragraphs, optionally
// the lot's indicators as a table and its main picture.
bool writeDocument(const QJsonObject& doc, const QList<IndicatorRow>& indicators, const QImage& picture,
                   const QString& path)
{
    QTextDocument text;
    RichDocument::prepare(text);
    // Everything taken from the house file is escaped before it joins the markup, because setHtml
    // would otherwise read a "<" or "&" in a title or paragraph as HTML.
    QString html = QStringLiteral("<h2 align=\"center\">") + escaped(doc.value(QStringLiteral("title")).toString()) +
                   QStringLiteral("</h2>");
    for (const QJsonValue& p : doc.value(QStringLiteral("paragraphs")).toArray())
        html += QStringLiteral("<p style=\"line-height:150%;\">") + escaped(p.toString()) + QStringLiteral("</p>");
    // The table needs both the document's wish and at least one row; a lot without indicators gets
    // neither the caption nor an empty frame.
    if (doc.value(QStringLiteral("table")).toBool() && !indicators.isEmpty()) {
        html += QStringLiteral("<p><b>宗地主要指标</b></p><table border=\"1\" cellspacing=\"0\" cellpadding=\"6\" "
                               "width=\"90%\" align=\"center\">");
        // Value and unit are joined before escaping and share one cell, so a value of 1200 with
        // the unit 亩 reads 1200亩.
        for (const IndicatorRow& row : indicators)
            html += QStringLiteral("<tr><td width=\"35%\" bgcolor=\"#eef2f8\">") + escaped(row.name) +
                    QStringLiteral("</td><td>") + escaped(row.value + row.unit) + QStringLiteral("</td></tr>");
        html += QStringLiteral("</table>");
    }
    if (doc.value(QStringLiteral("picture")).toBool() && !picture.isNull()) {
        // The image is registered under a made-up URL that the img tag below repeats; the two
        // names must stay equal or the document finds no picture. It is scaled to 480 pixels wide,
        // the width the tag states, and its height follows in proportion.
        text.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("lot-picture")),
                         picture.scaledToWidth(480, Qt::SmoothTransformation));
        html += QStringLiteral("<p align=\"center\"><img src=\"lot-picture\" width=\"480\"/></p>");
    }
    text.setHtml(html);
    RichDocument::embedImages(text);
    return RichDocument::saveFile(text, path);
}

// Starts from the definitions of the lot type's category, fills in the given values by name and
// checks that required rows are not left empty. An empty object succeeds at once with no rows, so
// such a lot needs no category and skips the check for required indicators.
bool indicatorRows(Context& c, const QString& where, int resType, const QJsonObject& values, QList<IndicatorRow>& rows)
{
    rows.clear();
    if (values.isEmpty())
        return true;
    if (!c.categories.contains(resType))
        return c.fail(where + QStringLiteral(": no indicator category for lot type ") + QString::number(resType));
    RowSet definitions;
    QString error;
    if (!Indicator::loadDefinitions(c.categories.value(resType), definitions, &error))
        return c.fail(where + QStringLiteral(": ") + error);
    rows = Indicator::applyTemplate(definitions, {});
    // QJsonObject iterates by sorted key, not in the order of the house file. A value given for a
    // row therefore overwrites what an earlier recalculation may have put there, and each number
    // triggers its own recalculation.
    for (auto it = values.begin(); it != values.end(); ++it) {
        int index = -1;
        // The search stops at the first row with the name; an index still at -1 afterwards means
        // the category defines no such indicator, which fails the lot.
        for (int r = 0; r < rows.size() && index < 0; ++r)
            if (rows[r].name == it.key())
                index = r;
        if (index < 0)
            return c.fail(where + QStringLiteral(": no indicator named ") + it.key());
        rows[index].value = c.text(it.value());
        // The formulas follow a number the way the editor's grid recalculates them.
        if (rows[index].kind == Indicator::kindText(1))
            Indicator::recalculate(rows, index);
    }
    // Checked only after all values and recalculations, so that a required row may also have been
    // filled by a formula.
    const int missing = Indicator::firstMissingRequired(rows);
    if (missing >= 0)
        return c.fail(where + QStringLiteral(": ") + Indicator::requiredMessage(rows[missing].name));
    return true;
}

// Gathers the record, indicators and attachments first, then checks and saves them together. The
// announcement must already be stored, since its id goes into the new record. On success the lot
// is entered in pub.lots under its code, where the floor and the letters look up its id.
bool writeLot(Context& c, PubRef& pub, const QJsonObject& o, const QDateTime& entered)
{
    const QString code = c.text(o.value(QStringLiteral("code")));
    const QString where = QStringLiteral("lot ") + code;
    // Set before the record is loaded, files are named and the lot is saved, so any of these steps
    // that asks the program clock gets this lot's entry time.
    Clock::set(entered);

    LotRecord rec;
    QString error;
    if (!LotEditor::load(-1, pub.id, pub.code, rec, &error))
        return c.fail(where + QStringLiteral(": ") + error);
    rec.resCode = code;
    rec.resName = c.text(o.value(QStringLiteral("name")));
    rec.resType = o.value(QStringLiteral("type")).toInt(-1);
    rec.priceStyle = o.value(QStringLiteral("priceStyle")).toString() == u"unit" ? 1 : 0;
    rec.qty = o.value(QStringLiteral("qty")).toDouble(1);
    rec.unit = o.value(QStringLiteral("unit")).toString();
    const bool yuan = o.value(QStringLiteral("moneyUnit")).toString() == u"yuan";
    // Only the exact word "yuan" selects yuan; anything else, a missing entry included, means wan.
    // The record and the parsing of the amounts below must use the same unit.
    rec.moneyUnit = yuan ? Lot::MoneyYuan : Lot::MoneyWan;
    const MoneyUnit unit = yuan ? MoneyUnit::Yuan : MoneyUnit::Wan;
    // Four amounts are read in the lot's unit, but the fixed fee is in yuan whatever that unit is.
    // The first amount that fails ends the chain, and the plain false leaves reporting the reason
    // to c.money, which is given the lot's name for it.
    if (!c.money(o.value(QStringLiteral("start")), unit, rec.moneyStart, where) ||
        !c.money(o.value(QStringLiteral("step")), unit, rec.moneyStep, where) ||
        !c.money(o.value(QStringLiteral("deposit")), unit, rec.ernMoney, where) ||
        !c.money(o.value(QStringLiteral("reserve")), unit, rec.moneyLimit, where) ||
        !c.money(o.value(QStringLiteral("fixedFee")), MoneyUnit::Yuan, rec.serverCust, where))
        return false;
    const QString consignor = o.value(QStringLiteral("consignor")).toString();
    // A lot may have no consignor and then stores -1; a name that is given must be known, so
    // writeConsignors has to run before any lot is written.
    if (!consignor.isEmpty() && !c.consignors.contains(consignor))
        return c.fail(where + QStringLiteral(": no consignor ") + consignor);
    rec.provId = c.consignors.value(consignor, -1);

    QList<IndicatorRow> indicators;
    if (!indicatorRows(c, where, rec.resType, o.value(QStringLiteral("indicators")).toObject(), indicators))
        return false;

    LotAttachments attachments;
    attachments.load(-1);
    QImage mainPicture;
    // The first picture becomes the main one. With three pictures, addPicture receives true,
    // false, false, because a null image has already been refused and mainPicture is therefore set
    // after the first round.
    for (const QJsonValue& pv : o.value(QStringLiteral("pictures")).toArray()) {
        const QJsonObject po = pv.toObject();
        DemoPictures::Spec spec;
        spec.kind = po.value(QStringLiteral("kind")).toString();
        spec.style = po.value(QStringLiteral("style")).toString();
        spec.seed = po.value(QStringLiteral("seed")).toInt();
        spec.text = c.text(po.value(QStringLiteral("text")));
        spec.detail = po.value(QStringLiteral("detail")).toBool();
        const QImage image = DemoPictures::draw(spec);
        if (image.isNull())
            return c.fail(where + QStringLiteral(": no picture kind ") + spec.kind);
        const QString file = Attachment::newFileName(QStringLiteral(".JPG"));
        if (!saveJpeg(image, Attachment::filePath(file)))
            return c.fail(where + QStringLiteral(": cannot write ") + Attachment::filePath(file));
        const bool first = mainPicture.isNull();
        if (first)
            mainPicture = image;
        attachments.addPicture(po.value(QStringLiteral("name")).toString(), file, first);
    }
    // Comes after the indicators and pictures because the document may show both. A missing or
    // empty object means no document.
    const QJsonObject doc = o.value(QStringLiteral("document")).toObject();
    if (!doc.isEmpty()) {
        const QString file = Attachment::newFileName(QStringLiteral(".RVF"));
        if (!writeDocument(doc, indicators, mainPicture, Attachment::filePath(file)))
            return c.fail(where + QStringLiteral(": cannot write its document"));
        attachments.addDocument(doc.value(QStringLiteral("name")).toString(), file);
    }

    // The check needs to know whether there is a main picture, so it waits until the attachments
    // are gathered.
    const LotCheckResult checked = LotEditor::check(rec, attachments.hasMainPicture());
    if (!checked.ok) {
        attachments.discard();
        return c.fail(where + QStringLiteral(": ") + checked.message);
    }
    // The new lot had no id while its attachments and indicators were gathered, so both are handed
    // to the save as callbacks that take the id. They hold references to locals of this method and
    // must not outlive it.
    const LotEditor::ChildWriter writeAttachments = [&attachments](qint64 resId, QString* e) {
        return attachments.write(resId, e);
    };
    const LotEditor::ChildWriter writeIndicators = [&indicators](qint64 resId, QString* e) {
        return Indicator::replaceLotRows(resId, indicators, e);
    };
    // The files are on disk before the lot is stored: a refused check or save calls discard, and
    // only a stored lot reaches committed.
    if (!LotEditor::save(rec, {writeAttachments, writeIndicators}, &error)) {
        attachments.discard();
        return c.fail(where + QStringLiteral(": ") + error);
    }
    attachments.committed();
    if (o.value(QStringLiteral("withdrawn")).toBool()) {
        int status = 0;
        if (!Lots::toggleWithdraw(rec.id, 0, &status, &error))
            return c.fail(where + QStringLiteral(": ") + error);
    }
    pub.lots.insert(code, {rec.id, rec.moneyUnit});
    return true;
}

} // namespace

// Stores the announcement with its template bindings, then its lots, and appends exactly one
// PubRef when all of that succeeded. writeHouse relies on this, as it pairs c.pubs with the
// announcements of the house file by index.
bool writeAnnouncement(Context& c, const QJsonObject& o)
{
    Pub::Record rec;
    rec.PubCode = c.text(o.value(QStringLiteral("code")));
    rec.PubTitle = c.text(o.value(QStringLiteral("title")));
    rec.PubContent = c.text(o.value(QStringLiteral("content")));
    rec.PMHName = c.text(o.value(QStringLiteral("name")));
    rec.SaleAddress = c.text(o.value(QStringLiteral("address")));
    rec.SaleDate = c.at(o.value(QStringLiteral("saleDay")).toInt(), o.value(QStringLiteral("saleTime")).toString());
    const QString where = QStringLiteral("announcement ") + rec.PubCode;
    if (Pub::check(rec) != Pub::Check::Ok)
        return c.fail(where + QStringLiteral(": a code and a title are required"));

    // One template per stage, as the template choice's "默认选择" binds them.
    RowSet bound;
    Pub::loadModels(-1, bound);
    ChildBatch models;
    models.load(bound);
    // A stage without a template in the context simply gets no row. The MainID of -1 matches the
    // id the empty batch was loaded with, as the announcement is not stored yet.
    for (int stage = 0; stage <= 8; ++stage)
        if (c.stageTemplates.contains(stage))
            models.append({{QStringLiteral("MainID"), -1},
                           {QStringLiteral("UseStep"), stage},
                           {QStringLiteral("ModelID"), c.stageTemplates.value(stage)},
                           {QStringLiteral("ModelName"), c.stageTemplateNames.value(stage)}});
    QString error;
    // For a saleDay of 30 the clock stands on day 9 at 09:00 when the announcement is saved.
    Clock::set(c.at(o.value(QStringLiteral("saleDay")).toInt() - 21, QStringLiteral("09:00")));
    if (!Pub::save(rec, models, &error))
        return c.fail(where + QStringLiteral(": ") + error);

    // Filled after the save, when rec.ID is that of the stored announcement; the lots below are
    // attached through it.
    PubRef pub;
    pub.id = rec.ID;
    pub.code = rec.PubCode;
    pub.title = rec.PubTitle;
    pub.address = rec.SaleAddress;
    pub.saleStart = rec.SaleDate;
    // The clerk enters the catalogue three weeks before the sale, a few minutes a lot.
    QDateTime entered = Clock::now();
    for (const QJsonValue& lot : o.value(QStringLiteral("lots")).toArray()) {
        // Advanced before the lot is written: from 09:00 the first lot is entered at 09:04, the
        // second at 09:08.
        entered = entered.addSecs(240);
        if (!writeLot(c, pub, lot.toObject(), entered))
            return false;
    }
    c.pubs << pub;
    return true;
}

} // namespace Demo
