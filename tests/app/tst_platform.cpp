#include "../support/AppTestSupport.h"

#include "common/AppPaths.h"
#include "platform/CursorConfine.h"
#include "platform/PathCase.h"
#include "platform/Screens.h"
#include "platform/Shell.h"
#include "platform/Sound.h"
#include "platform/VendorSettings.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

class TestPlatform : public QObject
{
    Q_OBJECT
private slots:
    void shellTargetsBecomeUrls_data();
    void shellTargetsBecomeUrls();
    void hookCapturesEveryHandOff();
    void vendorSettingsFromIni_data();
    void vendorSettingsFromIni();
    void findPathIgnoresCase_data();
    void findPathIgnoresCase();
    void screensOfTheDesk();
    void cursorConfinementIsRecorded();
    void soundFailuresAreIgnored();
};

void TestPlatform::shellTargetsBecomeUrls_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QUrl>("expected");
    QTest::newRow("web address") << "https://example.org/PMJSfiles/PMXC.htm"
                                 << QUrl(QStringLiteral("https://example.org/PMJSfiles/PMXC.htm"));
    QTest::newRow("absolute path") << "/opt/arv/Help/Help.htm"
                                   << QUrl::fromLocalFile(QStringLiteral("/opt/arv/Help/Help.htm"));
    // Qt Test converts these narrow literals to QString as UTF-8, so the source has to stay in
    // that encoding.
    QTest::newRow("path with blanks and Chinese")
        << "/opt/拍卖 系统/Help/使用说明.htm"
        << QUrl::fromLocalFile(QStringLiteral("/opt/拍卖 系统/Help/使用说明.htm"));
    // A plain URL parser would take "C" for the scheme. The drive path must become a file URL
    // instead, with its backslashes turned into slashes.
    QTest::newRow("windows drive is not a scheme")
        << "C:\\Arv\\Help\\Produce.doc" << QUrl::fromLocalFile(QStringLiteral("C:/Arv/Help/Produce.doc"));
}

void TestPlatform::shellTargetsBecomeUrls()
{
    QFETCH(QString, target);
    QFETCH(QUrl, expected);
    QCOMPARE(Shell::toUrl(target), expected);
}

void TestPlatform::hookCapturesEveryHandOff()
{
    {
        // While this object lives, hand-offs are recorded in call order. The targets need not
        // exist for the calls to return true.
        ShellCapture capture;
        QVERIFY(ShellOpen(QStringLiteral("/x/BasicExcel")));
        QVERIFY(ShellOpen(QStringLiteral("/x/ArvUpdate"), QStringLiteral("-a \"b c\"")));
        QVERIFY(OpenInBrowser(QStringLiteral("/x/Help/Help.htm")));
        QVERIFY(OpenMailTo(QStringLiteral("feedback@example.org")));
        QCOMPARE(capture.requests.size(), 4);
        QCOMPARE(capture.requests[0].action, Shell::Action::Open);
        QCOMPARE(capture.requests[0].target, QStringLiteral("/x/BasicExcel"));
        // Parameters arrive as one string with the quotes intact; they are not split into
        // arguments on the way.
        QCOMPARE(capture.requests[1].params, QStringLiteral("-a \"b c\""));
        QCOMPARE(capture.requests[2].action, Shell::Action::Browser);
        QCOMPARE(capture.requests[3].action, Shell::Action::Mail);
        QCOMPARE(capture.requests[3].target, QStringLiteral("feedback@example.org"));

        // A nested capture sees the calls while it lives and hands the hook back afterwards.
        {
            ShellCapture inner;
            OpenInBrowser(QStringLiteral("https://example.org"));
            QCOMPARE(inner.requests.size(), 1);
        }
        OpenInBrowser(QStringLiteral("https://example.org"));
        // Four calls before the nested capture and one after it make five; six would mean that the
        // outer capture had also seen the inner one's call.
        QCOMPARE(capture.requests.size(), 5);
    }
}

void TestPlatform::vendorSettingsFromIni_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("updateSite");
    QTest::addColumn<QString>("feedback");
    // An empty array stands for no ini file at all, so all three values are the built-in defaults.
    QTest::newRow("no file") << QByteArray() << "https://www.arvellin.com"
                             << "https://www.arvellin.com"
                             << "feedback@arvellin.com";
    // The trailing slash is dropped, and the update site follows the configured Site instead of
    // its own default. The feedback address, not being set, keeps the default.
    QTest::newRow("site only, trailing slash")
        << QByteArray("[Vendor]\nSite=http://dealer.example.cn/\n") << "http://dealer.example.cn"
        << "http://dealer.example.cn"
        << "feedback@arvellin.com";
    QTest::newRow("everything") << QByteArray("[Vendor]\nSite=http://a.example\nUpdateSite=http://u.example\n"
                                              "Feedback=kefu@a.example\n")
                                << "http://a.example"
                                << "http://u.example"
                                << "kefu@a.example";
    // An empty value and one of blanks only both count as not set.
    QTest::newRow("blank values keep defaults")
        << QByteArray("[Vendor]\nSite=\nFeedback=  \n") << "https://www.arvellin.com"
        << "https://www.arvellin.com"
        << "feedback@arvellin.com";
}

