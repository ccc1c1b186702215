/*
 * Exercises ChildBatch against a real SQLite file: edits to child rows stay in memory until they
 * are written under a parent id, and the whole table is then compared as text. The table is
 * rebuilt with four rows before each test, and most tests start from the same edits in
 * editParent7(). Writing happens while a TransactionGuard is open. Pending edits outlive both the
 * write and a rollback, and are settled by acceptChanges() or dropped by cancel().
 */
#include "common/AppPaths.h"
#include "data/TDM.h"
#include "widgets/ChildBatch.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {
bool run(const QString& sql)
{
    QSqlQuery q(Db::connection());
    return q.exec(sql);
}

// "ID|MainID|FileName|Memo" per row, in ID order: the whole table as one comparable list.
QStringList table()
{
    RowSet rs;
    Db::load(rs, QStringLiteral("SELECT ID, MainID, FileName, Memo FROM TResFJ ORDER BY ID"));
    QStringList out;
    for (const auto& row : std::as_const(rs.rows)) {
        QStringList cells;
        // NULL gets its own marker because toString() would turn it into an empty string, and the
        // two could not be told apart.
        for (const QVariant& v : row)
            cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// IDs 1 to 4 come from AUTOINCREMENT and the x from the column default. Row 4 belongs to parent 8,
// so it shows whether a write for parent 7 touches foreign rows.
const QStringList kOriginal = {QStringLiteral("1|7|a.jpg|x"), QStringLiteral("2|7|b.jpg|x"),
                               QStringLiteral("3|7|c.jpg|x"), QStringLiteral("4|8|other.jpg|x")};

// Edits of parent 7: rename a.jpg, drop b.jpg, add two files (one name with a quote).
void editParent7(ChildBatch& batch)
{
    RowSet rs;
    QVERIFY(Db::load(rs, QStringLiteral("SELECT * FROM TResFJ WHERE MainID=? ORDER BY ID"), {7}));
    batch.load(std::move(rs));
    QCOMPARE(batch.rowCount(), 3);
    QVERIFY(!batch.hasChanges());
    batch.setValue(0, QStringLiteral("FileName"), QStringLiteral("a2.jpg"));
    // Later rows move up: c.jpg becomes row 1, the two appended files become rows 2 and 3, and 3 -
    // 1 + 2 gives the count of 4 below.
    batch.remove(1);
    batch.append({{QStringLiteral("FileName"), QStringLiteral("O'Neil.jpg")}});
    const int r = batch.append();
    batch.setValue(r, QStringLiteral("FileName"), QStringLiteral("e.jpg"));
    batch.setValue(r, QStringLiteral("Memo"), QStringLiteral("主图"));
    QVERIFY(batch.hasChanges());
    QCOMPARE(batch.rowCount(), 4);
}

} // namespace

class TestChildBatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_appDir.isValid());
        Arv::setAppDir(m_appDir.path());
        // The application folder must be set before this, since appPath() places child.db in it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(TDM::kConnectionName));
        db.setDatabaseName(Arv::appPath(QStringLiteral("child.db")));
        QVERIFY(db.open());
    }

    void init()
    {
        // Dropping the table also clears its AUTOINCREMENT counter, so IDs start at 1 again in
        // each test.
        QVERIFY(run(QStringLiteral("DROP TABLE IF EXISTS TResFJ")));
        QVERIFY(run(QStringLiteral("CREATE TABLE TResFJ (ID INTEGER PRIMARY KEY AUTOINCREMENT, MainID INTEGER, "
                                   "FileName TEXT, Memo TEXT DEFAULT 'x')")));
        QVERIFY(run(QStringLiteral("INSERT INTO TResFJ (MainID, FileName) VALUES (7,'a.jpg'),(7,'b.jpg'),"
                                   "(7,'c.jpg'),(8,'other.jpg')")));
        QCOMPARE(table(), kOriginal);
    }

    void cleanupTestCase()
    {
        // The handle is a temporary that dies with this statement, so it no longer holds the
        // connection when removeDatabase() runs.
        QSqlDatabase::database(QLatin1String(TDM::kConnectionName)).close();
        QSqlDatabase::removeDatabase(QLatin1String(TDM::kConnectionName));
    }

    void writesPendingRowsWithParentId()
    {
        ChildBatch batch;
        editParent7(batch);
        {
            TransactionGuard guard;
            QString error;
            QVERIFY2(batch.write(QStringLiteral("TResFJ"), QStringLiteral("MainID"), 7, &error), qPrintable(error));
            QVERIFY(guard.commit());
        }
        // ID 2 is deleted and the new rows take 5 and 6. O'Neil.jpg has the default x, which shows
        // that a column never set is left out of the insert instead of being written as NULL.
        QCOMPARE(table(), (QStringList{QStringLiteral("1|7|a2.jpg|x"), QStringLiteral("3|7|c.jpg|x"),
                                       QStringLiteral("4|8|other.jpg|x"), QStringLiteral("5|7|O'Neil.jpg|x"),
                                       QStringLiteral("6|7|e.jpg|主图")}));
        batch.acceptChanges();
        QVERIFY(!batch.hasChanges());
        // The batch's own rows now carry the generated key and the parent id, so no reload is
        // needed to get them.
        QCOMPARE(batch.value(2, QStringLiteral("ID")).toLongLong(), 5);
        QCOMPARE(batch.value(3, QStringLiteral("MainID")).toLongLong(), 7);
    }

    void rollbackLeavesNothingAndAllowsRetry()
    {
        ChildBatch batch;
        editParent7(batch);
        {
            TransactionGuard guard;
            QVERIFY(batch.write(QStringLiteral("TResFJ"), QStringLiteral("MainID"), 7));
            // no commit: the parent's save failed after the children were written
        }
        QCOMPARE(table(), kOriginal);
        QVERIFY(batch.hasChanges());

        TransactionGuard guard;
        // The same batch must write its deletion, rename and inserts again in full: 4 - 1 + 2 rows
        // make 5.
        QVERIFY(batch.write(QStringLiteral("TResFJ"), QStringLiteral("MainID"), 7));
        QVERIFY(guard.commit());
        QCOMPARE(table().size(), 5);
        QVERIFY(table().contains(QStringLiteral("1|7|a2.jpg|x")));
    }

    void newParentGetsItsFreshId()
    {
        // A new parent has no rows yet; the batch learns its columns from what is set.
        ChildBatch batch;
        batch.append({{QStringLiteral("FileName"), QStringLiteral("n.jpg")}});
        TransactionGuard guard;
        QVERIFY(batch.write(QStringLiteral("TResFJ"), QStringLiteral("MainID"), 42));
        QVERIFY(guard.commit());
        QCOMPARE(table().last(), QStringLiteral("5|42|n.jpg|x"));
    }

    void failureReportsErrorAndTransactionUndoesEarlierSteps()
    {
        ChildBatch batch;
        editParent7(batch);
        // Row 2 is the appended O'Neil.jpg. The unknown column is accepted here and only makes
        // write() fail.
        batch.setValue(2, QStringLiteral("NoSuchColumn"), 1);
        QString error;
        {
            TransactionGuard guard;
            QVERIFY(!batch.write(QStringLiteral("TResFJ"), QStringLiteral("MainID"), 7, &error));
        }
        QVERIFY(!error.isEmpty());
        QCOMPARE(table(), kOriginal);

        // Names are spliced into the statement, so anything but an identifier is refused up front.
        ChildBatch bad;
        bad.append({{QStringLiteral("FileName"), QStringLiteral("x")}});
        // No TransactionGuard is open here, so the refusal itself has to leave the table
        // unchanged.
        QVERIFY(!bad.write(QStringLiteral("TResFJ; DROP TABLE TResFJ"), QStringLiteral("MainID"), 7, &error));
        QCOMPARE(table(), kOriginal);
    }

    void cancelRestoresLoadedRows()
    {
        ChildBatch batch;
        editParent7(batch);
        batch.cancel();
        QVERIFY(!batch.hasChanges());
        QCOMPARE(batch.rowCount(), 3);
        QCOMPARE(batch.value(0, QStringLiteral("FileName")).toString(), QStringLiteral("a.jpg"));
        QCOMPARE(batch.rows().rowCount(), 3);
    }

private:
    QTemporaryDir m_appDir;
};

QTEST_GUILESS_MAIN(TestChildBatch)
#include "tst_childbatch.moc"
