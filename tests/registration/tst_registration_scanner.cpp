/*
 * Runs real scans through SANE and checks what comes back, first as plain images and then inside
 * the register edit form. Before the first test a private SANE configuration is written and the
 * environment pointed at it; if no test device is found, the tests are skipped instead of failing.
 * Each data row then starts with a new application folder and an empty prompt log. The scan tests
 * turn "name=value" strings into options, acquire from the first device and compare outcome, size
 * and pixels. The failure messages are checked without scanning.
 */
#include "tst_registration_fixture.h"

#include "platform/Scanner.h"
#include "registration/RegistrationEditData.h"
#include "registration/TfrmRegisterEdit.h"

#include <sane/sane.h>

#include <QLabel>
#include <QTabWidget>

#include <memory>

using namespace RegFix;
using namespace Qt::StringLiterals;

namespace {
// "name=value" into a scanner option: true/false, whole numbers, or text.
QList<Scanner::Option> options(const QStringList& specs)
{
    // The value's type matters because a SANE option has a fixed type. "three-pass=true" becomes a
    // bool, "depth=8" the int 8 and "mode=Gray" stays text.
    QList<Scanner::Option> out;
    for (const QString& s : specs) {
        const QString name = s.section(QLatin1Char('='), 0, 0);
        // Takes everything after the first '=', so a value may itself contain '=' or spaces, as in
        // "test-picture=Solid white".
        const QString text = s.section(QLatin1Char('='), 1);
        bool isNumber = false;
        const int number = text.toInt(&isNumber);
        // toInt leaves 0 in number when the text is not a whole number, so number is used only
        // when isNumber confirms it. An empty value ends up as empty text.
        QVariant value = text == u"true"_s    ? QVariant(true)
                         : text == u"false"_s ? QVariant(false)
                         : isNumber           ? QVariant(number)
                                              : QVariant(text);
        out.append({name.toUtf8(), value});
    }
    return out;
}

// True when the whole picture has one colour. An image without rows also gives true, so a caller
// that needs a picture must check its size as well.
bool allPixels(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        // The cast reads four bytes per pixel, so the image must be in a 32-bit format. The mask
        // below drops the top byte, so alpha plays no part in the comparison.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) != (colour & 0xFFFFFF))
                return false;
    }
    return true;
}
} // namespace

// Picture acquisition through SANE, against its "test" backend: the frame formats a source may
// deliver, the failures it may report, and the scanned picture landing in the editor's current tab.
class TestRegistrationScanner : public QObject
{
    Q_OBJECT

private slots:
    // Must finish before any scan. When a check fails here, Qt Test runs none of the test
    // functions.
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        // dll.conf lists the backends SANE loads, here a single one, so a real scanner attached to
        // the machine cannot become the first device.
        QVERIFY(writeFile(m_config.filePath(u"dll.conf"_s), "test\n"));
        // The backend's own defaults without a settings file give a one-pixel picture.
        QVERIFY(writeFile(m_config.filePath(u"test.conf"_s), "number_of_devices 1\n"
                                                             "resolution_min 1.0\n"
                                                             "resolution_max 1200.0\n"
                                                             "resolution_quant 1.0\n"
                                                             "resolution 50.0\n"
                                                             "geometry_min 0.0\n"
                                                             "geometry_max 200.0\n"
                                                             "geometry_quant 1.0\n"
                                                             "tl_x 0.0\n"
                                                             "tl_y 0.0\n"
                                                             "br_x 80.0\n"
                                                             "br_y 100.0\n"));
        // SANE reads the variable once per process: this test sees only the test backend.
        useConfig(m_config);
        // SANE puts the backend's name and a colon before the device name, which is how a test
        // device is recognised. An empty device list leaves the flag false, and init() then skips.
        bool found = false;
        for (const Scanner::Device& d : Scanner::devices())
            found = found || d.name.startsWith(u"test:"_s);
        m_hasTestBackend = found;
    }
    void init()
    {
        // Skipping leaves m_app empty, and cleanup() resetting an empty pointer does nothing.
        if (!m_hasTestBackend)
            QSKIP("the SANE test backend (libsane-test) is not installed");
        m_app = std::make_unique<FreshAppFolder>();
        QVERIFY(m_app->ok);
        // Drops prompts left by an earlier test, so a later check that nothing was shown speaks
        // for the current test alone.
        Prompt::clear();
        Prompt::setNonInteractive(true);
    }
    void cleanup() { m_app.reset(); }

    void frameFormats_data();
    void frameFormats();
    void threePassMatchesSinglePass();
    void failuresMapToMessages_data();
    void failuresMapToMessages();
    void scannedPictureLandsInCurrentTab();

