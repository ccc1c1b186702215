// The central connection's settings file and the secret layer that protects its password.
#include "common/AppPaths.h"
#include "exchange/CentralDb.h"
#include "exchange/ServerConfig.h"
#include "platform/Secrets.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Saves central connection settings through ServerConfig and judges the result twice: from the raw
// bytes on disk and from what a later read returns. init() first points the application folder and
// XDG_CONFIG_HOME at new temporary directories, so a test meets neither the settings nor the key
// of an earlier one. fileBytes() and keyFile() depend on those directories and make sense only
// after init(). The ODBC test needs no file; it compares whole connection strings built from
// settings in memory.
class TestServerConfig : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void passwordIsStoredProtected();
    void plainPasswordOfAnOlderFileIsReadAndReplaced();
    void passwordOfAnotherKeyIsNotUsed();
    void defaultsWithoutAFile();
    void odbcValuesCannotAddAttributes_data();
    void odbcValuesCannotAddAttributes();

private:
    QByteArray fileBytes() const;
    QString keyFile() const;

    // Held by pointer so that init() can replace them; destroying the old QTemporaryDir removes
    // its folder and contents.
    std::unique_ptr<QTemporaryDir> m_app;
    std::unique_ptr<QTemporaryDir> m_config;
};

// Qt Test calls this before each test function and again before each data row.
void TestServerConfig::init()
{
    m_app = std::make_unique<QTemporaryDir>();
    m_config = std::make_unique<QTemporaryDir>();
    Arv::setAppDir(m_app->path());
    // The user's config folder, where the key lives.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config->path()));
}

