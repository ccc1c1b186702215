/*
 * Drives the indicator screens the way a user does and checks what their grids, captions and
 * prompts show. Before a test, init creates a fresh application folder, makes the prompts
 * non-interactive and saves two categories, the first with three indicators and the second with
 * none. Tests open a screen, call ReadyData to fill it, then find its widgets by object name and
 * click or trigger them. A click that opens another modal dialog does not return until that dialog
 * closes, so the code that operates it is registered beforehand with onNextModal. Answers to
 * confirmation prompts are likewise queued before the click that asks.
 */
#include "../support/FreshAppFolder.h"

#include "indicators/IndicatorData.h"
#include "indicators/IndicatorGrid.h"
#include "indicators/TfrmCalcField.h"
#include "indicators/TfrmCalcFieldEdit.h"
#include "indicators/TfrmExdPara.h"
#include "indicators/TfrmExdParaPropertyEdit.h"
#include "indicators/TfrmExdParaTypeEdit.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// Runs `drive` on the modal dialog of type T that the next action opens, once it is up.
template <typename T> void onNextModal(std::function<void(T*)> drive)
{
    // The caller is blocked while the modal dialog runs, but the dialog's own event loop still
    // delivers timer ticks, so the timer can reach it. Register it directly before the action that
    // opens the dialog: an unused timer goes on ticking and would seize the next dialog of type T.
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, drive] {
        // The cast gives null when no modal widget is open or when it is of another type, and the
        // timer then simply tries again at the next tick.
        if (auto* dlg = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // The timer has to stop before drive runs, since drive may open another modal loop in
            // which further ticks would start it a second time. It is deleted later, not at once,
            // because its own signal is still being delivered.
            timer->stop();
            timer->deleteLater();
            drive(dlg);
        }
    });
    timer->start();
}

// The button must really be visible, so the dialog has to be shown before this is used. A failed
// check leaves only this helper; the calling test is marked as failed but goes on.
void click(QWidget* parent, const char* name)
{
    auto* b = parent->findChild<QPushButton*>(QLatin1String(name));
    QVERIFY2(b, name);
    QVERIFY2(b->isVisible(), name);
    QTest::mouseClick(b, Qt::LeftButton);
}

DataGrid* grid(QWidget* parent, const char* name)
{
    return parent->findChild<DataGrid*>(QLatin1String(name));
}

// Reads the text as displayed, not the stored value: a type stored as 0 appears as 文本. Tests that
// need the stored value use currentValue instead.
QStringList column(DataGrid* g, int c)
{
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r)
        out << g->model()->displayText(r, c);
    return out;
}

qint64 addCategory(int type, const QString& title)
{
    Indicator::Category c;
    c.useForType = type;
    c.title = title;
    return Indicator::saveCategory(c) ? c.id : -1;
}

// The order of the optional parameters is type, format, unit, choices, formula, required. The
// default of -1 for required means not chosen, unlike 0 or 1.
qint64 addDefinition(qint64 mainId, const QString& name, int type = 0, const QString& format = QString(),
                     const QString& unit = QString(), const QString& choices = QString(),
                     const QString& calc = QString(), int required = -1)
{
    Indicator::Definition d;
    d.mainId = mainId;
    d.name = name;
    d.propertyType = type;
    d.formatStr = format;
    d.unit = unit;
    d.defaultSelect = choices;
    d.calcStr = calc;
    d.noNull = required;
    return Indicator::saveDefinition(d) ? d.id : -1;
}

} // namespace