private:
    // The bare path, without a trailing colon, keeps SANE from also searching its default
    // directories.
    static void useConfig(const QTemporaryDir& dir) { qputenv("SANE_CONFIG_DIR", dir.path().toLocal8Bit()); }

    // Lives as long as the test object, because the directory and its files are deleted on
    // destruction while scans still depend on them.
    QTemporaryDir m_config;
    bool m_hasTestBackend = false;
    std::unique_ptr<FreshAppFolder> m_app;
};

void TestRegistrationScanner::frameFormats_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("grey 8 bits") << QStringList{u"mode=Gray"_s, u"depth=8"_s, u"test-picture=Solid black"_s}
                                 << QColor(Qt::black);
    // In one-bit grey a set bit is black.
    QTest::newRow("grey 1 bit, black") << QStringList{u"mode=Gray"_s, u"depth=1"_s, u"test-picture=Solid black"_s}
                                       << QColor(Qt::black);
    // Together with the black row this catches a reader that gives one colour whatever the bits
    // say.
    QTest::newRow("grey 1 bit, white") << QStringList{u"mode=Gray"_s, u"depth=1"_s, u"test-picture=Solid white"_s}
                                       << QColor(Qt::white);
    // White is 0xFFFF, two equal bytes, so the row checks the sample width and not the byte order.
    QTest::newRow("grey 16 bits") << QStringList{u"mode=Gray"_s, u"depth=16"_s, u"test-picture=Solid white"_s}
                                  << QColor(Qt::white);
    QTest::newRow("colour by default") << QStringList{u"test-picture=Solid white"_s} << QColor(Qt::white);
    QTest::newRow("colour 16 bits") << QStringList{u"depth=16"_s, u"test-picture=Solid white"_s} << QColor(Qt::white);
    // In a three-pass scan red, green and blue arrive as separate frames that have to be merged
    // into one picture.
    QTest::newRow("three passes") << QStringList{u"three-pass=true"_s, u"test-picture=Solid white"_s}
                                  << QColor(Qt::white);
    // SANE gives -1 as the number of lines when the height is not known beforehand, so the height
    // has to follow from the data received.
    QTest::newRow("hand-held, height unknown")
        << QStringList{u"hand-scanner=true"_s, u"test-picture=Solid white"_s} << QColor(Qt::white);
}

void TestRegistrationScanner::frameFormats()
{
    QFETCH(QStringList, settings);
    QFETCH(QColor, expected);
    // Stays 0 if the callback never runs, so the later comparison with 1 also proves that it was
    // called.
    int announced = 0;
    const Scanner::Acquisition scan =
        Scanner::acquireFromFirstDevice(options(settings), [&announced](int count) { announced = count; });
    QCOMPARE(int(scan.outcome), int(Scanner::Outcome::Acquired));
    QVERIFY(scan.device.startsWith(u"test:"_s));
    QCOMPARE(announced, 1);
    // Checked before the colour, since an empty image would pass allPixels. At 50 dpi the
    // configured 80 by 100 mm come to about 157 by 197 pixels, far above the limit of 10.
    QVERIFY(scan.image.width() > 10 && scan.image.height() > 10);
    QVERIFY(allPixels(scan.image, expected.rgb()));
}

