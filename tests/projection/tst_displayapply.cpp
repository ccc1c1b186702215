/*
 * Feeds label texts and parameter lines to the projection module's free functions and compares
 * what comes back. A parameter line reads [<name>]=value, and a label takes the value by swapping
 * it for the placeholder of the same spelling. init and cleanup run around each data row, so a
 * row's database changes and files belong to its own FreshAppFolder. The private helpers turn
 * plain strings into TDisplayText and back, which lets expectations be written as string lists.
 * Times are passed in as arguments, so no result depends on the wall clock.
 */
#include "../support/FreshAppFolder.h"
#include "data/RowSet.h"
#include "display/HandOffFiles.h"
#include "projection/DisplayApply.h"

#include <QFile>
#include <QTest>

#include <memory>

// Filling a template's labels from a display update, the lot's indicators and the calculated
// parameters; the countdown and clock texts; the one-line hand-off files.
class TestDisplayApply : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void parameters_data();
    void parameters();
    void mainMap();
    void lotIndicators_data();
    void lotIndicators();
    void calculated_data();
    void calculated();
    void countdown_data();
    void countdown();
    void clock();
    void handOffLine_data();
    void handOffLine();

private:
    // QVERIFY2 returns from this helper only: a failing statement is recorded as a failure, but
    // the calling test runs on.
    static void exec(const QString& sql, const SqlParams& params = {})
    {
        QString error;
        QVERIFY2(Db::exec(sql, params, &error), qPrintable(error));
    }
    // Only Text is set; the other fields keep the defaults of TDisplayText, as the functions
    // tested here are judged by text alone.
    static QList<TDisplayText> labels(const QStringList& texts)
    {
        QList<TDisplayText> out;
        for (const QString& t : texts) {
            TDisplayText l;
            l.Text = t;
            out.append(l);
        }
        return out;
    }
    static QStringList texts(const QList<TDisplayText>& labels)
    {
        QStringList out;
        for (const TDisplayText& l : labels)
            out << l.Text;
        return out;
    }

    // Held by pointer so that init can build the folder and cleanup can destroy it again for each
    // data row.
    std::unique_ptr<FreshAppFolder> m_app;
};

void TestDisplayApply::init()
{
    m_app = std::make_unique<FreshAppFolder>();
    // When a check in init fails, Qt Test does not run the test function, so no test works without
    // its folder.
    QVERIFY(m_app->ok);
}

void TestDisplayApply::cleanup()
{
    m_app.reset();
}

void TestDisplayApply::parameters_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("after");

    // One line uses up one place: 18 gives "18号 [<号牌>]", and only a second line with the same key,
    // 19, reaches the place that is left.
    const QString twice = QStringLiteral("[<号牌>]号 [<号牌>]");
    QTest::newRow("key once fills the first place only")
        << QStringList{twice} << QStringList{QStringLiteral("[<号牌>]=18")}
        << QStringList{QStringLiteral("18号 [<号牌>]")};
    QTest::newRow("repeated key fills the next place")
        << QStringList{twice} << QStringList{QStringLiteral("[<号牌>]=18"), QStringLiteral("[<号牌>]=19")}
        << QStringList{QStringLiteral("18号 19")};
    // The limit of one place counts per label, not per line: 7 lands in both labels, while the
    // place after B stays open.
    QTest::newRow("every label gets its first place")
        << QStringList{QStringLiteral("[<号牌>]"), QStringLiteral("A[<号牌>]B[<号牌>]")}
        << QStringList{QStringLiteral("[<号牌>]=7")} << QStringList{QStringLiteral("7"), QStringLiteral("A7B[<号牌>]")};
    // Three lines that must change nothing. The last one names the label's own placeholder, so it
    // shows that a missing '=' is not taken for an empty value.
    QTest::newRow("unknown key, no key, no '='")
        << QStringList{QStringLiteral("价[<单价>]")}
        << QStringList{QStringLiteral("[<无此项>]=x"), QStringLiteral("=y"), QStringLiteral("[<单价>]")}
        << QStringList{QStringLiteral("价[<单价>]")};
    QTest::newRow("value split at the first '='")
        << QStringList{QStringLiteral("[<公告标题>]")} << QStringList{QStringLiteral("[<公告标题>]=a=b")}
        << QStringList{QStringLiteral("a=b")};
    // The label does hold this placeholder, yet applyParameters passes it over; the path is read
    // through mainMapValue instead.
    QTest::newRow("picture path is not a text value")
        << QStringList{QStringLiteral("[<MainMapFile>]")} << QStringList{QStringLiteral("[<MainMapFile>]=/p.jpg")}
        << QStringList{QStringLiteral("[<MainMapFile>]")};
    // The filled text contains the key again. Filling until no placeholder is left would never end
    // here, as each round would add another x.
    QTest::newRow("a value holding its own key is not filled again")
        << QStringList{QStringLiteral("[<a>]")} << QStringList{QStringLiteral("[<a>]=[<a>]x")}
        << QStringList{QStringLiteral("[<a>]x")};
}

