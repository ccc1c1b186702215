/*
 * Pins down what the TDM and Db query helpers hand back in the awkward cases: no row, NULL, broken
 * SQL, quotes in typed text and a database file that cannot be used. Most callers get a plain
 * value instead of an error, so these results are what they have to rely on. The query tests each
 * work on a FreshAppFolder with a ready database. The open test sets up a bare folder itself,
 * since it needs the database to be absent or unreadable.
 */
#include "../support/FreshAppFolder.h"

#include "data/RowSet.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestTDM : public QObject
{
    Q_OBJECT

private slots:
    void getDataBySqlWithoutRowIsEmpty();
    void getFltDataBySqlSyntaxErrorIsZero();
    void getDataBySqlToItemsSkipsEmptyValuesInRowOrder();
    void typedQuoteIsBoundNotExecuted();
    void openFailsWithoutCreatingAFile_data();
    void openFailsWithoutCreatingAFile();
};

void TestTDM::getDataBySqlWithoutRowIsEmpty()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select PMSort from TRes where PubID=?"), {42}), QString());
    // The callers' idiom for counts and maxima: empty reads as "0".
    const QString max = TDM::GetDataBySQL(QStringLiteral("Select Max(PMSort) from TRes where PubID=?"), {42});
    // An aggregate over no rows still returns one row, holding NULL, and that reads as empty just
    // like the missing row above.
    QCOMPARE(max, QString());
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select count(*) from TRes where PubID=?"), {42}), QStringLiteral("0"));
}

void TestTDM::getFltDataBySqlSyntaxErrorIsZero()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    // The text is passed without its Select, so a bare formula works as well as a column with its
    // table: 7.5 * 2 = 15.
    QCOMPARE(TDM::GetFltDataBySQL(QStringLiteral("(3+4.5)*2")), 15.0);
    // Broken syntax and an unknown table both give 0, which a caller cannot tell from a computed
    // zero.
    QCOMPARE(TDM::GetFltDataBySQL(QStringLiteral("(3+*2")), 0.0);
    QCOMPARE(TDM::GetFltDataBySQL(QStringLiteral("Max(Nope) from NoSuchTable")), 0.0);
}

void TestTDM::getDataBySqlToItemsSkipsEmptyValuesInRowOrder()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    // Codes chosen so that the value order differs from the row order.
    const QStringList codes = {QStringLiteral("zeta"), QString(), QStringLiteral("alpha"), QString(),
                               QStringLiteral("mid")};
    for (const QString& c : codes)
        QVERIFY(Db::exec(QStringLiteral("Insert into TBuy (Name, Code) values ('n', ?)"), {c}));
    QVERIFY(Db::exec(QStringLiteral("Insert into TBuy (Name) values ('null code')"))); // default, not null
    QVERIFY(Db::exec(QStringLiteral("Insert into TBuy (Name, Code) values ('n', NULL)")));

    // The old entry has to disappear: the list is replaced, not appended to. Of the seven rows
    // inserted above, three have a code to offer.
    QStringList items = {QStringLiteral("stale")};
    TDM::GetDataBySQLToItems(QStringLiteral("Select Code from TBuy order by ID"), items);
    QCOMPARE(items, (QStringList{QStringLiteral("zeta"), QStringLiteral("alpha"), QStringLiteral("mid")}));

    // A failing query empties the list too, so no items of an earlier query stay behind.
    TDM::GetDataBySQLToItems(QStringLiteral("Select Code from NoSuchTable"), items);
    QVERIFY(items.isEmpty());
}

void TestTDM::typedQuoteIsBoundNotExecuted()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    QVERIFY(Db::exec(QStringLiteral("Insert into TBuy (Name) values (?)"), {QStringLiteral("O'Neil 拍卖行")}));
    QVERIFY(Db::exec(QStringLiteral("Insert into TBuy (Name) values ('Other')")));

    // The typed part sits inside the name, after the O and before the rest, so it is found only by
    // a pattern open at both ends.
    const QString typed = QStringLiteral("'Neil");
    RowSet rs;
    QString error;
    QVERIFY2(Db::load(rs, QStringLiteral("Select Name from TBuy where Name like ? escape '\\'"),
                      {Db::likeContains(typed)}, &error),
             qPrintable(error));
    QCOMPARE(rs.rowCount(), 1);
    QCOMPARE(rs.value(0, 0).toString(), QStringLiteral("O'Neil 拍卖行"));

    // A typed text shaped like an injection only ever matches itself.
    const QString hostile = QStringLiteral("x'; Delete from TBuy; --");
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select count(*) from TBuy where Name=?"), {hostile}),
             QStringLiteral("0"));
    QVERIFY(
        Db::load(rs, QStringLiteral("Select ID from TBuy where Name like ? escape '\\'"), {Db::likeContains(hostile)}));
    QCOMPARE(rs.rowCount(), 0);
    // Both rows are still there, so the Delete inside the bound text was never run as a statement.
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select count(*) from TBuy")), QStringLiteral("2"));
}

void TestTDM::openFailsWithoutCreatingAFile_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::newRow("missing") << QByteArray();
    // 30 bytes repeated 200 times make 6000 bytes, well beyond the 100-byte header that SQLite
    // looks at first.
    QTest::newRow("not a database") << QByteArray("ZYDB placeholder, not SQLite\r\n").repeated(200);
}

void TestTDM::openFailsWithoutCreatingAFile()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Arv::setAppDir(dir.path());
    // The DB folder has to exist: SQLite by default creates a missing file, and without the folder
    // the open would fail for that reason alone.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("DB")));
    const QString path = Arv::appPath(TDM::databaseRelativePath());
    if (!content.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    QString error;
    QVERIFY(!TDM::open(&error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!TDM::isOpen());

    // Listing the whole folder also catches side files, such as a journal, that a failed open
    // might leave.
    const QStringList left = QDir(dir.filePath(QStringLiteral("DB"))).entryList(QDir::Files);
    if (content.isEmpty()) {
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u',')));
    } else {
        QCOMPARE(left, QStringList{QFileInfo(path).fileName()});
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A file that is not a database stays as it was, byte for byte.
        QCOMPARE(f.readAll(), content);
    }
}

QTEST_MAIN(TestTDM)
#include "tst_tdm.moc"
