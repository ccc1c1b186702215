/*
 * Checks the indicator data functions and the row rules against a real database, without any
 * window. Before a test runs, init builds a new application folder and saves one category of type
 * 0, whose id the tests use as their starting point; cleanup takes the folder away again.
 * Definitions are saved under a category, loaded as a RowSet and turned into IndicatorRow values
 * by applyTemplate. The tests for formulas, the required check and the editor choice skip the
 * database and build such rows by hand. Where stored data matters, the result is read back through
 * the load functions or plain SQL.
 */
#include "../support/FreshAppFolder.h"

#include "indicators/IndicatorData.h"
#include "indicators/IndicatorRules.h"

#include <QTest>

#include <memory>

namespace {

// Saving fills in the id of the object passed, so it can be returned from here. A failed save
// gives -1, which init tells from a real id with its check for a value above 0.
qint64 addCategory(int lotType, const QString& title)
{
    Indicator::Category c;
    c.useForType = lotType;
    c.title = title;
    return Indicator::saveCategory(c) ? c.id : -1;
}

// Fields that are not parameters keep the defaults of Definition. The noNull check in
// newDefinitionsGoToTheEnd relies on this: it expects -1, the state in which nobody has chosen
// whether the indicator is required.
qint64 addDefinition(qint64 mainId, const QString& name, int type = 0, const QString& calc = QString(),
                     const QString& format = QString())
{
    Indicator::Definition d;
    d.mainId = mainId;
    d.name = name;
    d.propertyType = type;
    d.calcStr = calc;
    d.formatStr = format;
    return Indicator::saveDefinition(d) ? d.id : -1;
}

// Does no sorting of its own, so a comparison with this list also checks the order in which
// loadDefinitions delivers the rows.
QStringList namesInOrder(qint64 mainId)
{
    RowSet rs;
    Indicator::loadDefinitions(mainId, rs);
    QStringList names;
    for (int r = 0; r < rs.rowCount(); ++r)
        names << rs.value(r, QStringLiteral("PropertyName")).toString();
    return names;
}

// Builds a row in memory only. The two flags are texts, not numbers, and start as "0", so a test
// has to set noNull to "1" before the required check looks at the row.
IndicatorRow row(const QString& name, const QString& kind, const QString& value, const QString& calc = QString(),
                 const QString& format = QString())
{
    IndicatorRow r;
    r.name = name;
    r.kind = kind;
    r.value = value;
    r.calcStr = calc;
    r.formatStr = format;
    r.hisSelect = QStringLiteral("0");
    r.noNull = QStringLiteral("0");
    return r;
}

} // namespace

