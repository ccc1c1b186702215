/*
 * Turns a JSON house file into a finished application folder. The outer path checks the target,
 * reads the file, lays out a sibling folder, points the program at it, opens the database there
 * and writes the house, then closes the database and renames the folder into place. The writing
 * steps share one Context, which carries what later steps look up and the reason of a failure.
 * Application folder, clock and database connection are program-wide, so this has to run before
 * the program opens its own database.
 */
#include "demo/DemoHouse.h"

#include "app/ImportTemplates.h"
#include "common/AppPaths.h"
#include "common/Clock.h"
#include "common/Edition.h"
#include "data/DbBuilder.h"
#include "data/RowSet.h"
#include "data/TDM.h"
#include "demo/DemoSteps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

namespace Demo {

namespace {

// Returns false so that callers can report and leave in one statement; a null error pointer just
// drops the reason.
bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// The clock and the application folder are program-wide: give them back whatever happens.
struct Restore
{
    // Remembered when the object is constructed, so it must be created before setAppDir is called;
    // every return after that point then puts the folder back.
    QString appDir = Arv::appDir();
    ~Restore()
    {
        Clock::reset();
        Arv::setAppDir(appDir);
    }
};

} // namespace

bool readHouseFile(const QString& file, QJsonObject& out, QString* error)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("cannot read %1: %2").arg(file, f.errorString()));
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &parse);
    if (parse.error != QJsonParseError::NoError)
        return fail(error, QStringLiteral("%1 at byte %2: %3").arg(file).arg(parse.offset).arg(parse.errorString()));
    if (!doc.isObject())
        return fail(error, QStringLiteral("%1 does not hold a house (an object)").arg(file));
    out = doc.object();
    return true;
}

bool writeHouse(const QJsonObject& house, const QDate& today, QString* error)
{
    Context c(today);
    // A missing key, or one of another type, yields an empty array or object, so each step is
    // still called and decides itself what an empty section means.
    const auto array = [&house](const char* key) { return house.value(QLatin1String(key)).toArray(); };
    const auto object = [&house](const char* key) { return house.value(QLatin1String(key)).toObject(); };
    // The chain stops at the first failing step. It precedes the announcements because lots look
    // up indicator categories and consignors in the context, and announcements their stage
    // templates.
    bool ok = writeParameters(c, object("house")) && writeFeeBands(c, array("feeBands")) &&
              writeLadders(c, array("ladders")) && writeExchangeRates(c, object("exchangeRates")) &&
              writeIndicators(c, array("indicators"), array("calculated")) &&
              writeDisplayTemplates(c, array("displayTemplates")) && writeConsignors(c, array("consignors")) &&
              writeBidders(c, array("bidders")) && writePaddles(c, object("paddles"));
    const QJsonArray pubs = array("announcements");
    for (int i = 0; ok && i < pubs.size(); ++i)
        ok = writeAnnouncement(c, pubs.at(i).toObject());
    ok = ok && writeRegistrations(c, pubs);
    // A second pass, since the sales follow the registrations of all announcements. Within one
    // announcement the floor comes before the letters, which read the stored sale results. Both
    // sections are optional.
    for (int i = 0; ok && i < pubs.size(); ++i) {
        const QJsonObject pub = pubs.at(i).toObject();
        if (pub.contains(QStringLiteral("floor")))
            ok = runFloor(c, c.pubs[i], pub.value(QStringLiteral("floor")).toObject(),
                          pub.value(QStringLiteral("lots")).toArray()) &&
                 writeRefunds(c, c.pubs[i], pub.value(QStringLiteral("registrations")).toArray());
        if (ok && pub.contains(QStringLiteral("letters")))
            ok = writeLetters(c, c.pubs[i], pub.value(QStringLiteral("letters")).toArray());
    }
    Clock::reset();
    if (!ok)
        return fail(error, c.error());
    return true;
}

FolderResult layoutDemoFolder(const QString& demoDir, const QString& distDir, const QString& houseFile,
                              const QDate& today, QString* error)
{
    // The cleaned path has no trailing slash, so the suffix added later names a sibling: /x/demo/
    // becomes /x/demo.building, not a folder inside the target.
    const QString target = QDir::cleanPath(QDir(demoDir).absolutePath());
    const QString dbRelative = TDM::databaseRelativePath();
    if (QFileInfo::exists(target + QLatin1Char('/') + dbRelative))
        return FolderResult::Kept;
    if (QFileInfo::exists(target)) {
        fail(error, QStringLiteral("%1 exists but holds no database; remove it to lay out the demo house").arg(target));
        return FolderResult::Failed;
    }
    // The house is written through the program's one connection.
    if (TDM::isOpen()) {
        fail(error, QStringLiteral("a database is open; the demo house is laid out before the program opens one"));
        return FolderResult::Failed;
    }
    QJsonObject house;
    if (!readHouseFile(houseFile, house, error))
        return FolderResult::Failed;

    // Made beside the target and renamed into place when complete; a leftover of an interrupted
    // run is ours and goes first.
    const QString building = target + QStringLiteral(".building");
    QDir(building).removeRecursively();
    const Restore restore;
    QString why;
    const auto stop = [&why](const QString& reason) {
        why = reason;
        return false;
    };
    // The same shipped files as the real folder, the import templates of BasicExcel/ among them.
    bool ok = layoutAppFolder(building, distDir, Arv::isRemoteSiteEdition(), &why, writeShippedAppFiles);
    if (ok) {
        Arv::setAppDir(building);
        ok = TDM::open(&why) && writeHouse(house, today, &why);
        if (ok) {
            RowSet check;
            ok = Db::load(check, QStringLiteral("PRAGMA integrity_check"), {}, &why);
            if (ok && (check.rowCount() != 1 || check.value(0, 0).toString() != u"ok"))
                ok = stop(QStringLiteral("the database failed its integrity check: ") + check.value(0, 0).toString());
        }
        // Closed on success and failure alike, before the folder is renamed or removed, because
        // Windows refuses either while a file inside is open.
        TDM::close();
    }
    if (ok && !QDir().rename(building, target))
        ok = stop(QStringLiteral("cannot rename %1 to %2").arg(building, target));
    if (!ok) {
        QDir(building).removeRecursively();
        fail(error, why);
        return FolderResult::Failed;
    }
    return FolderResult::Built;
}

} // namespace Demo
