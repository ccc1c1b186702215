/*
 * Drives the indicator grid as a user would, with key strokes, focus changes and cell selection,
 * and checks the rows it holds and stores. Each test starts from a fresh application folder whose
 * database gets one category with six definitions, and from a shown window with the grid between
 * two line edits. Applying the category fills the grid; the editor over the value column then
 * writes back to the row, which triggers the formulas. Many checks depend on keyboard focus, so
 * the window must be active before a test begins.
 */
#include "../support/FreshAppFolder.h"

#include "common/Clock.h"
#include "indicators/IndicatorData.h"
#include "indicators/IndicatorGrid.h"
#include "widgets/EnterToNextControl.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// Doubles as the row index in the grid and in the loaded definitions, so its order must match the
// order of the addDefinition calls in init().
enum Row
{
    Area,   // 面积: number, two places
    Price,  // 价款: [面积]*15, four places
    Facing, // 朝向: choices, required
    Use,    // 用途: history values
    Date,   // 登记日期
    Note,   // 备注: plain text
};

// Stores one definition and returns its new ID, or -1 when saving fails. The ID is read from the
// definition after saveDefinition has filled it in.
qint64 addDefinition(qint64 mainId, const QString& name, int type, const QString& format = QString(),
                     const QString& calc = QString(), const QString& choices = QString(), int history = 0,
                     int required = -1)
{
    Indicator::Definition d;
    d.mainId = mainId;
    d.name = name;
    d.propertyType = type;
    d.formatStr = format;
    d.calcStr = calc;
    d.defaultSelect = choices;
    d.hisSelect = history;
    d.noNull = required;
    return Indicator::saveDefinition(d) ? d.id : -1;
}

// The lot editor's surroundings: the grid between two ordinary fields, with Enter-to-next-field on.
struct Host
{
    // The window is a plain member and the parent of the three widgets below, so destroying Host
    // destroys them too; the raw pointers must not be deleted.
    QWidget window;
    QLineEdit* before;
    IndicatorGrid* grid;
    QLineEdit* after;

    Host()
    {
        auto* layout = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        grid = new IndicatorGrid(&window);
        after = new QLineEdit(&window);
        layout->addWidget(before);
        layout->addWidget(grid);
        layout->addWidget(after);
        window.resize(560, 320);
        EnterToNextControl(&window);
        window.show();
        // Focus checks such as hasFocus() hold only in the active window.
        QApplication::setActiveWindow(&window);
    }
};

} // namespace