void TestDisplayApply::parameters()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, lines);
    QList<TDisplayText> l = labels(before);
    // The labels are changed in place; QTEST then compares them with the "after" column of the
    // current data row.
    applyParameters(l, lines);
    QTEST(texts(l), "after");
}

void TestDisplayApply::mainMap()
{
    // Starts as true so that the call has to write false itself.
    bool found = true;
    QCOMPARE(mainMapValue({QStringLiteral("[<号牌>]=1")}, &found), QString());
    QVERIFY(!found);
    // The first line of the key wins even when its value is empty. QCOMPARE treats a null and an
    // empty string as equal, so only the flag tells "no line" from "empty path".
    const QStringList lines{QStringLiteral("[<MainMapFile>]="), QStringLiteral("[<MainMapFile>]=/b.jpg")};
    QCOMPARE(mainMapValue(lines, &found), QString());
    QVERIFY(found); // an empty path still counts: it hides the picture area
}

void TestDisplayApply::lotIndicators_data()
{
    QTest::addColumn<int>("moneyUnit");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("startText");
    QTest::addColumn<QString>("stepText");

    // With unit 1 the stored amounts are multiplied by 10,000: 0.35 becomes 3500.00元 and 0.05
    // becomes 500元. With unit 0 they keep their size, 12.5 showing as 12.5000万元. The start price
    // has a set number of decimals, the step drops those it does not need.
    QTest::newRow("yuan lot") << 1 << 0.35 << 0.05 << QStringLiteral("3500.00元") << QStringLiteral("500元");
    QTest::newRow("10,000-yuan lot") << 0 << 12.5 << 1.0 << QStringLiteral("12.5000万元") << QStringLiteral("1万元");
}

// Lot 10 carries two indicators; a price the display update already filled is not touched.
void TestDisplayApply::lotIndicators()
{
    QFETCH(int, moneyUnit);
    QFETCH(double, start);
    QFETCH(double, step);
    exec(
        QStringLiteral("Insert into TRes (ID, PubID, ResCode, MoneyUnit, MoneyStart, MoneyStep) values (10, 1, 'A', ?, "
                       "?, ?)"),
        {moneyUnit, start, step});
    // Lot 11 has an indicator of the same name, so a query that forgot the lot would let 9亩 into
    // the result.
    exec(QStringLiteral("Insert into TResPara (ResID, ParaName, ParaValue, Unit) values (10, '面积', '120.5', '㎡'), "
                        "(10, '用途', '住宅', ''), (11, '面积', '9', '亩')"));

    QList<TDisplayText> l = labels({QStringLiteral("面积[<面积>] 用途[<用途>]"), QStringLiteral("起[<起始价>]"),
                                    QStringLiteral("幅[<增价幅度>]/[<增价幅度>]"), QStringLiteral("[<其他>]")});
    // Begins with one line, to show that the call appends and keeps what is there.
    QStringList paraList{QStringLiteral("[<号牌>]=3")};
    applyLotIndicators(l, paraList, 10);
    QFETCH(QString, startText);
    QFETCH(QString, stepText);
    // Labels get the value with its unit, 120.5㎡, while the parameter list gets the bare 120.5,
    // which a formula can read as a number. Both places of the step are filled, unlike with
    // applyParameters.
    QCOMPARE(texts(l), (QStringList{QStringLiteral("面积120.5㎡ 用途住宅"), QStringLiteral("起") + startText,
                                    QStringLiteral("幅") + stepText + u'/' + stepText, QStringLiteral("[<其他>]")}));
    QCOMPARE(paraList, (QStringList{QStringLiteral("[<号牌>]=3"), QStringLiteral("[<面积>]=120.5"),
                                    QStringLiteral("[<用途>]=住宅")}));

    // The bidding update's own price stays; an unknown lot and a broken table change nothing.
    l = labels({QStringLiteral("[<起始价>]")});
    // The order matters: this call uses up the placeholder, so the lot's start price finds no
    // place left.
    applyParameters(l, {QStringLiteral("[<起始价>]=100")});
    // Takes the lines appended by the next call, so that paraList keeps its three for the size
    // check at the end.
    QStringList scratch;
    applyLotIndicators(l, scratch, 10);
    QCOMPARE(l.first().Text, QStringLiteral("100"));
    l = labels({QStringLiteral("[<起始价>]")});
    // Lot 999 has no rows; after the drop the same call meets a query that fails. Neither may
    // touch the label or the list.
    applyLotIndicators(l, paraList, 999);
    exec(QStringLiteral("Drop table TResPara"));
    applyLotIndicators(l, paraList, 999);
    QCOMPARE(l.first().Text, QStringLiteral("[<起始价>]"));
    QCOMPARE(paraList.size(), 3);
}

