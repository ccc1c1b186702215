/*
 * Creates a new SQLite database from built-in scripts and lays out the program's folder around it.
 * layoutAppFolder makes the folders, calls buildFreshDatabase if the database is missing, runs the
 * caller's step and then fills in files from the distribution folder. buildFreshDatabase works on
 * a temporary file in one transaction and renames it only when everything has succeeded, so a
 * half-built database never gets the final name. The scripts are cut into single statements by
 * splitSqlStatements, because runSqlScript executes them one at a time. Failures travel as a false
 * result with a text in `error`.
 */
#include "data/DbBuilder.h"

#include "data/RowSet.h"

#include <QAtomicInt>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QUrl>

namespace {

// Returns false so that a caller can report and leave in one statement; `error` may be null.
bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

bool readResource(const QString& path, QString* out, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("missing built-in script %1").arg(path));
    *out = QString::fromUtf8(f.readAll());
    return true;
}

// A connection of its own, so that building or inspecting a database never disturbs TDM's.
class PrivateConnection
{
public:
    // `mustExist`: open an existing file read-write without ever creating one.
    PrivateConnection(const QString& file, bool mustExist)
    {
        static QAtomicInt counter;
        // Qt keeps connections by name, so the counter gives each object its own and several can
        // exist at once.
        m_name = QStringLiteral("arv_builder_%1").arg(counter.fetchAndAddRelaxed(1));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        if (mustExist) {
            // SQLite normally creates a file that is not there; mode=rw in a file URI prevents
            // that. The path is fully encoded so that characters such as '?' or '#' in a folder
            // name are not taken for URI syntax.
            db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                               QStringLiteral("?mode=rw"));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
        } else {
            db.setDatabaseName(file);
        }
        // The error text doubles as the state: isOpen() is true as long as it is empty.
        if (!db.open())
            m_error = db.lastError().text();
    }
    ~PrivateConnection()
    {
        {
            // The handle lives in a block of its own because removeDatabase expects no
            // QSqlDatabase copy of the connection to be left. For the same reason, a handle
            // obtained from db() must be gone before this object is destroyed.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    PrivateConnection(const PrivateConnection&) = delete;
    PrivateConnection& operator=(const PrivateConnection&) = delete;

    bool isOpen() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
    QString m_error;
};

bool copyMissingFiles(const QString& fromDir, const QString& toDir, QString* error)
{
    const QDir from(fromDir);
    const QDir to(toDir);
    QDirIterator it(fromDir, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString rel = from.relativeFilePath(src);
        const QString dst = to.filePath(rel);
        // An existing file is kept whatever its content, so a second run after a failure carries
        // on with what is still missing.
        if (QFileInfo::exists(dst))
            continue;
        // QFile::copy does not create folders, so the target's folder has to be made first.
        if (!to.mkpath(QFileInfo(rel).path()) || !QFile::copy(src, dst))
            return fail(error, QStringLiteral("cannot copy %1 to %2").arg(src, dst));
    }
    return true;
}

} // namespace