// The lot editor's indicator grid: template rows, the three editors, Enter, formulas, the required
// check, and replacing the lot's rows.
class TestIndicatorGrid : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The database has to exist before the categories are saved and before the grid is built.
        m_app = std::make_unique<FreshAppFolder>();
        QVERIFY(m_app->ok);
        // A later test counts the prompts shown, so those of earlier tests must be gone.
        Prompt::clear();
        Prompt::setNonInteractive(true);
        // Fixes today, because the date editor offers the current date for an empty value.
        Clock::set(QDateTime(QDate(2024, 3, 8), QTime(9, 0)));
        Indicator::Category c;
        c.useForType = 0;
        c.title = QStringLiteral("出让土地");
        QVERIFY(Indicator::saveCategory(c));
        m_cat = c.id;
        // The order of these calls gives the rows their places and has to follow the Row enum.
        addDefinition(m_cat, QStringLiteral("面积"), 1, QStringLiteral("999999999.99"));
        addDefinition(m_cat, QStringLiteral("价款"), 1, QStringLiteral("999999999.9999"), QStringLiteral("[面积]*15"));
        // The last two arguments switch on history values and make this the only required row.
        addDefinition(m_cat, QStringLiteral("朝向"), 0, QString(), QString(), QStringLiteral("东;西;南;北"), 1, 1);
        addDefinition(m_cat, QStringLiteral("用途"), 0, QString(), QString(), QString(), 1);
        addDefinition(m_cat, QStringLiteral("登记日期"), 2, QStringLiteral("yyyy年MM月dd日"));
        addDefinition(m_cat, QStringLiteral("备注"), 0);
        m_host = std::make_unique<Host>();
        QVERIFY(QTest::qWaitForWindowActive(&m_host->window));
    }
    void cleanup()
    {
        // The grid goes before the application folder, so no widget outlives the database it works
        // on.
        m_host.reset();
        m_app.reset();
        Clock::reset();
    }

    void templateRowsAndHeaders()
    {
        IndicatorGrid* g = m_host->grid;
        QVERIFY(g->isBlank());
        QCOMPARE(g->columnCount(), 9);
        QStringList shown;
        // Five of the nine columns are hidden; they carry row data such as the format and the
        // formula that the user does not need to see.
        for (int c = 0; c < g->columnCount(); ++c) {
            if (!g->isColumnHidden(c))
                shown << g->horizontalHeaderItem(c)->text();
        }
        QCOMPARE(shown, (QStringList{QStringLiteral("指标名称"), QStringLiteral("指标类型"), QStringLiteral("指标数值"),
                                     QStringLiteral("单位")}));

        QVERIFY(g->applyTemplate(m_cat));
        QVERIFY(!g->isBlank());
        // Kept as a snapshot, to show below that a failed applyTemplate leaves the rows untouched.
        const QList<IndicatorRow> rows = g->rows();
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows[Price].kind, QStringLiteral("数值"));
        QCOMPARE(rows[Date].kind, QStringLiteral("日期"));
        QCOMPARE(rows[Facing].noNull, QStringLiteral("1"));
        // Row 1 is current with its editor open and focused.
        QCOMPARE(g->currentRow(), 0);
        // The first row is a number, so the mask editor is the one that opens, laid exactly over
        // the value cell.
        QCOMPARE(g->currentEditor(), static_cast<QWidget*>(g->maskEditor()));
        QVERIFY(g->maskEditor()->hasFocus());
        QCOMPARE(g->maskEditor()->geometry(), g->visualRect(g->model()->index(0, IndicatorGrid::ColValue)));

        // A category without definitions changes nothing.
        Indicator::Category empty;
        empty.title = QStringLiteral("空");
        QVERIFY(Indicator::saveCategory(empty));
        QVERIFY(!g->applyTemplate(empty.id));
        QCOMPARE(g->rows(), rows);
    }

    // Typing 2 for 面积 and pressing Enter sets 价款 to 30 in its own format and moves on; Enter stays
    // in the grid instead of jumping to the next field of the dialog.
    void enterWritesBackRecalculatesAndMovesOn()
    {
        IndicatorGrid* g = m_host->grid;
        QVERIFY(g->applyTemplate(m_cat));
        QLineEdit* mask = g->maskEditor();
        // No cell is selected first: applying the template already left the editor of the first
        // row open.
        QTest::keyClicks(mask, QStringLiteral("2"));
        QTest::keyClick(mask, Qt::Key_Return);
        QCOMPARE(g->rows()[Area].value, QStringLiteral("2"));
        // Writing back 2 recalculates the price row as 2*15, shown with that row's four places.
        QCOMPARE(g->rows()[Price].value, QStringLiteral("30.0000"));
        QCOMPARE(g->currentRow(), int(Price));
        // The same mask editor serves both number rows; it has moved down and now shows the price.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(mask));
        QCOMPARE(mask->text(), QStringLiteral("30.0000"));
        // Had the dialog's Enter handling taken the key, the focus would have left the grid.
        QVERIFY(m_host->after->text().isEmpty());

        // The mask takes digits and one point with its places only.
        g->setCurrentCell(Area, IndicatorGrid::ColValue);
        // The new keys must replace the old value instead of being added to it.
        mask->selectAll();
        QTest::keyClicks(mask, QStringLiteral("1a2.345"));
        // The letter is refused, and so is the 5, since the format of this row allows two places.
        QCOMPARE(mask->text(), QStringLiteral("12.34"));
        // Leaving the editor writes back as well.
        m_host->after->setFocus();
        QCOMPARE(g->rows()[Area].value, QStringLiteral("12.34"));
        // 12.34*15 is 185.1, filled up to four places.
        QCOMPARE(g->rows()[Price].value, QStringLiteral("185.1000"));

        // Enter on the last row keeps the focus in the grid.
        g->setFocus();
        g->setCurrentCell(Note, IndicatorGrid::ColValue);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(mask));
        mask->insert(QStringLiteral("临街")); // typed through the input method
        QTest::keyClick(mask, Qt::Key_Return);
        QCOMPARE(g->rows()[Note].value, QStringLiteral("临街"));
        QCOMPARE(g->currentRow(), int(Note));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(mask));
    }

    void formulaWithAMissingReferenceGivesZero()
    {
        IndicatorGrid* g = m_host->grid;
        // Built by hand because the formula needs a reference to a row that does not exist.
        QList<IndicatorRow> rows(2);
        rows[0] = {QStringLiteral("长"),
                   QStringLiteral("数值"),
                   {},
                   QStringLiteral("9999.99"),
                   {},
                   {},
                   QStringLiteral("0"),
                   {},
                   QStringLiteral("0")};
        rows[1] = {
            QStringLiteral("面积"), QStringLiteral("数值"),      QStringLiteral("7"), QStringLiteral("999.9"), {}, {},
            QStringLiteral("0"),    QStringLiteral("[长]*[宽]"), QStringLiteral("0")};
        // The second row starts with a value of 7, so the check can tell a recalculated zero from
        // a value left alone.
        g->setRows(rows);
        g->setFocus();
        QTest::keyClicks(g->maskEditor(), QStringLiteral("4"));
        QTest::keyClick(g->maskEditor(), Qt::Key_Return);
        // The width has no row, so the 4 typed for the length cannot give a product. The zero
        // replaces the old 7 and takes the one place of 999.9.
        QCOMPARE(g->rows()[1].value, QStringLiteral("0.0"));
    }

    void choicesAndHistoryAreOffered()
    {
        // Only two of these five values may be offered for the use row: one repeats, one is empty
        // and one belongs to another indicator.
        QVERIFY(
            Db::exec(QStringLiteral("INSERT INTO TResPara (ResID, ParaName, ParaValue) VALUES (1, '用途', '住宅'), "
                                    "(2, '用途', '工业'), (3, '用途', '住宅'), (4, '用途', ''), (5, '备注', '商业')")));
        IndicatorGrid* g = m_host->grid;
        QVERIFY(g->applyTemplate(m_cat));
        g->setCurrentCell(Facing, IndicatorGrid::ColValue);
        QComboBox* combo = g->comboEditor();
        QCOMPARE(g->currentEditor(), static_cast<QWidget*>(combo));
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        // The stored choice text is split at its semicolons and keeps its order.
        QCOMPARE(items,
                 (QStringList{QStringLiteral("东"), QStringLiteral("西"), QStringLiteral("南"), QStringLiteral("北")}));
        // Index 2 is the third choice, the one expected in the row after Enter.
        combo->setCurrentIndex(2);
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(g->rows()[Facing].value, QStringLiteral("南"));
        QCOMPARE(g->currentRow(), int(Use));

        // Enter has moved on to the use row, and the same combo box is now refilled with that
        // row's history.
        items.clear();
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        QCOMPARE(items, (QStringList{QStringLiteral("住宅"), QStringLiteral("工业")}));
        // The list only suggests: a text that is not in it is accepted and stored.
        combo->setEditText(QStringLiteral("仓储"));
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(g->rows()[Use].value, QStringLiteral("仓储"));
        // The next row is a date, so the combo box gives way to the date editor.
        QCOMPARE(g->currentEditor(), static_cast<QWidget*>(g->dateEditor()));
    }

    void datePickerWritesTheRowsFormat()
    {
        IndicatorGrid* g = m_host->grid;
        QVERIFY(g->applyTemplate(m_cat));
        QDateEdit* date = g->dateEditor();
        g->setCurrentCell(Date, IndicatorGrid::ColValue);
        QCOMPARE(date->displayFormat(), QStringLiteral("yyyy年MM月dd日"));
        // The row is still empty; the editor merely proposes the day set on the test clock.
        QCOMPARE(date->date(), QDate(2024, 3, 8));
        // Passing over an empty date leaves it empty.
        QTest::keyClick(date, Qt::Key_Return);
        // The proposed day must not be saved as if the user had chosen it.
        QCOMPARE(g->rows()[Date].value, QString());

        // Enter has moved the selection on, so the date row has to be selected again.
        g->setCurrentCell(Date, IndicatorGrid::ColValue);
        date->setDate(QDate(2023, 12, 1));
        QTest::keyClick(date, Qt::Key_Return);
        QCOMPARE(g->rows()[Date].value, QStringLiteral("2023年12月01日"));
        g->setCurrentCell(Date, IndicatorGrid::ColValue);
        // The stored text is parsed back with the row's own format; otherwise the editor would
        // return to the clock's day.
        QCOMPARE(date->date(), QDate(2023, 12, 1));
    }

    void requiredCheckNamesAndSelectsTheRow()
    {
        IndicatorGrid* g = m_host->grid;
        QVERIFY(g->applyTemplate(m_cat));
        // Starting on another row makes the jump to the missing one visible.
        g->setCurrentCell(Note, IndicatorGrid::ColValue);
        QVERIFY(!g->checkRequired());
        QCOMPARE(Prompt::lastText(), QStringLiteral("扩展参数：朝向必须填写字段！"));
        QCOMPARE(Prompt::shown().last().kind, Prompt::Kind::Warning);
        // The failed check selects the required row and opens its editor, so the user can fill it
        // in at once.
        QCOMPARE(g->currentRow(), int(Facing));
        QCOMPARE(g->currentEditor(), static_cast<QWidget*>(g->comboEditor()));

        g->comboEditor()->setEditText(QStringLiteral("东"));
        QVERIFY(g->checkRequired()); // the open editor's text counts
        // Still the one prompt from the failed check: the second check passed without a message.
        QCOMPARE(Prompt::shown().size(), 1);
    }

    // Re-applying a template keeps the values of the names it still has, typed ones included.
    void reappliedTemplateKeepsSameNamedValues()
    {
        IndicatorGrid* g = m_host->grid;
        QVERIFY(g->applyTemplate(m_cat));
        QTest::keyClicks(g->maskEditor(), QStringLiteral("5"));
        QTest::keyClick(g->maskEditor(), Qt::Key_Return);
        g->setCurrentCell(Note, IndicatorGrid::ColValue);
        // This text stays in the open editor without Enter, so it is still unsaved when its
        // definition is removed below.
        g->maskEditor()->insert(QStringLiteral("旧备注"));

        RowSet defs;
        QVERIFY(Indicator::loadDefinitions(m_cat, defs));
        // Definitions load in the same order as the grid rows, so Note also finds the right record
        // here.
        QVERIFY(Indicator::deleteDefinition(defs.value(Note, QStringLiteral("ID")).toLongLong()));
        addDefinition(m_cat, QStringLiteral("说明"), 0);
        QVERIFY(g->applyTemplate(m_cat));
        const QList<IndicatorRow> rows = g->rows();
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows[Area].value, QStringLiteral("5"));
        // The formula row matches the kept 5: 5*15 is 75.
        QCOMPARE(rows[Price].value, QStringLiteral("75.0000"));
        QCOMPARE(rows[5].name, QStringLiteral("说明"));
        // The new definition takes the place of the removed one, but values are carried over by
        // name, so the old note must not show up here.
        QCOMPARE(rows[5].value, QString());
    }

    void saveReplacesTheLotsRowsAndLoadShowsThem()
    {
        // A leftover row under the same lot, with a name the template does not have; saving has to
        // remove it.
        QVERIFY(
            Db::exec(QStringLiteral("INSERT INTO TResPara (ResID, ParaName, ParaValue) VALUES (9, '旧指标', 'x')")));
        IndicatorGrid* g = m_host->grid;
        QVERIFY(g->applyTemplate(m_cat));
        // No Enter follows, so save() itself must take the text from the open editor and
        // recalculate the price.
        QTest::keyClicks(g->maskEditor(), QStringLiteral("2"));
        {
            // The caller owns the transaction: save() runs inside it and the rows are kept by the
            // explicit commit. The block ends the guard before the results are read.
            TransactionGuard tx;
            QVERIFY(g->save(9));
            QVERIFY(tx.commit());
        }
        // Six rows, one for each definition: empty values are stored too, and the leftover row is
        // gone.
        QCOMPARE(TDM::GetDataBySQL(QStringLiteral("SELECT COUNT(*) FROM TResPara WHERE ResID = 9")),
                 QStringLiteral("6"));
        QCOMPARE(
            TDM::GetDataBySQL(QStringLiteral("SELECT ParaValue FROM TResPara WHERE ResID = 9 AND ParaName = '价款'")),
            QStringLiteral("30.0000"));

        // A second grid that has seen none of the edits, so what it shows can only come from the
        // database.
        Host other;
        QVERIFY(other.grid->loadLot(9));
        // Compares whole rows, so the format, the formula and the required mark must survive
        // saving and loading as well as the value.
        QCOMPARE(other.grid->rows(), g->rows());
        QVERIFY(other.grid->loadLot(12345)); // a lot without rows: the blank row
        QVERIFY(other.grid->isBlank());
    }

    void chooseTemplateNeedsALotTypeAndPicksTheOnlyCategory()
    {
        IndicatorGrid* g = m_host->grid;
        // -1 stands for no lot type chosen: the call fails with a prompt and leaves the grid
        // blank.
        QVERIFY(!g->chooseTemplate(-1));
        QCOMPARE(Prompt::lastText(), QStringLiteral("请首先选择拍品类型，以方便自动选择导入扩展指标参数！"));
        QVERIFY(g->isBlank());

        // One category of the type: the picker chooses it by itself.
        QVERIFY(g->chooseTemplate(0));
        QCOMPARE(g->rows().size(), 6);
        // No picker dialog may be left open, as nobody would be there to close it.
        QVERIFY(!QApplication::activeModalWidget());
    }

private:
    // Declared before m_host, so that even without cleanup() the members are destroyed in the
    // needed order, host first.
    std::unique_ptr<FreshAppFolder> m_app;
    std::unique_ptr<Host> m_host;
    qint64 m_cat = -1;
};

// Unlike the formula tests, these need a full QApplication, because they create and show widgets.
QTEST_MAIN(TestIndicatorGrid)
#include "tst_indicatorgrid.moc"
