/*
 * Points SANE at a temporary folder whose dll.conf names no backend, then checks that the scan
 * button leaves a new registration as it was, with no prompt, no picture and no temporary bitmap.
 * Qt Test runs initTestCase before the test slots, so the variable is set before the first device
 * query.
 */
#include "tst_registration_fixture.h"

#include "platform/Scanner.h"
#include "registration/TfrmRegisterEdit.h"

#include <QLabel>

#include <memory>

using namespace RegFix;
using namespace Qt::StringLiterals;

// Without any scanner "获取图象" does nothing at all. A process of its own: SANE reads its
// configuration folder once per process.
class TestRegistrationNoScanner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        QVERIFY(writeFile(m_config.filePath(u"dll.conf"_s), "# no backend\n"));
        qputenv("SANE_CONFIG_DIR", m_config.path().toLocal8Bit());
    }

    void nothingHappensWithoutSource()
    {
        FreshAppFolder app;
        QVERIFY(app.ok);
        Prompt::clear();
        Prompt::setNonInteractive(true);
        // Confirms the premise first: with a device present, the checks below would prove nothing.
        QVERIFY(Scanner::devices().isEmpty());
        QCOMPARE(int(Scanner::acquireFromFirstDevice().outcome), int(Scanner::Outcome::NoSource));

        TfrmRegisterEdit e;
        QVERIFY(e.ReadyData(-1));
        RegTest::click(&e, "cmdScan1");
        QVERIFY(Prompt::shown().isEmpty());
        QVERIFY(e.picture(1).isNull());
        QCOMPARE(e.LabelBillID->text(), u"报名单号"_s);
        QVERIFY(!QFile::exists(Arv::appPath(u"tmp.BMP"_s)));
    }

private:
    // A member, because QTemporaryDir deletes its folder when destroyed.
    QTemporaryDir m_config;
};

QTEST_MAIN(TestRegistrationNoScanner)
#include "tst_registration_noscanner.moc"