void TestPlatform::vendorSettingsFromIni()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, site);
    QFETCH(QString, updateSite);
    QFETCH(QString, feedback);
    // Must exist before the ini file is written and before Vendor is asked. A new folder for each
    // row keeps one row's settings out of the next.
    TestAppFolder folder;
    if (!ini.isEmpty())
        QVERIFY(folder.writeFile(QStringLiteral("Arvellin.ini"), ini));
    QCOMPARE(Vendor::siteBase(), site);
    QCOMPARE(Vendor::updateSite(), updateSite);
    QCOMPARE(Vendor::feedbackAddress(), feedback);
    QCOMPARE(Vendor::pageUrl(QStringLiteral("/PMJSfiles/PMXC.htm")), site + QStringLiteral("/PMJSfiles/PMXC.htm"));
    // A missing leading slash is added and backslashes are turned, so both spellings give the
    // site, one slash and the page path.
    QCOMPARE(Vendor::pageUrl(QStringLiteral("PMJSfiles\\SMS.htm")), site + QStringLiteral("/PMJSfiles/SMS.htm"));
}

void TestPlatform::findPathIgnoresCase_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("found"); // relative to the folder; empty: unchanged
    QTest::newRow("exact") << "Img/MainBack.bmp"
                           << "Img/MainBack.bmp";
    QTest::newRow("folder in capitals") << "IMG/MainBack.bmp"
                                        << "Img/MainBack.bmp";
    // Folder, base name and extension all differ in case from the disk; the result takes the
    // spelling found on disk.
    QTest::newRow("file name case") << "img/mainback.BMP"
                                    << "Img/MainBack.bmp";
    QTest::newRow("backslashes") << "IMG\\MainBack.bmp"
                                 << "Img/MainBack.bmp";
    QTest::newRow("missing file") << "Img/Skin.Skn"
                                  << "";
    QTest::newRow("missing folder") << "Pics/MainBack.bmp"
                                    << "";
}

void TestPlatform::findPathIgnoresCase()
{
    QFETCH(QString, asked);
    QFETCH(QString, found);
    TestAppFolder folder;
    // The only file in the folder; writing it also provides the Img directory that the rows look
    // for.
    QVERIFY(folder.writeFile(QStringLiteral("Img/MainBack.bmp"), "x"));
    // Joined by hand so that the wrong case and the backslashes reach FindPathNoCase untouched.
    // When nothing matches, this very string is expected back.
    const QString askedPath = folder.path() + QLatin1Char('/') + asked;
    const QString expected = found.isEmpty() ? askedPath : folder.path(found);
    QCOMPARE(FindPathNoCase(askedPath), expected);
}

void TestPlatform::screensOfTheDesk()
{
    QCOMPARE(Screens::primaryRect(), QRect(0, 0, 1280, 800));
    // The bounding rectangle of both screens: the widths add up to 2304 and the taller screen
    // gives the height. The strip below y = 768 on the right belongs to it but lies on neither
    // screen.
    QCOMPARE(Screens::extendedRect(), QRect(0, 0, 1280 + 1024, 800));
    QVERIFY(Screens::hasSecondScreen());
    QCOMPARE(Screens::secondScreen()->geometry(), QRect(1280, 0, 1024, 768));
}

void TestPlatform::cursorConfinementIsRecorded()
{
    ConfineCursor(QRect(0, 0, 1280, 800));
    QCOMPARE(CursorConfinement(), QRect(0, 0, 1280, 800));
    ConfineCursor(Screens::extendedRect());
    QCOMPARE(CursorConfinement(), QRect(0, 0, 2304, 800));
    // A null rectangle lifts the confinement. Coming last, it also leaves no confinement behind
    // for the tests that follow.
    ConfineCursor(QRect());
    QVERIFY(CursorConfinement().isNull());
}

void TestPlatform::soundFailuresAreIgnored()
{
    // Applause must never stop the floor: a missing file, a file that is not audio and a real WAV
    // (played or not, depending on the machine's audio) all return at once and leave nothing behind.
    QTemporaryDir dir;
    const QString garbage = dir.filePath(QStringLiteral("CJZS.wav"));
    QFile f(garbage);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a wave file");
    f.close();

    const QString wav = dir.filePath(QStringLiteral("tone.wav"));
    QFile w(wav);
    QVERIFY(w.open(QIODevice::WriteOnly));
    // Samples of 8-bit WAV are unsigned, so silence is the midpoint 0x80 and not zero.
    const QByteArray samples(8000, char(0x80)); // one second of 8-bit silence at 8 kHz
    QDataStream out(&w);
    // QDataStream writes big-endian by default, while RIFF sizes and fields are little-endian. The
    // stream does not buffer, so its output and the direct writes to the file stay in order.
    out.setByteOrder(QDataStream::LittleEndian);
    w.write("RIFF");
    // The RIFF size leaves out its own first eight bytes: 4 for "WAVE", 24 for the format chunk
    // and 8 for the data header make 36, plus 8000 samples gives 8036.
    out << quint32(36 + samples.size());
    w.write("WAVEfmt ");
    // Format chunk of 16 bytes: PCM, one channel, 8000 samples per second, 8000 * 1 * 1 bytes per
    // second, one byte per frame, 8 bits per sample.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(8000) << quint16(1) << quint16(8);
    w.write("data");
    out << quint32(samples.size());
    w.write(samples);
    // Closing flushes the buffered bytes; played earlier, the file could still be incomplete on
    // disk.
    w.close();

    Sound::playFile(dir.filePath(QStringLiteral("missing.wav")));
    Sound::playFile(garbage);
    Sound::playFile(wav);
    // Keeps the event loop running for a moment, so that late playback errors arrive while the
    // files still exist; dir deletes them on return. The test passes if nothing crashes or hangs.
    QTest::qWait(200);
}

ARV_GUI_TEST_MAIN(TestPlatform)
#include "tst_platform.moc"