// Cuts a script at its semicolons in one pass over the characters, leaving out comments and
// skipping semicolons inside quotes and trigger bodies. The statements come back trimmed and
// without their closing semicolon; empty ones are dropped.
QStringList DbBuilder::splitSqlStatements(const QString& script)
{
    QStringList out;
    QString cur;
    QStringList leading; // the first words of the statement, upper case
    QString word;
    QString lastWord;
    bool trigger = false;

    auto endWord = [&] {
        if (word.isEmpty())
            return;
        lastWord = word.toUpper();
        // Three words are enough to recognise both CREATE TRIGGER and CREATE TEMP TRIGGER.
        if (leading.size() < 3) {
            leading << lastWord;
            trigger = leading.size() >= 2 && leading[0] == u"CREATE" &&
                      (leading[1] == u"TRIGGER" ||
                       (leading.size() == 3 && (leading[1] == u"TEMP" || leading[1] == u"TEMPORARY") &&
                        leading[2] == u"TRIGGER"));
        }
        word.clear();
    };
    auto flush = [&] {
        const QString s = cur.trimmed();
        if (!s.isEmpty())
            out << s;
        cur.clear();
        leading.clear();
        lastWord.clear();
        trigger = false;
    };

    const qsizetype n = script.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script[i];
        // Comments are removed here so that a semicolon or quote inside one has no effect. The
        // line break put in their place keeps the neighbouring words apart.
        if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            endWord();
            while (i < n && script[i] != u'\n')
                ++i;
            cur += u'\n';
            continue;
        }
        if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            endWord();
            i += 2;
            while (i + 1 < n && !(script[i] == u'*' && script[i + 1] == u'/'))
                ++i;
            ++i; // onto the closing '/'
            cur += u' ';
            continue;
        }
        // Quoted text is copied whole, so a semicolon in it does not split the statement. The
        // opening character decides which one closes it.
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            endWord();
            const QChar close = c == u'[' ? QChar(u']') : c;
            cur += c;
            for (++i; i < n; ++i) {
                cur += script[i];
                if (script[i] != close)
                    continue;
                // A doubled quote stands for the character itself, as in 'it''s', and does not end
                // the text. Brackets have no such form.
                if (close != u']' && i + 1 < n && script[i + 1] == close) { // doubled quote
                    cur += script[++i];
                    continue;
                }
                break;
            }
            // A quoted 'END' must not pass for the keyword that closes a trigger.
            lastWord.clear();
            continue;
        }
        if (c == u';') {
            endWord();
            // The semicolons between the statements of a trigger body stay in the text; the
            // trigger ends at the one that directly follows END.
            if (trigger && lastWord != u"END") {
                cur += c;
                lastWord.clear();
                continue;
            }
            flush();
            continue;
        }
        // Digits and underscores belong to the word, so END_DATE is not mistaken for END.
        if (c.isLetterOrNumber() || c == u'_') {
            word += c;
        } else {
            endWord();
            if (!c.isSpace())
                lastWord = c;
        }
        cur += c;
    }
    endWord();
    // The last statement may come without a semicolon.
    flush();
    return out;
}

// Stops at the first statement that fails. Those before it stay in effect unless the caller has
// opened a transaction and rolls it back, as buildFreshDatabase does.
bool DbBuilder::runSqlScript(const QSqlDatabase& db, const QString& script, QString* error)
{
    QSqlQuery q(db);
    for (const QString& stmt : splitSqlStatements(script)) {
        if (!q.exec(stmt))
            return fail(error, QStringLiteral("%1 (in: %2)").arg(q.lastError().text(), stmt.left(80)));
    }
    return true;
}

// Adds a shipped letter for each UseType that has no row in TWordModel. One row of that type is
// enough to skip it, whatever its name or content, so calling this again does not overwrite or
// double a letter.
bool DbBuilder::insertMissingLetterTemplates(const QSqlDatabase& db, QString* error)
{
    struct Shipped
    {
        int useType;
        const char16_t* name;
        const char* file;
    };
    const Shipped shipped[] = {
        {0, u"最高报价确认书（通用）", ":/arv/data/letters/highbid.html"},
        {1, u"成交确认书（通用）", ":/arv/data/letters/sale.html"},
        {2, u"竞买资格确认通知书（通用）", ":/arv/data/letters/qualification.html"},
        {3, u"服务费收缴核算单（通用）", ":/arv/data/letters/servicefee.html"},
    };
    QSqlQuery q(db);
    for (const Shipped& t : shipped) {
        q.prepare(QStringLiteral("Select count(*) from TWordModel where UseType=?"));
        q.addBindValue(t.useType);
        if (!q.exec() || !q.next())
            return fail(error, QStringLiteral("cannot read TWordModel: %1").arg(q.lastError().text()));
        if (q.value(0).toInt() > 0)
            continue;
        QString html;
        if (!readResource(QString::fromLatin1(t.file), &html, error))
            return false;
        // The sources write a placeholder as {{name}}; in HTML text it is [&lt;name&gt;].
        html.replace(QStringLiteral("{{"), QStringLiteral("[&lt;"))
            .replace(QStringLiteral("}}"), QStringLiteral("&gt;]"));
        q.prepare(QStringLiteral("Insert into TWordModel (ModelName, UseType, ResType, NowUse, ModelContent) "
                                 "values (?, ?, 13, 1, ?)"));
        q.addBindValue(QString::fromUtf16(t.name));
        q.addBindValue(t.useType);
        q.addBindValue(html.toUtf8());
        if (!q.exec())
            return fail(error, QStringLiteral("cannot write TWordModel: %1").arg(q.lastError().text()));
    }
    return true;
}