// Indicator templates and a lot's indicator rows: positions, delete rules, applying a template,
// formulas, the required check and replacing the stored rows.
class TestIndicatorRules : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and before every data row. If a check fails
    // here the test itself is skipped, so the tests may use m_cat without looking at it again.
    void init()
    {
        m_app = std::make_unique<FreshAppFolder>();
        QVERIFY(m_app->ok);
        m_cat = addCategory(0, QStringLiteral("出让土地"));
        QVERIFY(m_cat > 0);
    }
    // Ends the old folder before the next init creates its own. With the assignment in init alone,
    // the new object would be constructed while the previous one still existed.
    void cleanup() { m_app.reset(); }

    void newDefinitionsGoToTheEnd()
    {
        addDefinition(m_cat, QStringLiteral("甲"));
        addDefinition(m_cat, QStringLiteral("乙"));
        const qint64 other = addCategory(3, QStringLiteral("住宅"));
        const qint64 first = addDefinition(other, QStringLiteral("丙"));
        Indicator::Definition d;
        QVERIFY(Indicator::readDefinition(first, d));
        QCOMPARE(d.sortIdx, 1); // positions count per category
        // 甲 and 乙 hold 1 and 2, and 丁 gets 3 and is deleted at once. The largest position left is
        // 2, so 戊 gets 3 again.
        QVERIFY(Indicator::deleteDefinition(addDefinition(m_cat, QStringLiteral("丁"))));
        QVERIFY(Indicator::readDefinition(addDefinition(m_cat, QStringLiteral("戊")), d));
        QCOMPARE(d.sortIdx, 3); // deleting leaves the gap; the next takes largest + 1

        // Editing keeps the place.
        d.name = QStringLiteral("戊二");
        QVERIFY(Indicator::saveDefinition(d));
        QVERIFY(Indicator::readDefinition(d.id, d));
        QCOMPARE(d.sortIdx, 3);
        QCOMPARE(d.noNull, -1);
    }

    // Gives the order expected after one move among three definitions. "2 up" and "1 down" expect
    // the same list, because both exchange the first pair.
    void moveSwapsWithTheNeighbour_data()
    {
        QTest::addColumn<int>("moved"); // index into 一, 二, 三
        QTest::addColumn<bool>("up");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("2 up") << 1 << true
                              << QStringList{QStringLiteral("二"), QStringLiteral("一"), QStringLiteral("三")};
        QTest::newRow("2 down") << 1 << false
                                << QStringList{QStringLiteral("一"), QStringLiteral("三"), QStringLiteral("二")};
        QTest::newRow("1 down") << 0 << false
                                << QStringList{QStringLiteral("二"), QStringLiteral("一"), QStringLiteral("三")};
        QTest::newRow("3 up") << 2 << true
                              << QStringList{QStringLiteral("一"), QStringLiteral("三"), QStringLiteral("二")};
    }
    void moveSwapsWithTheNeighbour()
    {
        QFETCH(int, moved);
        QFETCH(bool, up);
        QFETCH(QStringList, expected);
        const QList<qint64> ids{addDefinition(m_cat, QStringLiteral("一")), addDefinition(m_cat, QStringLiteral("二")),
                                addDefinition(m_cat, QStringLiteral("三"))};
        // A definition of another category at the same positions is not touched.
        const qint64 other = addCategory(1, QStringLiteral("探矿"));
        addDefinition(other, QStringLiteral("x"));
        addDefinition(other, QStringLiteral("y"));

        // The data row holds a list index while moveDefinition wants a database id, so ids has to
        // be filled in the order 一, 二, 三.
        QVERIFY(Indicator::moveDefinition(ids[moved], up));
        QCOMPARE(namesInOrder(m_cat), expected);
        RowSet rs;
        // The names alone would also come out right with positions such as 1, 2, 5. Reading
        // SortIdx directly shows that a move exchanges two positions and leaves 1, 2, 3 without a
        // gap or a duplicate.
        QVERIFY(Db::load(rs, QStringLiteral("SELECT SortIdx FROM TExdParaDetail WHERE MainID = ? ORDER BY SortIdx"),
                         {m_cat}));
        QCOMPARE(rs.value(0, 0).toInt(), 1);
        QCOMPARE(rs.value(1, 0).toInt(), 2);
        QCOMPARE(rs.value(2, 0).toInt(), 3);
        QCOMPARE(namesInOrder(other), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    }

    void categoryWithDefinitionsIsNotDeleted()
    {
        const qint64 def = addDefinition(m_cat, QStringLiteral("面积"));
        // The refusal comes back as its own result value, so a caller can tell "still has
        // definitions" from a deletion. Once the only definition is gone, the same call succeeds
        // and the category can no longer be read.
        QCOMPARE(Indicator::deleteCategory(m_cat), Indicator::DeleteResult::HasDefinitions);
        QVERIFY(Indicator::deleteDefinition(def));
        QCOMPARE(Indicator::deleteCategory(m_cat), Indicator::DeleteResult::Deleted);
        Indicator::Category c;
        QVERIFY(!Indicator::readCategory(m_cat, c));
    }

    void categoriesOfOneTypeInTitleOrder()
    {
        // A划拨 is saved after the 出让土地 of init but expected before it, so a list in order of saving
        // would fail here. The category of type 3 must be missing when type 0 is asked for, and
        // appear when no type is given.
        addCategory(0, QStringLiteral("A划拨"));
        addCategory(3, QStringLiteral("房屋"));
        RowSet rs;
        QVERIFY(Indicator::loadCategories(rs, 0));
        QCOMPARE(rs.rowCount(), 2);
        QCOMPARE(rs.value(0, QStringLiteral("Title")).toString(), QStringLiteral("A划拨"));
        QVERIFY(Indicator::loadCategories(rs));
        QCOMPARE(rs.rowCount(), 3);
        QCOMPARE(rs.value(2, QStringLiteral("UseForType")).toInt(), 3);
    }

    // Re-applying keeps the values of unchanged names and empties the others; the definition's
    // settings come from the template, not from the rows it replaces.
    void reappliedTemplateKeepsSameNamedValues()
    {
        Indicator::Definition d;
        d.mainId = m_cat;
        d.name = QStringLiteral("面积");
        d.propertyType = 1;
        d.formatStr = QStringLiteral("999999999.99");
        d.noNull = 1;
        QVERIFY(Indicator::saveDefinition(d));
        addDefinition(m_cat, QStringLiteral("用途"));
        RowSet defs;
        QVERIFY(Indicator::loadDefinitions(m_cat, defs));
        // With no earlier rows, the values start empty and only the template counts. Type 1
        // becomes the kind 数值 and type 0 becomes 文本.
        QList<IndicatorRow> rows = Indicator::applyTemplate(defs, {});
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].kind, QStringLiteral("数值"));
        QCOMPARE(rows[0].noNull, QStringLiteral("1"));
        QCOMPARE(rows[1].kind, QStringLiteral("文本"));
        QCOMPARE(rows[1].noNull, QStringLiteral("0")); // unchosen counts as not required
        rows[0].value = QStringLiteral("12.5");
        rows[1].value = QStringLiteral("住宅");

        // Row 1 of defs is 用途. Deleting it and adding 规划用途 keeps the number of definitions at two,
        // so only the name shows that the second one is different.
        QVERIFY(Indicator::deleteDefinition(defs.value(1, QStringLiteral("ID")).toLongLong()));
        addDefinition(m_cat, QStringLiteral("规划用途"));
        QVERIFY(Indicator::loadDefinitions(m_cat, defs));
        // Old values are matched by name, not by position. 面积 finds its 12.5 again, while 规划用途
        // stands where 用途 stood and still does not inherit 住宅.
        const QList<IndicatorRow> again = Indicator::applyTemplate(defs, rows);
        QCOMPARE(again.size(), 2);
        QCOMPARE(again[0].value, QStringLiteral("12.5"));
        QCOMPARE(again[0].formatStr, QStringLiteral("999999999.99"));
        QCOMPARE(again[1].name, QStringLiteral("规划用途"));
        QCOMPARE(again[1].value, QString());
    }

    void recalculationFollowsReferences()
    {
        // Rows 1 and 3 refer to row 0, and row 2 refers to row 1, so a change of 面积 has to travel
        // two steps. Rows 4 and 5 refer to each other and have no link to 面积, which keeps them out
        // of the first calculation.
        QList<IndicatorRow> rows{
            row(QStringLiteral("面积"), QStringLiteral("数值"), QStringLiteral("2")),
            row(QStringLiteral("价款"), QStringLiteral("数值"), QString(), QStringLiteral("[面积]*15"),
                QStringLiteral("999999999.9999")),
            row(QStringLiteral("税"), QStringLiteral("数值"), QString(), QStringLiteral("[价款]/10"),
                QStringLiteral("999.99")),
            row(QStringLiteral("乘积"), QStringLiteral("数值"), QStringLiteral("7"), QStringLiteral("[面积]*[宽]"),
                QStringLiteral("99.9")),
            row(QStringLiteral("甲"), QStringLiteral("数值"), QString(), QStringLiteral("[乙]+1")),
            row(QStringLiteral("乙"), QStringLiteral("数值"), QString(), QStringLiteral("[甲]+1")),
        };
        // The result lists the recalculated rows by index, direct dependants first: 1 and 3 use
        // 面积, then 2 uses the new 价款. With 面积 at 2, 价款 is 2*15 = 30 and 税 is 30/10 = 3, each
        // written with the decimals of its mask.
        QCOMPARE(Indicator::recalculate(rows, 0), (QList<int>{1, 3, 2}));
        QCOMPARE(rows[1].value, QStringLiteral("30.0000"));
        QCOMPARE(rows[2].value, QStringLiteral("3.00"));
        QCOMPARE(rows[3].value, QStringLiteral("0.0")); // 宽 is no indicator with a number
        // Formulas that refer to each other end.
        rows[4].value = QStringLiteral("1");
        // 乙 becomes 1+1 = 2. 甲 refers to 乙 in turn, but it is the row the change started from and
        // keeps its 1; otherwise it would become 3, then 乙 4, without an end.
        QCOMPARE(Indicator::recalculate(rows, 4), (QList<int>{5}));
        QCOMPARE(rows[5].value, QStringLiteral("2"));
        QCOMPARE(rows[4].value, QStringLiteral("1"));
    }

    void requiredCheckNamesTheFirstEmptyRow()
    {
        QList<IndicatorRow> rows{row(QString(), QString(), QString()),
                                 row(QStringLiteral("用途"), QStringLiteral("文本"), QStringLiteral("住宅")),
                                 row(QStringLiteral("面积"), QStringLiteral("数值"), QStringLiteral("  ")),
                                 row(QStringLiteral("朝向"), QStringLiteral("文本"), QString())};
        // 面积 and 朝向 have no value, but with the flag at "0" an empty row is not reported. -1 means
        // that nothing is missing.
        QCOMPARE(Indicator::firstMissingRequired(rows), -1);
        rows[0].noNull = rows[1].noNull = rows[2].noNull = rows[3].noNull = QStringLiteral("1");
        // Row 0 is required and empty too, yet it has no name and is passed over. Row 1 has a
        // value. Row 2 holds two blanks, which count as empty, so it is the first one reported.
        QCOMPARE(Indicator::firstMissingRequired(rows), 2);
        QCOMPARE(Indicator::requiredMessage(rows[2].name), QStringLiteral("扩展参数：面积必须填写字段！"));
        rows[2].value = QStringLiteral("5");
        QCOMPARE(Indicator::firstMissingRequired(rows), 3);
    }

    void replaceLotRowsInTheCallersTransaction()
    {
        QList<IndicatorRow> rows{row(QStringLiteral("用途"), QStringLiteral("文本"), QStringLiteral("住宅")),
                                 row(QString(), QString(), QString()),
                                 row(QStringLiteral("面积"), QStringLiteral("数值"), QStringLiteral("12.5"))};
        rows[0].defaultSelect = QStringLiteral("住宅;商业");
        rows[2].noNull = QStringLiteral("1");
        // The row 旧 of lot 7 has to disappear when the lot's rows are replaced. The row of lot 8
        // must survive, and supplies a second value for the history check at the end.
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO TResPara (ResID, ParaName, ParaValue) VALUES (7, '旧', 'x'), "
                                        "(8, '用途', '工业')")));
        {
            // replaceLotRows works inside the transaction opened here and leaves the commit to its
            // caller. The inner block ends the guard before the rows are read back.
            TransactionGuard tx;
            QVERIFY(Indicator::replaceLotRows(7, rows));
            QVERIFY(tx.commit());
        }
        QList<IndicatorRow> stored;
        QVERIFY(Indicator::loadLotRows(7, stored));
        QCOMPARE(stored.size(), 2); // the unnamed row is not written
        // Whole rows are compared, so defaultSelect and noNull, set above, have to come back from
        // the database along with name and value.
        QCOMPARE(stored[0], rows[0]);
        QCOMPARE(stored[1], rows[2]);

        // Rolled back with the caller: the rows stay as they were.
        {
            // This guard leaves its block without a commit, which undoes the replacement. The
            // empty list would otherwise have removed both rows of lot 7.
            TransactionGuard tx;
            QVERIFY(Indicator::replaceLotRows(7, {}));
        }
        QVERIFY(Indicator::loadLotRows(7, stored));
        QCOMPARE(stored.size(), 2);

        QStringList history;
        // The history of a name is collected across lots: 住宅 comes from lot 7 and 工业 from lot 8.
        QVERIFY(Indicator::historyValues(QStringLiteral("用途"), history));
        QCOMPARE(history, (QStringList{QStringLiteral("住宅"), QStringLiteral("工业")}));
    }

    // The rows fix the precedence. A number stays a number even with choices and history set,
    // choices win over history, and a text of separators and blanks holds no choice, so history
    // takes over. The expected kind is stored as an int, which a data table takes without a
    // metatype declaration.
    void editorFollowsKindChoicesAndHistory_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("defaultSelect");
        QTest::addColumn<QString>("hisSelect");
        QTest::addColumn<int>("editor");
        QTest::newRow("number") << QStringLiteral("数值") << QStringLiteral("a;b") << QStringLiteral("1")
                                << int(Indicator::EditorKind::Number);
        QTest::newRow("date") << QStringLiteral("日期") << QString() << QStringLiteral("0")
                              << int(Indicator::EditorKind::Date);
        QTest::newRow("choices before history") << QStringLiteral("文本") << QStringLiteral("东;西;南;北")
                                                << QStringLiteral("1") << int(Indicator::EditorKind::Choices);
        QTest::newRow("only separators: history") << QStringLiteral("文本") << QStringLiteral(" ; ")
                                                  << QStringLiteral("1") << int(Indicator::EditorKind::History);
        QTest::newRow("plain") << QStringLiteral("文本") << QString() << QStringLiteral("0")
                               << int(Indicator::EditorKind::Text);
    }
    void editorFollowsKindChoicesAndHistory()
    {
        QFETCH(QString, kind);
        QFETCH(QString, defaultSelect);
        QFETCH(QString, hisSelect);
        QFETCH(int, editor);
        IndicatorRow r = row(QStringLiteral("x"), kind, QString());
        r.defaultSelect = defaultSelect;
        r.hisSelect = hisSelect;
        QCOMPARE(int(Indicator::editorKind(r)), editor);
    }

    void masksAndFormatsFallBack()
    {
        // An empty format and one meant for dates both fall back to ten digits. A usable mask is
        // returned unchanged, including the part after the first semicolon.
        QCOMPARE(Indicator::numberMask(QString()), QStringLiteral("9999999999"));
        QCOMPARE(Indicator::numberMask(QStringLiteral("yyyy-MM-dd")), QStringLiteral("9999999999"));
        QCOMPARE(Indicator::numberMask(QStringLiteral("999.99;1;_")), QStringLiteral("999.99;1;_"));
        QCOMPARE(Indicator::dateFormat(QString()), QStringLiteral("yyyy-MM-dd"));
        // The separator at the end must not produce a fifth, empty choice.
        QCOMPARE(Indicator::choices(QStringLiteral("东;西;南;北;")),
                 (QStringList{QStringLiteral("东"), QStringLiteral("西"), QStringLiteral("南"), QStringLiteral("北")}));
    }

private:
    std::unique_ptr<FreshAppFolder> m_app;
    // Holds -1 until init has saved the category. It is set again for each test, since the id
    // belongs to that test's database.
    qint64 m_cat = -1;
};

// Starts a QCoreApplication only, so no widget may be created in these tests.
QTEST_GUILESS_MAIN(TestIndicatorRules)
#include "tst_indicatorrules.moc"