// The template manager in its three modes, the category and indicator editors, and the calculated
// parameter list with its editor.
class TestIndicatorScreens : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_app = std::make_unique<FreshAppFolder>();
        QVERIFY(m_app->ok);
        // Prompt is used without an object, so its state is shared by all tests in the program. It
        // is cleared here to keep one test from seeing what another left behind.
        Prompt::clear();
        Prompt::setNonInteractive(true);
        // The three indicators get the positions 1, 2 and 3, which the move and delete tests count
        // on. 住宅 stays without indicators, so it serves as the category that can be deleted.
        m_land = addCategory(0, QStringLiteral("出让土地"));
        addDefinition(m_land, QStringLiteral("一"));
        addDefinition(m_land, QStringLiteral("二"));
        addDefinition(m_land, QStringLiteral("三"));
        m_house = addCategory(3, QStringLiteral("住宅"));
    }
    void cleanup() { m_app.reset(); }

    void managerListsCategoriesAndIndicators()
    {
        TfrmExdPara dlg(TfrmExdPara::Mode::Manage);
        // Fills the grids and selects the first category, so the indicators of 出让土地 are already
        // listed before anything is clicked.
        QVERIFY(dlg.ReadyData());
        QCOMPARE(dlg.windowTitle(), QStringLiteral("拍品扩展参数指标管理"));
        DataGrid* cats = grid(&dlg, "DBGridEh1");
        QCOMPARE(column(cats, 1), (QStringList{QStringLiteral("土地"), QStringLiteral("房产")}));
        QCOMPARE(dlg.findChild<QGroupBox*>(QStringLiteral("GroupBox2"))->title(),
                 QStringLiteral("拍品分类[出让土地]下的扩展参数指标"));
        DataGrid* defs = grid(&dlg, "DBGridEh2");
        QCOMPARE(column(defs, 1), (QStringList{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")}));
        QCOMPARE(column(defs, 2).first(), QStringLiteral("文本"));
        // Changing the category row refreshes the indicator grid and the group title at once; the
        // checks follow without returning to the event loop.
        cats->setCurrentRow(1);
        QCOMPARE(defs->rowCount(), 0);
        QCOMPARE(dlg.findChild<QGroupBox*>(QStringLiteral("GroupBox2"))->title(),
                 QStringLiteral("拍品分类[住宅]下的扩展参数指标"));
        // The dialog is never shown in this test, so isVisible would be false for all of its
        // buttons. isHidden tells only whether a button was hidden on purpose, and works before
        // show.
        for (const char* name : {"cmdAddType", "cmdEditType", "cmdDelType", "cmdAdd", "cmdEdit", "cmdDel"})
            QVERIFY2(!dlg.findChild<QPushButton*>(QLatin1String(name))->isHidden(), name);
        QVERIFY(dlg.findChild<QPushButton*>(QStringLiteral("cmdSelType"))->isHidden());
        QVERIFY(dlg.findChild<QPushButton*>(QStringLiteral("cmdSel"))->isHidden());
    }

    // Moving indicator 2 up gives 2, 1, 3; the first cannot go up nor the last down; the moved one
    // stays selected.
    void popupMovesIndicators()
    {
        TfrmExdPara dlg(TfrmExdPara::Mode::Manage);
        QVERIFY(dlg.ReadyData());
        DataGrid* defs = grid(&dlg, "DBGridEh2");
        // The menu actions are triggered directly, so the popup menu need not be opened. Both act
        // on the current row of the indicator grid.
        auto* up = dlg.findChild<QAction*>(QStringLiteral("N1"));
        auto* down = dlg.findChild<QAction*>(QStringLiteral("N2"));
        QCOMPARE(up->text(), QStringLiteral("向上移动"));
        QCOMPARE(down->text(), QStringLiteral("向下移动"));

        defs->setCurrentRow(1);
        up->trigger();
        QCOMPARE(column(defs, 1), (QStringList{QStringLiteral("二"), QStringLiteral("一"), QStringLiteral("三")}));
        // Column 0 shows the position. After the swap it still reads 1, 2, 3 from top to bottom,
        // while the names have changed places.
        QCOMPARE(column(defs, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        QCOMPARE(defs->currentRow(), 0);
        up->trigger(); // first row: nothing
        QCOMPARE(column(defs, 1).first(), QStringLiteral("二"));
        defs->setCurrentRow(2);
        down->trigger(); // last row: nothing
        QCOMPARE(column(defs, 1).last(), QStringLiteral("三"));
        defs->setCurrentRow(0);
        down->trigger();
        QCOMPARE(column(defs, 1), (QStringList{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")}));
        // 二 went from row 0 back to row 1 and is still the current row, so a user can repeat the
        // command to move the same indicator further.
        QCOMPARE(defs->currentValue(QStringLiteral("PropertyName")).toString(), QStringLiteral("二"));
        QVERIFY(dlg.changed());
    }

    void deleteRules()
    {
        TfrmExdPara dlg(TfrmExdPara::Mode::Manage);
        QVERIFY(dlg.ReadyData());
        dlg.show();
        DataGrid* cats = grid(&dlg, "DBGridEh1");
        DataGrid* defs = grid(&dlg, "DBGridEh2");
        // The first category is current and has three indicators, so the command ends with a
        // message and asks nothing. That is why no answer is queued for this click.
        click(&dlg, "cmdDelType");
        QCOMPARE(Prompt::lastText(), QStringLiteral("选定分类包含下级指标，请先删除指标，再删除分类！"));
        QCOMPARE(cats->rowCount(), 2);

        // The answer must be queued before the click, because the prompt takes it while the click
        // is still being handled. After No the three indicators remain.
        Prompt::queueAnswer(QMessageBox::No);
        click(&dlg, "cmdDel");
        QCOMPARE(Prompt::lastText(), QStringLiteral("您确认删除选定扩展参数指标吗？"));
        QCOMPARE(defs->rowCount(), 3);
        defs->setCurrentRow(1);
        Prompt::queueAnswer(QMessageBox::Yes);
        click(&dlg, "cmdDel");
        // Deleting the middle row leaves the positions 1 and 3. The gap does no harm to the order,
        // which depends only on which number is larger.
        QCOMPARE(column(defs, 0), (QStringList{QStringLiteral("1"), QStringLiteral("3")})); // no renumbering

        cats->setCurrentRow(1);
        Prompt::queueAnswer(QMessageBox::Yes);
        click(&dlg, "cmdDelType");
        QCOMPARE(Prompt::lastText(), QStringLiteral("您确认删除选定扩展参数分类吗？"));
        QCOMPARE(cats->rowCount(), 1);
    }

    void addIndicatorNeedsACategory()
    {
        // Removes what init has saved. The indicators go first, so there is no moment at which one
        // exists without its category.
        QVERIFY(Db::exec(QStringLiteral("DELETE FROM TExdParaDetail")));
        QVERIFY(Db::exec(QStringLiteral("DELETE FROM TExdPara")));
        TfrmExdPara dlg(TfrmExdPara::Mode::Manage);
        QVERIFY(dlg.ReadyData());
        dlg.show();
        click(&dlg, "cmdAdd");
        QCOMPARE(Prompt::lastText(), QStringLiteral("请首先增加扩展参数分类！"));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Through the manager: a new category, then a new indicator at the end of it.
    void editorsAddCategoryAndIndicator()
    {
        TfrmExdPara dlg(TfrmExdPara::Mode::Manage);
        QVERIFY(dlg.ReadyData());
        dlg.show();
        // Registered before the click on cmdAddType, which returns only after the editor has
        // closed. The driver has to close the dialog itself, here through cmdSave.
        onNextModal<TfrmExdParaTypeEdit>([](TfrmExdParaTypeEdit* e) {
            QCOMPARE(e->windowTitle(), QStringLiteral("新增/修改扩展参数分类"));
            auto* type = e->findChild<QComboBox*>(QStringLiteral("cmbUseForType"));
            QCOMPARE(type->count(), 14);
            QCOMPARE(type->itemText(13), QStringLiteral("其他"));
            // The list index is also the stored type: entry 10 comes back as UseForType 10 below.
            // The list has 14 entries, so the indexes run from 0 to 13.
            type->setCurrentIndex(10);
            e->findChild<QLineEdit*>(QStringLiteral("EditTitle"))->setText(QStringLiteral("小型车"));
            click(e, "cmdSave");
        });
        click(&dlg, "cmdAddType");
        DataGrid* cats = grid(&dlg, "DBGridEh1");
        QCOMPARE(cats->rowCount(), 3);
        // The new category becomes the current row. The next step depends on it, since cmdAdd puts
        // the new indicator into the current category, where it gets position 1.
        QCOMPARE(cats->currentValue(QStringLiteral("Title")).toString(), QStringLiteral("小型车"));
        QCOMPARE(cats->currentValue(QStringLiteral("UseForType")).toInt(), 10);

        onNextModal<TfrmExdParaPropertyEdit>([](TfrmExdParaPropertyEdit* e) {
            QCOMPARE(e->windowTitle(), QStringLiteral("新增/修改扩展参数指标"));
            QCOMPARE(e->findChild<QComboBox*>(QStringLiteral("cmbFieldType"))->currentText(), QStringLiteral("文本"));
            QCOMPARE(e->findChild<QComboBox*>(QStringLiteral("cmbHisSelect"))->currentText(), QStringLiteral("不支持"));
            QCOMPARE(e->findChild<QComboBox*>(QStringLiteral("cmbNoNull"))->currentIndex(), -1);
            // The first save has no name, so the editor shows its message and stays open. The same
            // dialog is then filled in and saved a second time, which closes it.
            click(e, "cmdSave");
            QCOMPARE(Prompt::lastText(), QStringLiteral("指标名称必须输入！"));
            QVERIFY(e->isVisible());
            e->findChild<QLineEdit*>(QStringLiteral("EditFieldName"))->setText(QStringLiteral("登记日期"));
            e->findChild<QComboBox*>(QStringLiteral("cmbFieldType"))->setCurrentIndex(2);
            e->findChild<QComboBox*>(QStringLiteral("EditFormatStr"))->setCurrentIndex(3);
            // The box starts at -1, meaning not chosen. Index 1 is displayed as 是 in column 8 of
            // the grid.
            e->findChild<QComboBox*>(QStringLiteral("cmbNoNull"))->setCurrentIndex(1);
            click(e, "cmdSave");
        });
        click(&dlg, "cmdAdd");
        DataGrid* defs = grid(&dlg, "DBGridEh2");
        QCOMPARE(defs->rowCount(), 1);
        QCOMPARE(column(defs, 0), QStringList{QStringLiteral("1")});
        QCOMPARE(column(defs, 2), QStringList{QStringLiteral("日期")});
        QCOMPARE(column(defs, 3), QStringList{QStringLiteral("yyyy年MM月dd日")});
        QCOMPARE(column(defs, 8), QStringList{QStringLiteral("是")});
    }

    void categoryPickerChoosesTheOnlyCategoryByItself()
    {
        qint64 id = -1;
        // No driver is registered, because 住宅 is the only category of type 3 and the picker
        // accepts it without the user. With a second category of that type, this call would wait
        // for a choice.
        QVERIFY(TfrmExdPara::PickCategory(nullptr, 3, id));
        QCOMPARE(id, m_house);

        // Two categories of the type: the timer leaves the choice to the user.
        const qint64 second = addCategory(3, QStringLiteral("商住"));
        TfrmExdPara dlg(TfrmExdPara::Mode::PickCategory, 3);
        QVERIFY(dlg.ReadyData());
        dlg.show();
        QVERIFY(dlg.findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
        QCOMPARE(dlg.findChild<QTimer*>(QStringLiteral("Timer1"))->interval(), 500);
        // Calls the timer's handler directly, so the test need not wait for the interval of 500
        // ms. With two candidates the dialog must stay open and chosenCategory must still be -1.
        dlg.Timer1Timer();
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.chosenCategory(), -1);
        for (const char* name : {"cmdAddType", "cmdEditType", "cmdDelType", "cmdAdd", "cmdEdit", "cmdDel", "cmdSel"})
            QVERIFY2(dlg.findChild<QPushButton*>(QLatin1String(name))->isHidden(), name);
        // Finds the row by its id, so the test does not depend on the order in which the two
        // titles are listed.
        grid(&dlg, "DBGridEh1")->locate(QStringLiteral("ID"), second);
        click(&dlg, "cmdSelType");
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.chosenCategory(), second);

        // No category of the type: nothing to choose.
        TfrmExdPara none(TfrmExdPara::Mode::PickCategory, 7);
        QVERIFY(none.ReadyData());
        none.show();
        none.Timer1Timer();
        QVERIFY(none.isVisible());
    }

    void indicatorPickerReturnsTheName()
    {
        onNextModal<TfrmExdPara>([](TfrmExdPara* dlg) {
            QVERIFY(dlg->mode() == TfrmExdPara::Mode::PickIndicator);
            QCOMPARE(grid(dlg, "DBGridEh1")->rowCount(), 2); // every type
            QVERIFY(dlg->findChild<QPushButton*>(QStringLiteral("cmdSelType"))->isHidden());
            // The picker opens on the first category, whose rows are 一, 二, 三, so row 2 is 三. The
            // click accepts the dialog and PickIndicator hands that name back.
            grid(dlg, "DBGridEh2")->setCurrentRow(2);
            click(dlg, "cmdSel");
        });
        QString name;
        QVERIFY(TfrmExdPara::PickIndicator(nullptr, name));
        QCOMPARE(name, QStringLiteral("三"));
    }

    // The formula editor's insert commands: indicators and common fields at the cursor, functions at
    // the start.
    void calcFieldEditorInsertsPlaceholders()
    {
        TfrmCalcFieldEdit dlg;
        // The id -1 stands for a new field. After SaveData, fieldId returns the id under which it
        // was stored.
        QVERIFY(dlg.ReadyData(-1));
        dlg.show();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("新增/修改计算参数"));
        QCOMPARE(dlg.findChild<QComboBox*>(QStringLiteral("cmbFieldType"))->currentText(), QStringLiteral("文本"));
        auto* formula = dlg.findChild<QLineEdit*>(QStringLiteral("EditCalcStr"));
        formula->setText(QStringLiteral("*2"));
        // The cursor is put in front of *2, so that a placeholder inserted at the cursor gives
        // [<总价>]*2 and one appended at the end would be noticed.
        formula->setCursorPosition(0);

        auto* menu = dlg.findChild<QMenu*>(QStringLiteral("PopupMenu1"));
        QStringList captions;
        QAction* total = nullptr;
        QAction* amountWords = nullptr;
        // Collects the captions in menu order and picks out the two actions needed later. The 20
        // entries are the 19 common fields followed by the submenu with the two functions.
        for (QAction* a : menu->actions()) {
            captions << a->text();
            if (a->text() == QStringLiteral("总价"))
                total = a;
            if (a->menu()) {
                QCOMPARE(a->text(), QStringLiteral("函数"));
                QCOMPARE(a->menu()->actions().size(), 2);
                amountWords = a->menu()->actions().first();
            }
        }
        QCOMPARE(captions.size(), 20);
        QCOMPARE(captions.mid(0, 19), TfrmCalcFieldEdit::commonFields());
        QVERIFY(captions.contains(QStringLiteral("竟价单位")));
        QVERIFY(total && amountWords);

        total->trigger();
        QCOMPARE(formula->text(), QStringLiteral("[<总价>]*2"));
        // The picker starts on the first indicator of the first category, so clicking cmdSel
        // without moving the selection returns 一.
        onNextModal<TfrmExdPara>([](TfrmExdPara* picker) { click(picker, "cmdSel"); });
        formula->setCursorPosition(int(formula->text().size()));
        click(&dlg, "cmdInsExd");
        QCOMPARE(formula->text(), QStringLiteral("[<总价>]*2[<一>]"));
        // [<总价>]*2 is 8 characters long, so the cursor now stands between *2 and [<一>]. The
        // function must still land at the very start, which shows that it ignores the cursor.
        formula->setCursorPosition(8);
        amountWords->trigger();
        QCOMPARE(formula->text(), QStringLiteral("[<金额小写转大写>][<总价>]*2[<一>]"));

        click(&dlg, "cmdSave");
        QCOMPARE(Prompt::lastText(), QStringLiteral("指标名称必须输入！"));
        dlg.findChild<QLineEdit*>(QStringLiteral("EditFieldName"))->setText(QStringLiteral("佣金"));
        dlg.findChild<QComboBox*>(QStringLiteral("cmbFieldType"))->setCurrentIndex(1);
        dlg.findChild<QComboBox*>(QStringLiteral("EditFormatStr"))->setCurrentIndex(0);
        // Saves without a click on cmdSave. The formula is read back exactly as it was put
        // together, placeholders included.
        QVERIFY(dlg.SaveData());
        Indicator::CalcField f;
        QVERIFY(Indicator::readCalcField(dlg.fieldId(), f));
        QCOMPARE(f.name, QStringLiteral("佣金"));
        QCOMPARE(f.propertyType, 1);
        QCOMPARE(f.formatStr, QStringLiteral("0.00"));
        QCOMPARE(f.calcStr, QStringLiteral("[<金额小写转大写>][<总价>]*2[<一>]"));
    }

    void calcFieldListManagesAndPicks()
    {
        // The values are, in order, id, name, type, format, unit and formula. An id of -1 marks a
        // field that has not been saved yet.
        Indicator::CalcField b{
            -1, QStringLiteral("乙"), 1, QStringLiteral("0.00"), QStringLiteral("亩"), QStringLiteral("[<数量>]*2")};
        Indicator::CalcField a{-1, QStringLiteral("甲"), 0, QString(), QString(), QStringLiteral("1")};
        QVERIFY(Indicator::saveCalcField(b));
        QVERIFY(Indicator::saveCalcField(a));

        // With false the list is in managing mode and its select button is hidden. Pick, used at
        // the end, opens it the other way round, with the add, edit and delete buttons hidden.
        TfrmCalcField dlg(false);
        QVERIFY(dlg.ReadyData());
        dlg.show();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("计算参数管理"));
        DataGrid* list = grid(&dlg, "DBGridEh1");
        QCOMPARE(column(list, 0), (QStringList{QStringLiteral("乙"), QStringLiteral("甲")}));
        QCOMPARE(column(list, 1), (QStringList{QStringLiteral("数字"), QStringLiteral("文本")}));
        QVERIFY(dlg.findChild<QPushButton*>(QStringLiteral("cmdSelect"))->isHidden());

        // The first row is current, so the editor must open with the formula of 乙. Renaming the
        // field to 丙 changes its entry in place and adds no row.
        onNextModal<TfrmCalcFieldEdit>([](TfrmCalcFieldEdit* e) {
            QCOMPARE(e->findChild<QLineEdit*>(QStringLiteral("EditCalcStr"))->text(), QStringLiteral("[<数量>]*2"));
            e->findChild<QLineEdit*>(QStringLiteral("EditFieldName"))->setText(QStringLiteral("丙"));
            click(e, "cmdSave");
        });
        click(&dlg, "cmdEdit");
        QCOMPARE(column(list, 0), (QStringList{QStringLiteral("丙"), QStringLiteral("甲")}));

        Prompt::queueAnswer(QMessageBox::Yes);
        // After the edit the first row is still current, so this removes 丙 and leaves 甲 as the
        // only field for the picker below.
        click(&dlg, "cmdDel");
        QCOMPARE(Prompt::lastText(), QStringLiteral("您确认删除选定计算参数指标吗？"));
        QCOMPARE(column(list, 0), QStringList{QStringLiteral("甲")});
        QVERIFY(dlg.changed());

        onNextModal<TfrmCalcField>([](TfrmCalcField* picker) {
            for (const char* name : {"cmdAdd", "cmdEdit", "cmdDel"})
                QVERIFY2(picker->findChild<QPushButton*>(QLatin1String(name))->isHidden(), name);
            click(picker, "cmdSelect");
        });
        QString name;
        QVERIFY(TfrmCalcField::Pick(nullptr, name));
        QCOMPARE(name, QStringLiteral("甲"));
    }

    // The screens as the clerk sees them; with ARV_SHOT_DIR set they are also saved as pictures.
    void filledScreens()
    {
        addDefinition(m_land, QStringLiteral("面积"), 1, QStringLiteral("999999999.99"), QStringLiteral("㎡"));
        // An indicator formula names other indicators as [面积], without the angle brackets that the
        // calculated fields use.
        addDefinition(m_land, QStringLiteral("价款"), 1, QStringLiteral("999999999.9999"), QStringLiteral("万元"),
                      QString(), QStringLiteral("[面积]*15"));
        addDefinition(m_land, QStringLiteral("朝向"), 0, QString(), QString(), QStringLiteral("东;西;南;北"), QString(),
                      1);
        addDefinition(m_land, QStringLiteral("登记日期"), 2, QStringLiteral("yyyy年MM月dd日"));
        addCategory(10, QStringLiteral("小型车"));

        TfrmExdPara dlg(TfrmExdPara::Mode::Manage);
        QVERIFY(dlg.ReadyData());
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(grid(&dlg, "DBGridEh2")->rowCount(), 7);

        QWidget host;
        host.setWindowTitle(QStringLiteral("扩展指标"));
        auto* layout = new QVBoxLayout(&host);
        // The grid and the layout belong to host, which is a local object and deletes them with
        // itself; they must not be deleted separately.
        auto* g = new IndicatorGrid(&host);
        layout->addWidget(g);
        host.resize(560, 300);
        host.show();
        // Key presses need an active window with focus, so the test activates host and waits for
        // that before it types.
        QApplication::setActiveWindow(&host);
        QVERIFY(QTest::qWaitForWindowActive(&host));
        QVERIFY(g->applyTemplate(m_land));
        // The template gives seven rows: 一, 二 and 三 at 0 to 2, then 面积 at 3, 价款 at 4, 朝向 at 5 and
        // 登记日期 at 6.
        g->setCurrentCell(3, IndicatorGrid::ColValue);
        QTest::keyClicks(g->maskEditor(), QStringLiteral("2"));
        QTest::keyClick(g->maskEditor(), Qt::Key_Return);
        // The two Returns lead from 面积 past 价款 to 朝向. Its fixed choices call for the combo box,
        // and by then 价款 has been calculated as 2*15 = 30, with the four decimals of its mask.
        QTest::keyClick(g->maskEditor(), Qt::Key_Return);
        QCOMPARE(g->currentEditor(), static_cast<QWidget*>(g->comboEditor()));
        QCOMPARE(g->rows()[4].value, QStringLiteral("30.0000"));

        const QString dir = qEnvironmentVariable("ARV_SHOT_DIR");
        // Without the variable the test ends with the checks above and writes no files. With it,
        // mkpath also creates missing parent folders, and a picture that cannot be saved fails the
        // test.
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            QVERIFY(dlg.grab().save(dir + QStringLiteral("/TfrmExdPara.png")));
            QVERIFY(host.grab().save(dir + QStringLiteral("/IndicatorGrid.png")));
        }
    }

private:
    std::unique_ptr<FreshAppFolder> m_app;
    // Both ids are set again by init for each test. -1 is also what addCategory returns when
    // saving fails.
    qint64 m_land = -1;
    qint64 m_house = -1;
};

// Creates a full QApplication, which the widgets need, and then runs the private slots as tests.
QTEST_MAIN(TestIndicatorScreens)
#include "tst_indicatorscreens.moc"
