/*
 * Runs a private PostgreSQL server for the tests by calling its own command line programs. The
 * first start creates the data folder with initdb. Later starts reuse that folder and port, so a
 * test can stop the server, start it again and find its committed data. Every program call goes
 * through runTool, which switches to the postgres user when the test runs as root. Databases are
 * created and filled through short-lived named Qt connections, which need a running server.
 */
#include "PgServer.h"

#include "data/DbBuilder.h"
#include "exchange/CentralDb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QVersionNumber>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Picks the highest installed version that has both initdb and pg_ctl. Versions are compared as
// numbers: 15 beats 9.6, although "9.6" sorts after "15" as text. A folder name that is no number
// gives a null version and is never chosen.
QString findBinDir()
{
    const QDir root(QStringLiteral("/usr/lib/postgresql"));
    QVersionNumber best;
    QString found;
    for (const QString& v : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString bin = root.filePath(v + QStringLiteral("/bin"));
        const QVersionNumber n = QVersionNumber::fromString(v);
        if (QFile::exists(bin + QStringLiteral("/initdb")) && QFile::exists(bin + QStringLiteral("/pg_ctl")) &&
            n > best) {
            best = n;
            found = bin;
        }
    }
    return found;
}

// Listening on port 0 makes the system choose an unused port. The probe closes when it goes out of
// scope, so the port is free again on return. 0 means no port was found.
int freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

// False when there is no postgres user or the ownership change is refused.
bool giveToPostgres(const QString& path)
{
    const passwd* pw = ::getpwnam("postgres");
    return pw && ::chown(QFile::encodeName(path).constData(), pw->pw_uid, pw->pw_gid) == 0;
}

} // namespace

// PostgreSQL refuses to run its server as root, so root has to hand the work to another user.
PgServer::PgServer() : m_bin(findBinDir()), m_asPostgres(::geteuid() == 0) {}

// The body runs before the members are destroyed, so the server is down before m_dir removes its
// folder. An immediate stop is enough, as the data is thrown away.
PgServer::~PgServer()
{
    stop(true);
}

QString PgServer::unavailableReason()
{
    if (findBinDir().isEmpty())
        return QStringLiteral("PostgreSQL server programs not found under /usr/lib/postgresql (scripts/install-deps "
                              "installs postgresql-15)");
    if (::geteuid() == 0 && !::getpwnam("postgres"))
        return QStringLiteral("running as root, but there is no `postgres` user to run the server as");
    return {};
}

// The working folder is set explicitly because the postgres user may have no access to the one the
// test was started from. Output is handed back on success as well. A program that cannot be
// started counts as not finished and gives false.
bool PgServer::runTool(const QString& tool, const QStringList& args, QString* output, int timeoutMs) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(m_dir ? m_dir->path() : QDir::tempPath());
    const QString program = m_bin + QLatin1Char('/') + tool;
    if (m_asPostgres)
        p.start(QStringLiteral("runuser"),
                QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} + args);
    else
        p.start(program, args);
    const bool finished = p.waitForFinished(timeoutMs);
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    if (!finished)
        p.kill();
    return finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The data folder is built on the first call only. After a stop the call goes straight to pg_ctl