void TestRegistrationScanner::threePassMatchesSinglePass()
{
    const QStringList pattern{u"test-picture=Color pattern"_s};
    const Scanner::Acquisition single = Scanner::acquireFromFirstDevice(options(pattern));
    // Same pattern with one option more, so any difference between the two pictures comes from
    // merging the passes.
    const Scanner::Acquisition three =
        Scanner::acquireFromFirstDevice(options(QStringList{u"three-pass=true"_s} + pattern));
    QCOMPARE(int(single.outcome), int(Scanner::Outcome::Acquired));
    QCOMPARE(int(three.outcome), int(Scanner::Outcome::Acquired));
    QVERIFY(!allPixels(single.image, single.image.pixel(0, 0))); // a real pattern, not one colour
    // Compares size and pixels, so swapped or shifted colour planes would show. The solid white
    // rows cannot reveal a swap.
    QCOMPARE(three.image, single.image);
}

// Driven through the status codes themselves: the test backend's forced read status ends a scan
// while its reader thread is still running, and cancelling that thread can deadlock the backend.
void TestRegistrationScanner::failuresMapToMessages_data()
{
    // The statuses fall into five groups: cancelled, transfer errors, lack of memory, device
    // conditions such as a jam or an open cover, and the rest, which get the unknown-error text.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("cancelled") << int(SANE_STATUS_CANCELLED) << "传输被中止。";
    QTest::newRow("I/O error") << int(SANE_STATUS_IO_ERROR) << "图像传输失败";
    QTest::newRow("invalid data") << int(SANE_STATUS_INVAL) << "图像传输失败";
    QTest::newRow("no memory") << int(SANE_STATUS_NO_MEM) << "锁定内存失败。";
    QTest::newRow("jammed") << int(SANE_STATUS_JAMMED) << "驱动消息。";
    QTest::newRow("no paper") << int(SANE_STATUS_NO_DOCS) << "驱动消息。";
    QTest::newRow("cover open") << int(SANE_STATUS_COVER_OPEN) << "驱动消息。";
    QTest::newRow("busy") << int(SANE_STATUS_DEVICE_BUSY) << "驱动消息。";
    QTest::newRow("unsupported") << int(SANE_STATUS_UNSUPPORTED) << "其他未知错误。";
    QTest::newRow("access denied") << int(SANE_STATUS_ACCESS_DENIED) << "其他未知错误。";
}

void TestRegistrationScanner::failuresMapToMessages()
{
    QFETCH(int, status);
    QFETCH(QString, message);
    // Checks both steps as a chain, status to outcome and outcome to text, so an error in either
    // one shows up as a wrong message.
    QCOMPARE(Registration::scanMessage(Scanner::outcomeOfStatus(status)), message);
}

void TestRegistrationScanner::scannedPictureLandsInCurrentTab()
{
    TfrmRegisterEdit e;
    QVERIFY(e.ReadyData(-1));
    e.show();
    // The window has to be laid out before the scan, because the picture's expected geometry is
    // compared with the size of its scroll box.
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    // Tab indexes count from 0 and pictures from 1, so tab 1 holds picture 2 and picture 1 must
    // stay empty.
    e.PageControlPic->setCurrentIndex(1);
    RegTest::click(&e, "cmdScan2");
    QVERIFY(Prompt::shown().isEmpty());
    QVERIFY(e.picture(1).isNull());
    const QImage scanned = e.picture(2);
    QVERIFY(scanned.width() > 10 && scanned.height() > 10);
    // FF D8 opens a JPEG stream, so the form holds the scan in compressed form and not as a
    // bitmap.
    QVERIFY(e.pictureBytes(2).startsWith("\xFF\xD8"));
    QCOMPARE(e.LabelBillID->text(), u"应用程序可接收的图片数量为：1"_s);
    // The application folder is new for this test, so files found there were written by this scan.
    for (const char* file : {"tmp.BMP", "tmp.JPG"})
        QVERIFY2(QFile::exists(Arv::appPath(QLatin1String(file))), file);
    auto* box = e.findChild<QWidget*>(u"ScrollBox2"_s);
    // The expected value comes from the same fitting function, so this checks that the form passes
    // it the picture size and the box's inner area, not the formula itself.
    QCOMPARE(e.pictureGeometry(2), Registration::fitPicture(scanned.size(), box->contentsRect().size()));
}

QTEST_MAIN(TestRegistrationScanner)
#include "tst_registration_scanner.moc"
