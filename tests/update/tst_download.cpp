// DownLoadFile against a loopback server: whole files or nothing, the two write failures, redirects,
// literal file names, a silent server that times out, and the name look-up.
#include "UpdateTestSupport.h"
#include "update/Download.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace UpdateTest;

class TestDownload : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void download_data();
    void download();
    void silentServerTimesOut();
    void lookup();

private:
    // Declared before the server, so it is destroyed after it: the server has stopped by the time
    // its folder is deleted.
    QTemporaryDir m_www;
    HttpServer m_http;
};

void TestDownload::initTestCase()
{
    QVERIFY(writeFile(m_www.filePath(u"PMUpdateFiles/UpdateCnt.txt"_s), "2025010101[SQL]a.sql\ta.sql\r\n"));
    QVERIFY(writeFile(m_www.filePath(u"PMUpdateFiles/CLIENT/Help/a #1?说明.htm"_s), "<p>说明</p>"));
    QVERIFY(m_http.start(m_www.path()));
}

void TestDownload::download_data()
{
    QTest::addColumn<QStringList>("parts"); // below the site
    QTest::addColumn<QString>("target");    // below the temporary folder
    QTest::addColumn<QString>("prepare");
    QTest::addColumn<int>("result");
    // Empty has two meanings in download(): with Ok the target must hold the folder listing, with
    // a failure the content is not compared at all.
    QTest::addColumn<QByteArray>("content"); // of the target afterwards
    using R = Download::Result;
    QTest::newRow("list") << QStringList{u"PMUpdateFiles"_s, u"UpdateCnt.txt"_s} << u"UpdateCnt.txt"_s << u""_s
                          << int(R::Ok) << QByteArray("2025010101[SQL]a.sql\ta.sql\r\n");
    QTest::newRow("replaces an old file whole")
        << QStringList{u"PMUpdateFiles"_s, u"UpdateCnt.txt"_s} << u"UpdateCnt.txt"_s << u"old"_s << int(R::Ok)
        << QByteArray("2025010101[SQL]a.sql\ta.sql\r\n");
    // Left unencoded in a URL, # would begin the fragment and ? the query, and the server would be
    // asked for a shorter name.
    QTest::newRow("name with blank, # and ? taken literally; folder created")
        << QStringList{u"PMUpdateFiles"_s, u"CLIENT"_s, u"Help/a #1?说明.htm"_s} << u"new/sub/说明.htm"_s << u""_s
        << int(R::Ok) << QByteArray("<p>说明</p>");
    // The address names a folder without a closing slash. http.server redirects that to the form
    // with the slash and answers there with a listing of the folder.
    QTest::newRow("redirect followed") << QStringList{u"PMUpdateFiles"_s} << u"listing.html"_s << u""_s << int(R::Ok)
                                       << QByteArray();
    // The old file must survive a failed fetch unchanged.
    QTest::newRow("404 writes nothing") << QStringList{u"PMUpdateFiles"_s, u"NowUpLoad.txt"_s} << u"NowUpLoad.txt"_s
                                        << u"old"_s << int(R::FetchFailed) << QByteArray("old");
    QTest::newRow("nobody listening") << QStringList{u"closed"_s} << u"x.txt"_s << u""_s << int(R::FetchFailed)
                                      << QByteArray();
    // "afile" is made as a plain file beforehand, so no folder of that name can be created for the
    // target.
    QTest::newRow("folder cannot be created")
        << QStringList{u"PMUpdateFiles"_s, u"UpdateCnt.txt"_s} << u"afile/UpdateCnt.txt"_s << u"parentIsFile"_s
        << int(R::FolderFailed) << QByteArray();
    QTest::newRow("file cannot be written") << QStringList{u"PMUpdateFiles"_s, u"UpdateCnt.txt"_s} << u"adir"_s
                                            << u"targetIsFolder"_s << int(R::FileFailed) << QByteArray();
}

