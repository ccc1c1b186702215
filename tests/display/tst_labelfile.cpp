/*
 * Pins down the text format of display labels: one label per line of tab-ended Key=value fields,
 * in GB18030 with CRLF line ends. One test saves labels, checks the raw bytes and loads them back;
 * others pass single lines to parseLabelText to fix how missing, odd or out-of-range values read.
 * The failure tests start from a list that already holds a label, because a failed load must leave
 * the caller's list alone. A missing file is different: it succeeds and empties the list.
 */
#include "common/AnsiText.h"
#include "display/LabelFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The tests share no members; each builds its own labels and, where it needs files, its own
// temporary folder, so they can run alone or in any order.
class TestLabelFile : public QObject
{
    Q_OBJECT

private slots:
    void roundTripInGb18030WithCrLf();
    void readingRules_data();
    void readingRules();
    void nonIntegerFieldFailsTheWholeFile();
    void valuesBeyondThePage_data();
    void valuesBeyondThePage();
    void missingFileIsAnEmptyTemplate();
};

namespace {

// A file that cannot be opened reads as empty, which then fails the caller's check on the line
// ending.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file is opened without text mode, so the CRLF in the data reaches the disk unchanged on
// every platform. A short write counts as failure.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

// Between them the two labels give each stored field a value other than 0 or empty, so a field
// dropped on saving or loading shows up in the comparison. A newly stored field needs a value here
// and a place in the expected line.
void TestLabelFile::roundTripInGb18030WithCrLf()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("7.TXT"));

    TDisplayText a;
    a.Left = 88;
    a.Top = 20;
    a.Right = 261;
    a.Bottom = 64;
    a.WorWarp = true;
    a.WorWarpWZCount = 12;
    a.Text = QStringLiteral("当前总价：[<总价>] 万元");
    a.FontName = QStringLiteral("宋体");
    a.FontSize = 32;
    a.FontColor = 255;
    a.FontBold = true;
    a.FontUnderline = true;
    a.UseShadow = true;
    a.ShadowColor = -16777201; // system colours are negative
    a.HAlign = true;
    // Switched on so that the test can tell a flag that is not stored from one that was merely
    // off.
    a.Selected = true;
    TDisplayText b;
    b.ID = 3;
    b.Text = QStringLiteral("[<拍卖进度表>]");
    b.FontItalic = true;
    b.LabelType = 2;
    b.FieldName = QStringLiteral("F");
    b.DataType = 1;
    b.HShowCenter = true;

    QVERIFY(saveLabelFile(path, {a, b}));

    const QByteArray bytes = readBytes(path);
    QVERIFY(bytes.endsWith("\r\n"));
    // Two labels give two line ends, and equal counts for CRLF and bare LF show that no line feed
    // stands without its carriage return.
    QCOMPARE(bytes.count("\r\n"), 2);
    QCOMPARE(bytes.count('\n'), 2);
    QVERIFY(bytes.contains(encodeGb18030(u"当前总价：[<总价>] 万元")));
    // The first line is compared byte for byte, which fixes the field order, 1 and 0 for booleans,
    // the tab after the last field, and that an empty FieldName is still written.
    const QByteArray first = bytes.left(bytes.indexOf("\r\n"));
    QCOMPARE(first,
             encodeGb18030(u"ID=0\tLeft=88\tTop=20\tRight=261\tBottom=64\tWorWarp=1\tWorWarpWZCount=12\t"
                           u"Text=当前总价：[<总价>] 万元\tFontName=宋体\tFontSize=32\tFontColor=255\tFontBold=1\t"
                           u"FontItalic=0\tFontUnderline=1\tUseShadow=1\tShadowColor=-16777201\tLabelType=0\t"
                           u"FieldName=\tDataType=0\tHShowCenter=0\tHAlign=1\t"));

    QList<TDisplayText> back;
    QString error;
    QVERIFY2(loadLabelFile(path, back, &error), qPrintable(error));
    a.Selected = false; // design state is not stored
    QCOMPARE(back.size(), 2);
    QCOMPARE(back[0], a);
    QCOMPARE(back[1], b);

    // A tab or line break typed into a text cannot split the label.
    a.Text = QStringLiteral("甲\t乙\r\n丙");
    // Saving one label over the file of two also shows that the old file is replaced and that
    // loading does not append to the list passed in.
    QVERIFY(saveLabelFile(path, {a}));
    QVERIFY(loadLabelFile(path, back, &error));
    QCOMPARE(back.size(), 1);
    // Each separator character becomes one space, so the tab gives one and the CR and LF give two.
    // The font name that follows the text is still read as its own field.
    QCOMPARE(back[0].Text, QStringLiteral("甲 乙  丙"));
    QCOMPARE(back[0].FontName, QStringLiteral("宋体"));
}

