// Database scripts of an update: "GO" batches, and every statement of a batch run on SQLite.
#include "../support/FreshAppFolder.h"
#include "common/AnsiText.h"
#include "data/RowSet.h"
#include "update/SqlScript.h"

#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

// The table-driven test checks the splitting alone, without a database. The other two run script
// files through ExeASQLFile on a fresh database.
class TestSqlScript : public QObject
{
    Q_OBJECT
private slots:
    void batches_data();
    void batches();
    void runsEveryStatementOfEveryBatch();
    void stopsAtTheFirstFailure();
};

// The rows fix these rules: a line that is just GO, in any case and with blanks around it, ends a
// batch; every line kept gets CRLF; a batch with nothing but blank lines is dropped.
void TestSqlScript::batches_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("batches");
    QTest::newRow("A GO B: two commands")
        << QStringList{u"A"_s, u"GO"_s, u"B"_s} << QStringList{u"A\r\n"_s, u"B\r\n"_s};
    QTest::newRow("no GO: one command") << QStringList{u"A"_s, u"B"_s} << QStringList{u"A\r\nB\r\n"_s};
    QTest::newRow("closing GO sends no empty command") << QStringList{u"A"_s, u"GO"_s} << QStringList{u"A\r\n"_s};
    QTest::newRow("GO in any case, blanks around")
        << QStringList{u"A"_s, u"  go\t"_s, u"B"_s, u" Go "_s} << QStringList{u"A\r\n"_s, u"B\r\n"_s};
    QTest::newRow("two GO in a row") << QStringList{u"A"_s, u"GO"_s, u"GO"_s, u"B"_s}
                                     << QStringList{u"A\r\n"_s, u"B\r\n"_s};
    // GO counts only when it is the whole trimmed line, so a label, a semicolon or a comment mark
    // beside it keeps the line in the batch.
    QTest::newRow("GO inside a word is text")
        << QStringList{u"GOTO"_s, u"GO;"_s, u"-- GO"_s} << QStringList{u"GOTO\r\nGO;\r\n-- GO\r\n"_s};
    // Blank lines stay when their batch also holds text, as around A here. The two after GO stand
    // alone and yield no batch.
    QTest::newRow("blank lines between batches")
        << QStringList{u""_s, u"A"_s, u""_s, u"GO"_s, u""_s, u"  "_s} << QStringList{u"\r\nA\r\n\r\n"_s};
    QTest::newRow("only GO") << QStringList{u"GO"_s} << QStringList{};
    QTest::newRow("empty script") << QStringList{} << QStringList{};
}

void TestSqlScript::batches()
{
    QFETCH(QStringList, lines);
    QTEST(SplitGoBatches(lines), "batches");
}

void TestSqlScript::runsEveryStatementOfEveryBatch()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    const QString script = app.dir.filePath(QStringLiteral("a.sql"));
    // One batch of three statements (SQLite through QtSql alone would run only the first), then a
    // second batch; GB18030 text.
    QVERIFY(writeAnsiTextFile(script, QStringLiteral("CREATE TABLE TUpd(ID INTEGER PRIMARY KEY, Name TEXT);\n"
                                                     "INSERT INTO TUpd(Name) VALUES('甲');\n"
                                                     "INSERT INTO TUpd(Name) VALUES('乙; GO')\n"
                                                     "go\n"
                                                     "UPDATE TUpd SET Name = Name || '!' WHERE ID = 1\n"
                                                     "GO\n")));
    // The literal '乙; GO' holds both a semicolon and the word GO, and neither may split the
    // statement. Its INSERT also has no closing semicolon, so the end of the batch must end it.
    QString error;
    QVERIFY2(ExeASQLFile(script, Db::connection(), &error), qPrintable(error));
    RowSet rs;
    QVERIFY(Db::load(rs, QStringLiteral("SELECT Name FROM TUpd ORDER BY ID")));
    // Two rows prove that both INSERTs of the first batch ran. The "!" on row 1 proves that the
    // second batch ran after them, as ID 1 goes to the first row inserted.
    QCOMPARE(rs.rowCount(), 2);
    QCOMPARE(rs.value(0, 0).toString(), QStringLiteral("甲!"));
    QCOMPARE(rs.value(1, 0).toString(), QStringLiteral("乙; GO"));
}

void TestSqlScript::stopsAtTheFirstFailure()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    const QString script = app.dir.filePath(QStringLiteral("b.sql"));
    // Three batches: the first succeeds, the second names a table that does not exist, and the
    // third would succeed if it were reached.
    QVERIFY(writeAnsiTextFile(script, QStringLiteral("CREATE TABLE TOne(x);\nGO\nINSERT INTO TNowhere VALUES(1);\n"
                                                     "GO\nCREATE TABLE TThree(x);\n")));
    QString error;
    {
        // Nothing commits the guard, so leaving this block rolls back. The block has to end before
        // the tables are counted, or TOne would still be visible on this connection.
        TransactionGuard tx;
        QVERIFY(!ExeASQLFile(script, Db::connection(), &error));
    }
    // The message must name the missing table, so that the cause of a failed script can be found.
    QVERIFY2(error.contains(QStringLiteral("TNowhere")), qPrintable(error));
    // The caller's transaction takes back the first batch; the third never ran.
    QSqlQuery q(Db::connection());
    // One count covers both claims: TOne would add 1 if the rollback failed, TThree if the script
    // had gone on. SQLite undoes CREATE TABLE with the transaction like any other change.
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN ('TOne','TThree')")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0);

    // A script that cannot be read is a failure, not an empty script that succeeds.
    QVERIFY(!ExeASQLFile(app.dir.filePath(QStringLiteral("missing.sql")), Db::connection(), &error));
}

QTEST_GUILESS_MAIN(TestSqlScript)
#include "tst_sqlscript.moc"