void TestDisplayApply::calculated_data()
{
    QTest::addColumn<QString>("calcStr");
    QTest::addColumn<int>("propertyType");
    QTest::addColumn<QString>("formatStr");
    QTest::addColumn<QStringList>("paraList");
    QTest::addColumn<QString>("shown");

    const QString formula = QStringLiteral("[<单价>]*[<数量>]");
    // 2.5 * 4 = 10, which the format 0.00 turns into 10.00; 元 comes from the Unit column, 总 from
    // the label.
    QTest::newRow("filled, number format")
        << formula << 1 << QStringLiteral("0.00")
        << QStringList{QStringLiteral("[<单价>]=2.5"), QStringLiteral("[<数量>]=4")} << QStringLiteral("总10.00元");
    // 3 * 2 = 6; taking the later line would give 300.
    QTest::newRow("first line of a key wins")
        << formula << 1 << QStringLiteral("0")
        << QStringList{QStringLiteral("[<单价>]=3"), QStringLiteral("[<数量>]=2"), QStringLiteral("[<数量>]=100")}
        << QStringLiteral("总6元");
    QTest::newRow("blank value reads 0") << QStringLiteral("[<单价>]+[<数量>]") << 1 << QStringLiteral("0.0")
                                         << QStringList{QStringLiteral("[<单价>]=  "), QStringLiteral("[<数量>]=5")}
                                         << QStringLiteral("总5.0元");
    // abc and the missing 面积 both count as 0, so 0 + 1 + 0 = 1.
    QTest::newRow("text and absent keys read 0")
        << QStringLiteral("[<单价>]+1+[<面积>]") << 1 << QStringLiteral("0")
        << QStringList{QStringLiteral("[<单价>]=abc")} << QStringLiteral("总1元");
    // The formula becomes 2*( and cannot be worked out, but the placeholder is still replaced, by
    // a formatted zero.
    QTest::newRow("not a formula gives 0") << QStringLiteral("[<单价>]*(") << 1 << QStringLiteral("0.00")
                                           << QStringList{QStringLiteral("[<单价>]=2")} << QStringLiteral("总0.00元");
    // With property type 0 the format is ignored: 1.25 * 2 shows as 2.5, not 2.50.
    QTest::newRow("text kind is not formatted")
        << formula << 0 << QStringLiteral("0.00")
        << QStringList{QStringLiteral("[<单价>]=1.25"), QStringLiteral("[<数量>]=2")} << QStringLiteral("总2.5元");
}

