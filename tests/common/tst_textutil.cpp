/*
 * Pins the exact results of the text helpers: password scrambling, hex conversion, list search,
 * counting and the initials of Chinese characters. Most slots read their cases from a _data slot,
 * while the fixed scrambling table and the hex rules are checked with literals. The initials are
 * tested twice, once with readable text and once by numeric GBK code, because the plain and the
 * upper-case variant draw their borders differently.
 */
#include "common/AnsiText.h"
#include "common/AppPaths.h"
#include "common/Pinyin.h"
#include "common/TextUtil.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestTextUtil : public QObject
{
    Q_OBJECT

private:
    // Outlives all slots, since the application folder set in initTestCase keeps pointing here.
    QTemporaryDir m_appDir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_appDir.isValid());
        Arv::setAppDir(m_appDir.path());
    }

    void scrambleRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("one") << u"A"_s;
        QTest::newRow("odd") << u"ABC"_s;
        QTest::newRow("whole alphabet") << u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"_s;
        QTest::newRow("mixed") << u"Passw0rd!"_s;
        QTest::newRow("chinese") << u"密码Z9"_s;
        // Each emoji and the last character take two UTF-16 units, so single-unit letters stand
        // between pairs that have to stay whole.
        QTest::newRow("surrogate pairs") << u"😀A😀xy𠀀"_s;
    }

    void scrambleRoundTrip()
    {
        QFETCH(QString, text);
        const QString scrambled = ScrambleText(text);
        // Unscrambling must undo scrambling for odd lengths, empty text and characters outside the
        // alphabet alike.
        QCOMPARE(UnscrambleText(scrambled), text);
        QVERIFY(scrambled.isValidUtf16()); // a split surrogate pair would not survive UTF-8 storage
    }

    void scrambleIsFixedAndOneToOne()
    {
        // Stored passwords are read back with this exact table.
        QCOMPARE(ScrambleText(u"ABC123"_s), u"3MFQZ6"_s);
        // The two lower-case letters come out unchanged but in swapped places, so the result
        // depends on position as well as on the table.
        QCOMPARE(ScrambleText(u"ab"_s), u"ba"_s);
        // Scrambling one character at a time leaves no room for a change of place, so only the
        // table shows. If every image lies in the alphabet and all images differ, the table is a
        // permutation and can be reversed.
        const QString alphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"_s;
        QSet<QChar> images;
        for (QChar c : alphabet) {
            const QString image = ScrambleText(QString(c));
            QCOMPARE(image.size(), 1);
            QVERIFY(alphabet.contains(image[0]));
            images.insert(image[0]);
        }
        QCOMPARE(images.size(), alphabet.size());
    }

    void hex()
    {
        // The length is given because the first byte is zero; without it the constructor would
        // stop there and yield an empty array.
        const QByteArray bytes("\x00\x0f\xab\xff", 4);
        QCOMPARE(BytesToHex(bytes), u"000FABFF"_s);
        QCOMPARE(HexToBytes(u"000fABff"_s), bytes);
        // Digits are taken in pairs and a last odd one is dropped: ABC gives the single byte AB,
        // and A alone gives nothing.
        QCOMPARE(HexToBytes(u"ABC"_s), QByteArray("\xAB"));
        QCOMPARE(HexToBytes(u"A"_s), QByteArray());
        QCOMPARE(HexToBytes(u"zz"_s), QByteArray());
        QCOMPARE(BytesToHex(QByteArray()), QString());
        // Each of these characters takes two bytes in GB18030, C5C4 and C2F4, so the hex text has
        // eight digits.
        const QByteArray gbk = encodeGb18030(u"拍卖"_s);
        QCOMPARE(BytesToHex(gbk), u"C5C4C2F4"_s);
        QCOMPARE(HexToBytes(BytesToHex(gbk)), gbk);
    }

    void indexOfText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("prefix");
        QTest::addColumn<int>("expected");
        QTest::newRow("equal") << u"apricot"_s << false << 2;
        // Without the prefix flag the whole item has to match, so "ap" is not found although two
        // items begin with it.
        QTest::newRow("equal needs the whole item") << u"ap"_s << false << -1;
        // Both "apple" and "apricot" begin with "ap"; the lower index wins.
        QTest::newRow("first prefix match") << u"ap"_s << true << 0;
        QTest::newRow("case matters") << u"Apple"_s << false << -1;
        QTest::newRow("no prefix match") << u"x"_s << true << -1;
    }

    void indexOfText()
    {
        QFETCH(QString, text);
        QFETCH(bool, prefix);
        QFETCH(int, expected);
        const QStringList list{u"apple"_s, u"banana"_s, u"apricot"_s};
        QCOMPARE(IndexOfText(list, text, prefix), expected);
        // An empty list gives -1 whatever is sought.
        QCOMPARE(IndexOfText(QStringList(), text, prefix), -1);
    }

    void countOccurrences_data()
    {
        QTest::addColumn<QString>("sought");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("non-overlapping") << u"aa"_s << u"aaaa"_s << 2;
        // The search resumes after a match: in "aaa" the first match takes places 0 and 1, and the
        // one letter left cannot match again.
        QTest::newRow("leftmost first") << u"aa"_s << u"aaa"_s << 1;
        QTest::newRow("apart") << u"ab"_s << u"xabyab"_s << 2;
        QTest::newRow("chinese") << u"拍卖"_s << u"拍卖会拍卖"_s << 2;
        QTest::newRow("none") << u"q"_s << u"abc"_s << 0;
        // Empty text would match at every place, so it counts as 0.
        QTest::newRow("empty sought") << QString() << u"abc"_s << 0;
    }

    void countOccurrences()
    {
        QFETCH(QString, sought);
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(CountOccurrences(sought, text), expected);
    }

    void hanziInitials_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("initials");
        QTest::addColumn<QString>("initialsUpper");
        QTest::newRow("name") << u"张三"_s << u"ZS"_s << u"ZS"_s;
        QTest::newRow("mixed keeps ASCII") << u"ab张三12-X"_s << u"abZS12-X"_s << u"ABZS12-X"_s;
        QTest::newRow("company") << u"拍卖行"_s << u"PMX"_s << u"PMX"_s;
        // The code of this comma lies below the first hanzi range. The plain variant answers with
        // a blank, the upper-case one still gives A.
        QTest::newRow("full-width punctuation") << u"，"_s << u" "_s << u"A"_s;
        // Its code lies above the last range, where the plain variant again gives a blank and the
        // other stays at Z.
        QTest::newRow("level-2 hanzi") << u"亍"_s << u" "_s << u"Z"_s;
        // The character is a surrogate pair in the QString and four bytes in GB18030, yet it
        // yields one blank, not two.
        QTest::newRow("four-byte character") << u"𠀀a"_s << u" a"_s << u" A"_s;
        // This is a single UTF-16 unit, so it is the four-byte encoding and not a surrogate pair
        // that leads to the blank.
        QTest::newRow("hangul is four bytes") << u"한"_s << u" "_s << u" "_s;
    }

    void hanziInitials()
    {
        QFETCH(QString, text);
        QFETCH(QString, initials);
        QFETCH(QString, initialsUpper);
        QCOMPARE(HanziInitials(text), initials);
        QCOMPARE(HanziInitialsUpper(text), initialsUpper);
    }

    // The two tables by GBK code, at the edges where they differ.
    void hanziInitialsByCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("initialUpper");
        QTest::newRow("45216") << 45216 << u" "_s << u"A"_s;
        QTest::newRow("45217") << 45217 << u"A"_s << u"A"_s;
        QTest::newRow("45253") << 45253 << u"B"_s << u"B"_s;
        QTest::newRow("49061") << 49061 << u"J"_s << u"J"_s;
        // From here the variants disagree: the plain one starts K at 49062, the upper-case one
        // only at 49064.
        QTest::newRow("49062") << 49062 << u"K"_s << u"J"_s;
        QTest::newRow("49063") << 49063 << u"K"_s << u"J"_s;
        QTest::newRow("49064") << 49064 << u"K"_s << u"K"_s;
        QTest::newRow("50614") << 50614 << u"O"_s << u"O"_s;
        QTest::newRow("53640") << 53640 << u"X"_s << u"X"_s;
        // The same happens between X and Y: codes 53641 and 53688 are Y in the plain variant but
        // still X in the other, which changes at 53689.
        QTest::newRow("53641") << 53641 << u"Y"_s << u"X"_s;
        QTest::newRow("53688") << 53688 << u"Y"_s << u"X"_s;
        QTest::newRow("53689") << 53689 << u"Y"_s << u"Y"_s;
        QTest::newRow("55289") << 55289 << u"Z"_s << u"Z"_s;
        QTest::newRow("55290") << 55290 << u" "_s << u"Z"_s;
    }

    void hanziInitialsByCode()
    {
        QFETCH(int, code);
        QFETCH(QString, initial);
        QFETCH(QString, initialUpper);
        QByteArray bytes;
        // The high byte goes first, as in the encoding: 45217 is 0xB0A1 and becomes B0 A1.
        bytes.append(char(code >> 8)).append(char(code & 0xFF));
        const QString character = decodeGb18030(bytes);
        // Makes sure the code stands for one character that encodes back to the same bytes;
        // otherwise the initials would be tested for another code.
        QCOMPARE(character.size(), 1);
        QCOMPARE(encodeGb18030(character), bytes);
        QCOMPARE(HanziInitials(character), initial);
        QCOMPARE(HanziInitialsUpper(character), initialUpper);
    }
};

QTEST_GUILESS_MAIN(TestTextUtil)
#include "tst_textutil.moc"