// Each row is one line without its line end, followed by the values expected from it; keys a line
// does not give are expected at their defaults.
void TestLabelFile::readingRules_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("worWarp");
    QTest::addColumn<int>("wzCount");
    QTest::addColumn<int>("wrapCount");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<bool>("bold");

    // The stored count stays 0, and wrapCount() puts 10 in its place when asked.
    QTest::newRow("wrap without characters per line")
        << QStringLiteral("Left=5\tWorWarp=1\tText=abc\tFontSize=20\tFontBold=1\t") << 5 << true << 0 << 10
        << QStringLiteral("abc") << 20 << true;
    // The missing-key default of 0 applies to the text as well, which reads as the string 0 and
    // not as empty.
    QTest::newRow("missing keys read 0") << QStringLiteral("Left=7\t") << 7 << false << 0 << 10 << QStringLiteral("0")
                                         << 0 << false;
    // Both 2 and the word true read as false without an error. The count of 4 is used as given
    // even though wrapping is off.
    QTest::newRow("boolean true only for 1") << QStringLiteral("WorWarp=2\tWorWarpWZCount=4\tFontBold=true\tText=x\t")
                                             << 0 << false << 4 << 4 << QStringLiteral("x") << 0 << false;
    // A key counts only at the start of a field, so 99 stays part of the text and the size comes
    // from the later field, 30.
    QTest::newRow("key inside a text is not a field")
        << QStringLiteral("Left=9\tText=FontSize=99\tFontSize=30\t") << 9 << false << 0 << 10
        << QStringLiteral("FontSize=99") << 30 << false;
    QTest::newRow("last field without tab")
        << QStringLiteral("Text=末尾\tFontSize=18") << 0 << false << 0 << 10 << QStringLiteral("末尾") << 18 << false;
}

void TestLabelFile::readingRules()
{
    QFETCH(QString, line);
    QList<TDisplayText> labels;
    QString error;
    // The line end is added here, so the row without a final tab shows that the line end closes
    // the last field too.
    QVERIFY2(parseLabelText(line + QStringLiteral("\r\n"), labels, &error), qPrintable(error));
    QCOMPARE(labels.size(), 1);
    const TDisplayText& t = labels[0];
    QTEST(t.Left, "left");
    QTEST(t.WorWarp, "worWarp");
    QTEST(t.WorWarpWZCount, "wzCount");
    QTEST(t.wrapCount(), "wrapCount");
    QTEST(t.Text, "text");
    QTEST(t.FontSize, "fontSize");
    QTEST(t.FontBold, "bold");
}

void TestLabelFile::nonIntegerFieldFailsTheWholeFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("3.TXT"));
    // The bad colour sits between two good lines, so a loader that kept what it had read before or
    // after the error would be caught.
    QVERIFY(writeBytes(path, encodeGb18030(u"Left=1\tText=好\t\r\nLeft=2\tFontColor=红\t\r\nLeft=3\t\r\n")));

    QList<TDisplayText> labels(1);
    labels[0].Text = QStringLiteral("kept");
    QString error;
    QVERIFY(!loadLabelFile(path, labels, &error));
    // The message has to name the key, so that whoever repairs the file can find the field.
    QVERIFY2(error.contains(QLatin1String("FontColor")), qPrintable(error));
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels[0].Text, QStringLiteral("kept"));
}

void TestLabelFile::valuesBeyondThePage_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("badKey"); // empty: the label loads

    QTest::newRow("huge font") << QStringLiteral("FontSize=30000000\t") << QStringLiteral("FontSize");
    QTest::newRow("left at the int limit") << QStringLiteral("Left=2147483647\t") << QStringLiteral("Left");
    // Left alone is acceptable here, so Right must be named. Taking the width from these two would
    // be 2147483647 + 100, more than an int holds.
    QTest::newRow("right at the int limit, left negative")
        << QStringLiteral("Left=-100\tRight=2147483647\t") << QStringLiteral("Right");
    // This is the smallest int, so it parses as a number and has to be refused by the range check.
    QTest::newRow("bottom far below") << QStringLiteral("Top=0\tBottom=-2147483648\t") << QStringLiteral("Bottom");
    QTest::newRow("negative font") << QStringLiteral("FontSize=-12\t") << QStringLiteral("FontSize");
    // Together with 512 in the last row this fixes the border from both sides: 512 loads, 513 does
    // not.
    QTest::newRow("font one past Qt's largest") << QStringLiteral("FontSize=513\t") << QStringLiteral("FontSize");
    QTest::newRow("characters per line past the editor's")
        << QStringLiteral("WorWarpWZCount=10000\t") << QStringLiteral("WorWarpWZCount");
    // What the editors can store still loads.
    QTest::newRow("edges that load") << QStringLiteral("Left=-32767\tTop=-999\tRight=32767\tBottom=9999\t"
                                                       "FontSize=512\tWorWarpWZCount=9999\tFontColor=-16777201\t")
                                     << QString();
}

// A value no page can use is a read error like any other broken label file: nothing is loaded, so the
// painter never sees it.
void TestLabelFile::valuesBeyondThePage()
{
    QFETCH(QString, fields);
    QFETCH(QString, badKey);
    QList<TDisplayText> labels(1);
    labels[0].Text = QStringLiteral("kept");
    QString error;
    const bool ok = parseLabelText(QStringLiteral("Left=1\tText=好\t\r\n") + fields + QStringLiteral("Text=x\t\r\n"),
                                   labels, &error);
    if (badKey.isEmpty()) {
        QVERIFY2(ok, qPrintable(error));
        QCOMPARE(labels.size(), 2);
        return;
    }
    QVERIFY(!ok);
    QCOMPARE(error, QStringLiteral("line 2: %1 is out of range").arg(badKey));
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels[0].Text, QStringLiteral("kept"));
}

// The two labels present beforehand must go, or a template without a file would show the labels of
// the one loaded before it.
void TestLabelFile::missingFileIsAnEmptyTemplate()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QList<TDisplayText> labels(2);
    QVERIFY(loadLabelFile(dir.filePath(QStringLiteral("99.TXT")), labels));
    QVERIFY(labels.isEmpty());
}

QTEST_MAIN(TestLabelFile)
#include "tst_labelfile.moc"