// with the same folder and port.
bool PgServer::start(QString* error)
{
    const auto failed = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!unavailableReason().isEmpty())
        return failed(unavailableReason());
    if (!m_dir) {
        m_dir = std::make_unique<QTemporaryDir>();
        if (!m_dir->isValid())
            return failed(QStringLiteral("no temporary folder"));
        // The server's owner must reach its data folder inside ours.
        ::chmod(QFile::encodeName(m_dir->path()).constData(), 0755);
        m_data = m_dir->filePath(QStringLiteral("data"));
        const QString pwFile = m_dir->filePath(QStringLiteral("pw"));
        QFile pw(pwFile);
        if (!QDir().mkpath(m_data) || !pw.open(QIODevice::WriteOnly))
            return failed(QStringLiteral("cannot prepare %1").arg(m_dir->path()));
        // initdb reads the superuser's password from the first line of this file, which keeps it
        // off the command line.
        pw.write(password().toUtf8() + '\n');
        pw.close();
        ::chmod(QFile::encodeName(m_data).constData(), 0700);
        // initdb and the server run as postgres in this case, so that user has to own the data
        // folder and be able to read the password file.
        if (m_asPostgres && (!giveToPostgres(m_data) || !giveToPostgres(pwFile) || !giveToPostgres(m_dir->path())))
            return failed(QStringLiteral("cannot hand the data folder to the postgres user"));
        QString out;
        // Encoding and locale are fixed, so text and sort order do not depend on the machine's
        // settings. With scram-sha-256 every connection has to give the password.
        if (!runTool(QStringLiteral("initdb"),
                     {QStringLiteral("-D"), m_data, QStringLiteral("-U"), user(), QStringLiteral("--pwfile=") + pwFile,
                      QStringLiteral("--auth=scram-sha-256"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                      QStringLiteral("--no-locale"), QStringLiteral("--no-sync")},
                     &out))
            return failed(QStringLiteral("initdb failed: ") + out);
    }
    // The port is chosen once. After a restart, settings and connections made from the old port
    // still point to the right place.
    m_port = m_port ? m_port : freePort();
    QString out;
    // Loopback only, the socket inside the data folder; tests need no durability across a power cut.
    const QString options = QStringLiteral("-p %1 -c listen_addresses=127.0.0.1 -c unix_socket_directories=%2 "
                                           "-c fsync=off -c full_page_writes=off")
                                .arg(m_port)
                                .arg(m_data);
    // With -w the call returns only once the server accepts connections or the wait of 60 seconds
    // has run out, so a test may connect straight after start.
    if (!runTool(QStringLiteral("pg_ctl"),
                 {QStringLiteral("-D"), m_data, QStringLiteral("-l"), m_dir->filePath(QStringLiteral("server.log")),
                  QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-o"), options,
                  QStringLiteral("start")},
                 &out)) {
        // The server writes its reason for not starting to its log rather than to pg_ctl's output,
        // so both go into the message.
        QFile log(m_dir->filePath(QStringLiteral("server.log")));
        log.open(QIODevice::ReadOnly);
        return failed(QStringLiteral("pg_ctl start failed: ") + out + QString::fromLocal8Bit(log.readAll()));
    }
    m_running = true;
    return true;
}

// Stopping a server that is not running succeeds. After a failed stop m_running stays true, so the
// destructor tries again.
bool PgServer::stop(bool immediate)
{
    if (!m_running)
        return true;
    const bool ok = runTool(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), m_data, QStringLiteral("-m"),
                                                       immediate ? QStringLiteral("immediate") : QStringLiteral("fast"),
                                                       QStringLiteral("-w"), QStringLiteral("stop")});
    m_running = !ok;
    return ok;
}

// An existing connection is fetched without opening it, because the host, port and database are
// set first. The result may be closed: the caller checks isOpen or reads the error text.
QSqlDatabase PgServer::connect(const QString& database, const QString& connectionName, QString* error) const
{
    QSqlDatabase db = QSqlDatabase::contains(connectionName)
                          ? QSqlDatabase::database(connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(QStringLiteral("127.0.0.1"));
    db.setPort(m_port);
    db.setDatabaseName(database);
    db.setUserName(user());
    db.setPassword(password());
    if (!db.open() && error)
        *error = db.lastError().text();
    return db;
}

// Each connection lives in its own block, as Qt wants no handle left when removeDatabase is
// called. The first one goes to the postgres database, because a session cannot drop the database
// it is connected to.
bool PgServer::createCentral(const QString& name, QString* error)
{
    bool ok = false;
    {
        QSqlDatabase admin = connect(QStringLiteral("postgres"), QStringLiteral("pgserver-admin"), error);
        if (admin.isOpen()) {
            QSqlQuery q(admin);
            // A database name cannot be a bound value; this one is the test's own constant.
            const QString quoted = QLatin1Char('"') + name + QLatin1Char('"');
            // FORCE ends sessions a previous test left open, which would otherwise block the drop.
            // The two statements are sent separately because CREATE DATABASE cannot run inside a
            // transaction block, which a combined command would form.
            ok = q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + quoted + QStringLiteral(" WITH (FORCE)")) &&
                 q.exec(QStringLiteral("CREATE DATABASE ") + quoted);
            if (!ok && error)
                *error = q.lastError().text();
        }
        admin.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("pgserver-admin"));
    if (!ok)
        return false;
    {
        QSqlDatabase db = connect(name, QStringLiteral("pgserver-schema"), error);
        ok = db.isOpen() && DbBuilder::runSqlScript(db, CentralDb::schemaScript(CentralDialect::PostgreSQL), error);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("pgserver-schema"));
    return ok;
}

CentralSettings PgServer::settings(const QString& driver, const QString& database) const
{
    CentralSettings s;
    s.driver = driver;
    s.server = QStringLiteral("127.0.0.1");
    s.port = m_port;
    s.database = database;
    s.user = user();
    // The password holds a quote, a semicolon and a closing brace, so an ODBC connection string
    // works only if it is quoted properly.
    s.password = password();
    s.odbcDriver = QStringLiteral("PostgreSQL Unicode");
    return s;
}