void TestDownload::download()
{
    QFETCH(QStringList, parts);
    QFETCH(QString, target);
    QFETCH(QString, prepare);
    QFETCH(int, result);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(target);
    if (prepare == u"old")
        QVERIFY(writeFile(path, "old"));
    else if (prepare == u"parentIsFile")
        QVERIFY(writeFile(dir.filePath(u"afile"_s), "x"));
    else if (prepare == u"targetIsFolder")
        QVERIFY(QDir().mkpath(path));
    // The row is picked by its tag, so a new tag has to be changed here too. Otherwise the row
    // would ask the running server for "closed", get a 404 and still pass as FetchFailed without
    // testing a refused connection.
    const QString site =
        QTest::currentDataTag() == QByteArrayView("nobody listening") ? u"http://127.0.0.1:1"_s : m_http.url();
    // Stays 0 if progress is never reported, which the check after an Ok result would notice.
    qint64 lastTotal = 0;
    const auto progress = [&lastTotal](qint64, qint64 total) { lastTotal = total; };
    const Download::Result r = Download::DownLoadFile(Download::join(site, parts), path, progress);
    QCOMPARE(int(r), result);
    if (r == Download::Result::Ok && content.isEmpty())
        QVERIFY(readFile(path).contains("UpdateCnt.txt")); // the folder's listing after the redirect
    else if (!content.isEmpty() || r == Download::Result::Ok)
        QCOMPARE(readFile(path), content);
    if (r == Download::Result::Ok)
        QVERIFY(lastTotal > 0);
    // Written under a temporary name and renamed: nothing else is left beside the target.
    const QStringList left = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    // Hidden files are listed as well, because a leftover may begin with a dot. Where the parent
    // is a plain file the list is empty and nothing is checked.
    for (const QString& f : left)
        QVERIFY2(!f.contains(u".tmp"_s) && !f.startsWith(u'.'), qPrintable(f));
    // Only the two write failures carry a message; a failed fetch gives an empty one, just as
    // success does.
    QCOMPARE(Download::messageFor(r).isEmpty(), r == Download::Result::Ok || r == Download::Result::FetchFailed);
}

void TestDownload::silentServerTimesOut()
{
    QTcpServer silent; // accepts and never answers
    // The system completes the connection for a listening socket even though this test never takes
    // it, so the download gets through connecting and then waits for an answer. The 300 ms passed
    // below keep that wait short.
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    QTemporaryDir dir;
    const QUrl url(u"http://127.0.0.1:%1/PMUpdateFiles/UpdateCnt.txt"_s.arg(silent.serverPort()));
    QCOMPARE(Download::DownLoadFile(url, dir.filePath(u"UpdateCnt.txt"_s), {}, 300), Download::Result::FetchFailed);
    QVERIFY(!QFile::exists(dir.filePath(u"UpdateCnt.txt"_s)));
}

void TestDownload::lookup()
{
    QCOMPARE(Download::LookupIPv4(u"127.0.0.1"_s), u"127.0.0.1"_s);
    // The ending .invalid is reserved and never resolves, so this row needs no particular network.
    // A failed look-up gives an empty string, not an error text.
    QCOMPARE(Download::LookupIPv4(u"arvellin-update.invalid"_s), QString());
    QCOMPARE(Download::LookupIPv4(u""_s), QString());
    // Port and path are dropped here, and the next line shows that a bare host name without a
    // scheme is accepted too.
    QCOMPARE(Download::siteHost(u"http://update.example.com:8080/base"_s), u"update.example.com"_s);
    QCOMPARE(Download::siteHost(u"update.example.com"_s), u"update.example.com"_s);
    // The closing slash of the base is not doubled, and the backslash in the last part becomes a
    // path separator.
    QCOMPARE(Download::join(u"http://h/base/"_s, {u"PMUpdateFiles"_s, u"CLIENT"_s, u"Help\\a b.htm"_s}).toString(),
             u"http://h/base/PMUpdateFiles/CLIENT/Help/a b.htm"_s);
}

QTEST_GUILESS_MAIN(TestDownload)
#include "tst_download.moc"