// A file that can't be opened gives an empty array, which would pass a "does not contain" check,
// so callers also check something that needs real content.
QByteArray TestServerConfig::fileBytes() const
{
    QFile f(ServerConfig::path());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Repeats the place where the secret layer keeps its key. If that place moves, change this too, or
// the "no key exists" check in defaultsWithoutAFile() passes for the wrong reason.
QString TestServerConfig::keyFile() const
{
    return m_config->path() + QStringLiteral("/Arvellin/secret.key");
}

void TestServerConfig::passwordIsStoredProtected()
{
    CentralSettings s;
    s.server = QStringLiteral("hq.example.com");
    s.user = QStringLiteral("remote");
    s.password = QStringLiteral("总部密码-S3cret");
    s.port = 5433;
    QVERIFY(ServerConfig::write(s));

    const QByteArray bytes = fileBytes();
    QVERIFY(bytes.contains("[Last]"));
    QVERIFY(bytes.contains("tmpServer=hq.example.com"));
    // The ASCII tail is searched on its own because it would show up even if the Chinese part were
    // written in another encoding.
    QVERIFY(!bytes.contains("S3cret"));
    QVERIFY(!bytes.contains(s.password.toUtf8()));
    QVERIFY2(bytes.contains("tmpPass=\"sbx1:"), bytes.constData());

    // The key is the user's alone.
    struct stat st = {};
    QCOMPARE(::stat(QFile::encodeName(keyFile()).constData(), &st), 0);
    // The mask drops the file type bits, leaving read and write for the owner and nothing for
    // group or others.
    QCOMPARE(int(st.st_mode & 0777), 0600);

    const ServerConfig::Loaded back = ServerConfig::read();
    QCOMPARE(back.settings.password, s.password);
    QCOMPARE(back.settings.server, s.server);
    QCOMPARE(back.settings.port, 5433);
    QVERIFY(!back.plainPassword);

    // Two protections of the same password differ (fresh nonce each time).
    QVERIFY(protectSecret(s.password) != protectSecret(s.password));
}

void TestServerConfig::plainPasswordOfAnOlderFileIsReadAndReplaced()
{
    QFile f(ServerConfig::path());
    QVERIFY(f.open(QIODevice::WriteOnly));
    // There is no database entry here, so the ARVL expected below has to come from the defaults.
    f.write("[Last]\r\ntmpServer=10.0.0.5\r\nTmpUser=sa\r\ntmpPass=oldplain\r\n");
    f.close();

    ServerConfig::Loaded loaded = ServerConfig::read();
    QCOMPARE(loaded.settings.password, QStringLiteral("oldplain"));
    QVERIFY(loaded.plainPassword);
    QCOMPARE(loaded.settings.database, QStringLiteral("ARVL"));

    QVERIFY(ServerConfig::write(loaded.settings));
    QVERIFY(!fileBytes().contains("oldplain"));
    loaded = ServerConfig::read();
    QCOMPARE(loaded.settings.password, QStringLiteral("oldplain"));
    QVERIFY(!loaded.plainPassword);
}

void TestServerConfig::passwordOfAnotherKeyIsNotUsed()
{
    CentralSettings s;
    s.password = QStringLiteral("secret");
    QVERIFY(ServerConfig::write(s));
    // Another user (or a lost key): the protected text is never taken for the password itself.
    QVERIFY(QFile::remove(keyFile()));
    const ServerConfig::Loaded loaded = ServerConfig::read();
    QVERIFY(loaded.passwordLost);
    // Null and empty QStrings compare equal, so passwordLost is what tells a lost password from a
    // blank one.
    QCOMPARE(loaded.settings.password, QString());
    // Starts non-empty to show that a failed unprotectSecret() clears the output.
    QString plain = QStringLiteral("x");
    QVERIFY(!unprotectSecret(QStringLiteral("sbx1:not base64!"), &plain));
    QCOMPARE(plain, QString());
}

void TestServerConfig::defaultsWithoutAFile()
{
    const ServerConfig::Loaded loaded = ServerConfig::read();
    QCOMPARE(loaded.settings.server, QStringLiteral("127.0.0.1"));
    QCOMPARE(loaded.settings.user, QStringLiteral("sa"));
    QCOMPARE(loaded.settings.password, QString());
    QCOMPARE(loaded.settings.driver, QStringLiteral("QPSQL"));
    QVERIFY(!QFile::exists(keyFile())); // reading never makes a key
}

void TestServerConfig::odbcValuesCannotAddAttributes_data()
{
    QTest::addColumn<QString>("odbcDriver");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("expected");
    QTest::newRow("SQL Server, plain") << QStringLiteral("SQL Server") << QStringLiteral("hq") << QStringLiteral("pw")
                                       << QStringLiteral(
                                              "DRIVER={SQL Server};SERVER=hq,1433;DATABASE=ARVL;UID=sa;PWD=pw;");
    QTest::newRow("empty password: no PWD")
        << QStringLiteral("SQL Server") << QStringLiteral("hq") << QString()
        << QStringLiteral("DRIVER={SQL Server};SERVER=hq,1433;DATABASE=ARVL;UID=sa;");
    // The semicolon puts the whole server value, port included, in braces. In the password the
    // closing brace is doubled as well: a} becomes a}} inside {...}.
    QTest::newRow("typed attributes stay inside the value")
        << QStringLiteral("SQL Server") << QStringLiteral("hq;Trusted_Connection=yes") << QStringLiteral("a};DRIVER={x")
        << QStringLiteral("DRIVER={SQL Server};SERVER={hq;Trusted_Connection=yes,1433};DATABASE=ARVL;UID=sa;"
                          "PWD={a}};DRIVER={x};");
    QTest::newRow("PostgreSQL driver takes PORT")
        << QStringLiteral("PostgreSQL Unicode") << QStringLiteral("127.0.0.1") << QStringLiteral("p;w")
        << QStringLiteral("DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;PORT=1433;DATABASE=ARVL;UID=sa;PWD={p;w};");
}

void TestServerConfig::odbcValuesCannotAddAttributes()
{
    QFETCH(QString, odbcDriver);
    QFETCH(QString, server);
    QFETCH(QString, password);
    QFETCH(QString, expected);
    // Database and user are not set, so ARVL and sa in the expected strings are the defaults.
    CentralSettings s;
    s.driver = QStringLiteral("QODBC");
    s.odbcDriver = odbcDriver;
    s.server = server;
    s.port = 1433;
    s.password = password;
    QCOMPARE(CentralDb::odbcConnectionString(s), expected);
}

QTEST_GUILESS_MAIN(TestServerConfig)
#include "tst_serverconfig.moc"
