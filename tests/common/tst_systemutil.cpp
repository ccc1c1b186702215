/*
 * Checks four groups of helpers: a wait that keeps the event loop turning, host name lookup,
 * rectangle normalising, and conversion between Windows colour numbers and QColor. The application
 * folder is set to a temporary directory once, before the first check runs. Slots ending in _data
 * supply named rows, and the slot of the same name runs once per row.
 */
#include "common/AppPaths.h"
#include "common/GuiUtil.h"
#include "common/SystemUtil.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

class TestSystemUtil : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so the folder exists for every slot and is removed at the
    // end.
    QTemporaryDir m_appDir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_appDir.isValid());
        Arv::setAppDir(m_appDir.path());
    }

    void waitKeepsEventsFlowing()
    {
        int fired = 0;
        // Both lambdas hold a reference to the local counter, so they have to fire before this
        // slot returns.
        QTimer::singleShot(0, this, [&fired] { ++fired; });
        QTimer::singleShot(20, this, [&fired] { ++fired; }); // due before the wait ends
        QElapsedTimer clock;
        clock.start();
        WaitWithMessages(150);
        QVERIFY(clock.elapsed() >= 150);
        QCOMPARE(fired, 2);

        WaitWithMessages(0); // returns at once, still handling what is pending
        WaitWithMessages(-5);
    }

    void hostToIPv4_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("expected");
        QTest::newRow("localhost") << u"localhost"_s << u"127.0.0.1"_s;
        QTest::newRow("dotted") << u"127.0.0.1"_s << u"127.0.0.1"_s;
        // The .invalid top-level domain is reserved and does not resolve, so a failed lookup must
        // give an empty string.
        QTest::newRow("unresolvable") << u"no-such-host.invalid"_s << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    void hostToIPv4()
    {
        QFETCH(QString, host);
        QFETCH(QString, expected);
        QCOMPARE(HostToIPv4(host), expected);
    }

    void normalizeRect_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QRect>("expected");
        // QRect takes both points as inclusive corners. The rows below swap x, y or both, and the
        // result must have exactly these corners again, without being one pixel off.
        const QRect normal(QPoint(2, 5), QPoint(10, 20));
        QTest::newRow("normal") << normal << normal;
        QTest::newRow("dragged up-left") << QRect(QPoint(10, 20), QPoint(2, 5)) << normal;
        QTest::newRow("dragged left") << QRect(QPoint(10, 5), QPoint(2, 20)) << normal;
        QTest::newRow("dragged up") << QRect(QPoint(2, 20), QPoint(10, 5)) << normal;
    }

    void normalizeRect()
    {
        QFETCH(QRect, rect);
        QFETCH(QRect, expected);
        QCOMPARE(NormalizeRect(rect), expected);
    }

    void windowsColours_data()
    {
        QTest::addColumn<int>("win");
        QTest::addColumn<QColor>("color");
        QTest::newRow("red in the low byte") << 0x0000FF << QColor(255, 0, 0);
        QTest::newRow("blue in the high byte") << 0xFF0000 << QColor(0, 0, 255);
        // Windows keeps red in the low byte: 0x123456 splits into red 0x56, green 0x34 and blue
        // 0x12.
        QTest::newRow("mixed") << 0x123456 << QColor(0x56, 0x34, 0x12);
        QTest::newRow("black") << 0 << QColor(0, 0, 0);
        QTest::newRow("white") << 0xFFFFFF << QColor(255, 255, 255);
    }

    void windowsColours()
    {
        QFETCH(int, win);
        QFETCH(QColor, color);
        QCOMPARE(colorFromWin(win), color);
        QCOMPARE(winFromColor(color), win);
    }

    void windowsSpecialColours()
    {
        // The unsigned literal is too large for int, so it is cast and arrives as a negative
        // number.
        QCOMPARE(colorFromWin(int(0xFF000008u)), QColor(Qt::black));        // clWindowText
        QCOMPARE(colorFromWin(int(0xFF000005u)), QColor(Qt::white));        // clWindow
        QCOMPARE(colorFromWin(int(0xFF00000Fu)), QColor(0xF0, 0xF0, 0xF0)); // clBtnFace
        QVERIFY(!colorFromWin(0x1FFFFFFF).isValid());                       // clNone
        QVERIFY(!colorFromWin(0x20000000).isValid());                       // clDefault
        // Two numbers read as an invalid colour, but an invalid colour is written back as the
        // first of them.
        QCOMPARE(winFromColor(QColor()), 0x1FFFFFFF);
        QCOMPARE(winFromColor(QColor(1, 2, 3, 0)), 0x030201); // alpha plays no part
    }
};

QTEST_GUILESS_MAIN(TestSystemUtil)
#include "tst_systemutil.moc"