bool buildFreshDatabase(const QString& dbFile, QString* error)
{
    const QFileInfo target(dbFile);
    if (target.exists())
        return fail(error, QStringLiteral("%1 already exists").arg(dbFile));
    if (!QDir().mkpath(target.absolutePath()))
        return fail(error, QStringLiteral("cannot create folder %1").arg(target.absolutePath()));

    QString scripts[3];
    // Run in this order. All three are read before the database file is created, so a missing one
    // leaves no file behind.
    const char* names[3] = {":/arv/data/schema.sql", ":/arv/data/regions.sql", ":/arv/data/seed.sql"};
    for (int i = 0; i < 3; ++i)
        if (!readResource(QString::fromLatin1(names[i]), &scripts[i], error))
            return false;

    QString tempPath;
    {
        // The temporary file lies beside the target, so the final rename stays within one folder.
        QTemporaryFile reserve(target.absoluteFilePath() + QStringLiteral(".XXXXXX.building"));
        // The file must outlive this object, which only reserves a free name; SQLite accepts the
        // empty file as a new database.
        reserve.setAutoRemove(false);
        if (!reserve.open())
            return fail(error, QStringLiteral("cannot create a file in %1").arg(target.absolutePath()));
        tempPath = reserve.fileName();
    }

    // From here on an empty `why` means success; it decides about the rename and the clean-up
    // below.
    QString why;
    {
        // The block closes the connection before the file is renamed or removed, which Windows
        // refuses for a file still open in SQLite.
        PrivateConnection conn(tempPath, false);
        if (!conn.isOpen()) {
            why = conn.error();
        } else {
            QSqlDatabase db = conn.db();
            if (!db.transaction()) {
                why = db.lastError().text();
            } else {
                bool ok = true;
                // After a failure the remaining scripts are skipped, and `why` keeps the first
                // error.
                for (const QString& s : scripts)
                    if (ok)
                        ok = DbBuilder::runSqlScript(db, s, &why);
                if (ok)
                    ok = DbBuilder::insertMissingLetterTemplates(db, &why);
                if (!ok)
                    db.rollback();
                else if (!db.commit())
                    why = db.lastError().text();
            }
        }
    }
    // rename() refuses an existing target, so a file that appeared meanwhile is kept.
    if (why.isEmpty() && !QFile::rename(tempPath, target.absoluteFilePath()))
        why = QStringLiteral("cannot rename %1 to %2").arg(tempPath, dbFile);
    if (!why.isEmpty()) {
        QFile::remove(tempPath);
        // SQLite names its rollback journal after the database file, and one may be left over from
        // a failed build.
        QFile::remove(tempPath + QStringLiteral("-journal"));
        return fail(error, why);
    }
    return true;
}

bool DbBuilder::loadFromFile(const QString& dbFile, RowSet& out, const QString& sql, QString* error)
{
    // With mustExist set, a wrong path is reported as an error instead of leaving an empty
    // database there.
    PrivateConnection conn(dbFile, true);
    if (!conn.isOpen())
        return fail(error, QStringLiteral("cannot open %1: %2").arg(dbFile, conn.error()));
    return Db::load(out, sql, {}, error, conn.db());
}

// Can be run again on a folder already in use: folders that exist are accepted, and neither the
// database nor a file already there is replaced by this function's own steps.
bool layoutAppFolder(const QString& appDir, const QString& distDir, bool remoteSite, QString* error,
                     const ShippedFilesStep& shippedFiles)
{
    static const char* const kFolders[] = {
        "DB",
        "DB/PubFJ",
        "DB/FJImage",
        "DB/ModelFile",
        "DB/HighPriceDoc",
        "DB/SaleEnDoc",
        "DB/RegisterEnDoc",
        "DB/ServerCustDoc",
        "DB/HPSelectBack",
        "Img",
        "Bak",
        "BasicExcel",
        "BasicBackImg",
        "Help",
        "DisplayWork",
    };
    const QDir app(appDir);
    for (const char* f : kFolders)
        if (!app.mkpath(QString::fromLatin1(f)))
            return fail(error, QStringLiteral("cannot create %1").arg(app.filePath(QString::fromLatin1(f))));

    // The folder loop above has already made DB; the kind of site decides only the file name.
    const QString dbFile = app.filePath(remoteSite ? QStringLiteral("DB/YDZYDB.dat") : QStringLiteral("DB/ZYDB.dat"));
    if (!QFileInfo::exists(dbFile) && !buildFreshDatabase(dbFile, error))
        return false;
    // The step is optional and runs after the database exists, so it can work on it.
    if (shippedFiles && !shippedFiles(appDir, dbFile, error))
        return false;

    // Copied last, so a database built above or a file written by the step takes precedence over
    // one of the same name in distDir. An empty path or one that is not a folder is passed over
    // without an error.
    if (!distDir.isEmpty() && QFileInfo(distDir).isDir() && !copyMissingFiles(distDir, appDir, error))
        return false;
    return true;
}