void TestDisplayApply::calculated()
{
    QFETCH(QString, calcStr);
    QFETCH(int, propertyType);
    QFETCH(QString, formatStr);
    QFETCH(QStringList, paraList);
    // The row under test stands beside a nameless one and one named 不用, whose name is the
    // beginning of 不用的 in the second label.
    exec(QStringLiteral("Insert into TCalcField (PropertyName, PropertyType, FormatStr, Unit, CalcStr) values "
                        "('合计价', ?, ?, '元', ?), ('', 1, '0', 'x', '1'), ('不用', 1, '0', '', '1')"),
         {propertyType, formatStr, calcStr});
    QList<TDisplayText> l = labels({QStringLiteral("总[<合计价>]"), QStringLiteral("[<不用的>]")});
    applyCalculatedParameters(l, paraList);
    QTEST(l.first().Text, "shown");
    // A parameter whose name is only part of another placeholder has nothing of its own to fill.
    QCOMPARE(l.last().Text, QStringLiteral("[<不用的>]"));
}

void TestDisplayApply::countdown_data()
{
    QTest::addColumn<QDateTime>("target");
    QTest::addColumn<QString>("text");

    // Must be the same moment as the one countdown() passes in, because the targets are offsets
    // from it.
    const QDateTime now(QDate(2024, 5, 1), QTime(10, 0, 0));
    QTest::newRow("past") << now.addSecs(-5) << QStringLiteral("距结束 00小时00分00秒");
    QTest::newRow("now") << now << QStringLiteral("距结束 00小时00分00秒");
    // 3723 = 3600 + 2 * 60 + 3. Hours do not wrap at 24, so the next row shows 30 of them.
    QTest::newRow("h m s") << now.addSecs(3723) << QStringLiteral("距结束 01小时02分03秒");
    QTest::newRow("beyond a day") << now.addSecs(30 * 3600 + 59) << QStringLiteral("距结束 30小时00分59秒");
    QTest::newRow("no target") << QDateTime() << QStringLiteral("距结束 00小时00分00秒");
}

void TestDisplayApply::countdown()
{
    QFETCH(QDateTime, target);
    QTEST(countdownText(QStringLiteral("距结束"), target, QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0))), "text");
}

void TestDisplayApply::clock()
{
    QCOMPARE(clockText(QDateTime(QDate(2024, 5, 1), QTime(9, 5, 7))), QStringLiteral("当前时间 09时05分07秒"));
}

void TestDisplayApply::handOffLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QString>("value");

    // The line end marks the line as complete and is not part of the value; the blank inside the
    // name is kept.
    QTest::newRow("complete") << QByteArray("pic 1.jpg\r\n") << true << QStringLiteral("pic 1.jpg");
    QTest::newRow("GB18030") << QByteArray("\xCD\xBC.jpg\r\n") << true << QStringLiteral("图.jpg");
    QTest::newRow("half written") << QByteArray("pic 1.j") << false << QString();
    QTest::newRow("empty") << QByteArray() << false << QString();
}

// Readers of FJID.txt / FJDocID.txt / PMCG.txt leave a file alone until it is whole.
void TestDisplayApply::handOffLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, complete);
    QFETCH(QString, value);
    // Writing goes by the constant and reading by the literal name, so the test also ties the two
    // to the same file.
    const QString path = Arv::appPath(QStringLiteral("DisplayWork/FJID.txt"));
    QVERIFY(writeHandOffLine(QString::fromLatin1(kAttachmentPictureFile), QStringLiteral("图 1.jpg")));
    QString read;
    QVERIFY(readHandOffLine(path, read));
    QCOMPARE(read, QStringLiteral("图 1.jpg"));

    QFile f(path);
    // Raw bytes replace the line just written, since writeHandOffLine cannot be told to leave a
    // line half done.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    // A marker value: a failed read must leave the caller's string as it was.
    read = QStringLiteral("untouched");
    QCOMPARE(readHandOffLine(path, read), complete);
    QCOMPARE(read, complete ? value : QStringLiteral("untouched"));
    QVERIFY(QFile::exists(path)); // reading never removes
    QVERIFY(!readHandOffLine(Arv::appPath(QStringLiteral("DisplayWork/none.txt")), read));
}

// No widget is created here, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestDisplayApply)
#include "tst_displayapply.moc"
