/*
 * Shows indicator rows in a table whose value column is edited through three shared widgets, a
 * combo box, a line edit and a date edit, laid over the current row's value cell. The table items
 * hold the data: setRows fills them, openEditor loads one widget from a row, and writeBack copies
 * the widget's value back and recalculates after a number. m_editRow and m_editor tell which row
 * is open, and m_loadingEditor mutes writeBack while a widget is filled or hidden. Typed text
 * stays in the widget until writeBack runs, so checkRequired, save and applyTemplate call
 * commitEditor before they read the rows.
 */
#include "indicators/IndicatorGrid.h"

#include "common/Clock.h"
#include "common/NumberFormat.h"
#include "data/LotTypes.h"
#include "indicators/IndicatorData.h"
#include "indicators/TfrmExdPara.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

// Enter in an editor must reach the grid before the dialog's Enter-to-next-field filter, which sits
// on the application too; filters installed last run first, so this one is re-installed whenever an
// editor takes the focus.
class IndicatorGrid::EnterKeys : public QObject
{
public:
    // A child of the grid, so it is deleted with the grid, and Qt then drops it from the
    // application's filters.
    explicit EnterKeys(IndicatorGrid* grid) : QObject(grid), m_grid(grid) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Events of the whole application pass through here, so all but the two Enter keys are let
        // through at once.
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // True stops the key here: neither filters installed earlier nor the editor itself get it.
        return m_grid->enterPressed(watched);
    }

private:
    IndicatorGrid* m_grid;
};

namespace {

// What a number mask such as "999999999.9999;1;_" lets through: digits before and after the point.
QRegularExpression maskExpression(const QString& mask)
{
    // "999999999.9999;1;_" has 9 characters before the point and 4 after it, which gives "^
    // *[0-9]{0,9}(\.[0-9]{0,4})? *$".
    const QString picture = mask.section(u';', 0, 0).trimmed();
    const qsizetype point = picture.indexOf(u'.');
    const qsizetype whole = point < 0 ? picture.size() : point;
    // Digit runs may be empty, so a cleared or half-typed field is still accepted. The pattern has
    // no place for a sign.
    QString re = QStringLiteral("^ *[0-9]{0,%1}").arg(whole);
    if (point >= 0)
        re += QStringLiteral("(\\.[0-9]{0,%1})?").arg(picture.size() - point - 1);
    return QRegularExpression(re + QStringLiteral(" *$"));
}

QDate readDate(const QString& value, const QString& format)
{
    // Tries the row's own format first, then the first ten characters as yyyy-MM-dd, which also
    // reads a value with a time behind the date. The result is invalid when neither fits.
    const QString t = value.trimmed();
    QDate d = QDate::fromString(t, format);
    if (!d.isValid())
        d = QDate::fromString(t.left(10), Qt::ISODate);
    return d;
}

} // namespace

IndicatorGrid::IndicatorGrid(QWidget* parent) : QTableWidget(1, ColumnCount, parent)
{
    setObjectName(QStringLiteral("gridExdPara"));
    setHorizontalHeaderLabels({QStringLiteral("指标名称"), QStringLiteral("指标类型"), QStringLiteral("指标数值"),
                               QStringLiteral("单位"), QStringLiteral("格式"), QStringLiteral("默认选择"),
                               QStringLiteral("历史选择"), QStringLiteral("计算公式"), QStringLiteral("必须填写")});
    // Hidden but still filled: rowAt reads the format, choices, formula and other settings of a
    // row back from these columns.
    for (int c = ColFormat; c < ColumnCount; ++c)
        setColumnHidden(c, true);
    setColumnWidth(ColName, 150);
    setColumnWidth(ColKind, 70);
    setColumnWidth(ColUnit, 70);
    // The value column takes the room left; the last visible column is not the last one.
    horizontalHeader()->setSectionResizeMode(ColValue, QHeaderView::Stretch);
    horizontalHeader()->setMinimumSectionSize(40);
    verticalHeader()->setVisible(false);
    // The table's own item editing is off; values are edited in the widgets created below.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);

    // The editors are children of the viewport, so a rectangle from visualRect serves as their
    // geometry as it is, and they are clipped where the cells are.
    cmbExdSelect = new QComboBox(viewport());
    cmbExdSelect->setObjectName(QStringLiteral("cmbExdSelect"));
    cmbExdSelect->setEditable(true);
    cmbExdSelect->setInsertPolicy(QComboBox::NoInsert);
    EditExdMask = new QLineEdit(viewport());
    EditExdMask->setObjectName(QStringLiteral("EditExdMask"));
    dtpExdDate = new QDateEdit(viewport());
    dtpExdDate->setObjectName(QStringLiteral("dtpExdDate"));
    dtpExdDate->setCalendarPopup(true);
    for (QWidget* editor :
         {static_cast<QWidget*>(cmbExdSelect), static_cast<QWidget*>(EditExdMask), static_cast<QWidget*>(dtpExdDate)}) {
        editor->hide();
        watchEditor(editor);
    }
    // Only a date set by the user counts. openEditor shows today for an empty value with
    // m_loadingEditor set, and that must not turn into the row's value.
    connect(dtpExdDate, &QDateEdit::dateChanged, this, [this] {
        if (!m_loadingEditor)
            m_dateValid = true;
    });

    m_enterKeys = new EnterKeys(this);
    qApp->installEventFilter(m_enterKeys);

    connect(this, &QTableWidget::currentCellChanged, this, &IndicatorGrid::onCurrentCellChanged);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeEditor(); });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this] { placeEditor(); });
    // Comes after the widgets exist, because setRows hides them first.
    clearRows();
}

// Events can go to an inner widget, such as the line edit of the combo box, so those are watched
// too. Only children that exist at the time of the call are found, so setEditable has to come
// before it.
void IndicatorGrid::watchEditor(QWidget* editor)
{
    editor->installEventFilter(this);
    const QList<QWidget*> inner = editor->findChildren<QWidget*>();
    for (QWidget* w : inner)
        w->installEventFilter(this);
}

// --- rows ---

IndicatorRow IndicatorGrid::rowAt(int row) const
{
    // A cell that has no item reads as empty text.
    const auto t = [&](int column) {
        const QTableWidgetItem* it = item(row, column);
        return it ? it->text() : QString();
    };
    // Filled by position in the order of IndicatorRow's members, where the format comes before the
    // unit, unlike in the columns. All are strings, so a swap would compile unnoticed.
    return {t(ColName),          t(ColKind),      t(ColValue), t(ColFormat), t(ColUnit),
            t(ColDefaultSelect), t(ColHisSelect), t(ColCalc),  t(ColNoNull)};
}

void IndicatorGrid::setCellText(int row, int column, const QString& text)
{
    if (QTableWidgetItem* it = item(row, column)) {
        it->setText(text);
        return;
    }
    auto* it = new QTableWidgetItem(text);
    // Without ItemIsEditable; the table takes ownership of the item in setItem.
    it->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    setItem(row, column, it);
}

void IndicatorGrid::setRowAt(int row, const IndicatorRow& r)
{
    setCellText(row, ColName, r.name);
    setCellText(row, ColKind, r.kind);
    setCellText(row, ColValue, r.value);
    setCellText(row, ColUnit, r.unit);
    setCellText(row, ColFormat, r.formatStr);
    setCellText(row, ColDefaultSelect, r.defaultSelect);
    setCellText(row, ColHisSelect, r.hisSelect);
    setCellText(row, ColCalc, r.calcStr);
    setCellText(row, ColNoNull, r.noNull);
}

QList<IndicatorRow> IndicatorGrid::rows() const
{
    QList<IndicatorRow> out;
    out.reserve(rowCount());
    for (int r = 0; r < rowCount(); ++r)
        out.append(rowAt(r));
    return out;
}

void IndicatorGrid::setRows(const QList<IndicatorRow>& list)
{
    // Closes the editor without writing back, so text typed for the old rows cannot land in the
    // new ones. Callers that want to keep it commit first.
    hideEditors();
    // An empty list becomes one blank row, the state isBlank recognises.
    const QList<IndicatorRow> shown = list.isEmpty() ? QList<IndicatorRow>{IndicatorRow()} : list;
    {
        // Keeps onCurrentCellChanged from running while rows vanish and come back half filled.
        // Going through 0 rows drops the old items.
        const QSignalBlocker block(this);
        setRowCount(0);
        setRowCount(int(shown.size()));
        for (int r = 0; r < shown.size(); ++r)
            setRowAt(r, shown[r]);
    }
    setCurrentCell(0, ColValue);
    // Needed when setCurrentCell reports no change and so opens nothing. A row without a name gets
    // no editor.
    openEditor(0, false);
}

void IndicatorGrid::clearRows()
{
    setRows({});
}

bool IndicatorGrid::isBlank() const
{
    return rowCount() == 0 || (rowCount() == 1 && rowAt(0) == IndicatorRow());
}

bool IndicatorGrid::loadLot(qint64 resId, QString* error)
{
    // Read into a list of its own, so a failed read leaves the shown rows as they are.
    QList<IndicatorRow> stored;
    if (!Indicator::loadLotRows(resId, stored, error))
        return false;
    setRows(stored);
    return true;
}

// True only when a template was picked and applied; the other ways out leave the rows unchanged.
bool IndicatorGrid::chooseTemplate(int lotType, bool askedFor)
{
    if (lotType < 0) {
        Prompt::warning(this, QStringLiteral("请首先选择拍品类型，以方便自动选择导入扩展指标参数！"));
        return false;
    }
    qint64 categoryId = -1;
    bool none = false;
    if (!TfrmExdPara::PickCategory(this, lotType, categoryId, &none)) {
        // Choosing a type only offers templates; asking for one gets told why nothing opened.
        if (none && askedFor)
            Prompt::information(this, QStringLiteral("拍品类型[") + LotTypes::name(lotType, LotTypes::Labels::Short) +
                                          QStringLiteral("]还没有扩展指标模板，请先在“拍品扩展指标设置”中添加！"));
        return false;
    }
    return applyTemplate(categoryId);
}

bool IndicatorGrid::applyTemplate(qint64 categoryId)
{
    RowSet definitions;
    if (!Indicator::loadDefinitions(categoryId, definitions)) {
        Prompt::critical(this, QStringLiteral("读取数据库发生错误！"));
        return false;
    }
    if (definitions.isEmpty())
        return false;
    commitEditor();
    // The values typed so far count as the lot's values: for a stored lot they started as its rows.
    setRows(Indicator::applyTemplate(definitions, rows()));
    setFocus(Qt::OtherFocusReason);
    // setRows opened the editor without asking for the focus; this loads it again with the focus
    // and its text selected.
    openEditor(0, true);
    return true;
}

// --- checks and saving ---

bool IndicatorGrid::checkRequired()
{
    // Text still in the editor must count, or a field just filled in would be reported as missing.
    commitEditor();
    const QList<IndicatorRow> list = rows();
    const int missing = Indicator::firstMissingRequired(list);
    if (missing < 0)
        return true;
    Prompt::warning(this, Indicator::requiredMessage(list[missing].name));
    setCurrentCell(missing, ColValue);
    // Called directly because setCurrentCell signals nothing when the missing row is already the
    // current one.
    openEditor(missing, true);
    return false;
}

bool IndicatorGrid::save(qint64 resId, QString* error)
{
    commitEditor();
    return Indicator::replaceLotRows(resId, rows(), error);
}

// --- the cell editors ---

QWidget* IndicatorGrid::currentEditor() const
{
    return m_editor && m_editRow >= 0 ? m_editor : nullptr;
}

bool IndicatorGrid::editorOwns(QObject* object) const
{
    auto* w = qobject_cast<QWidget*>(object);
    if (!w || !m_editor)
        return false;
    // A drop-down list or calendar popup is a window of its own and does not count as the editor,
    // so Enter pressed there stays with the popup.
    return w == m_editor || (m_editor->isAncestorOf(w) && w->window() == m_editor->window());
}

void IndicatorGrid::onCurrentCellChanged(int row, int, int previousRow, int)
{
    // Has to happen before openEditor, which refills the same widgets for the new row and would
    // lose the typed text.
    if (previousRow == m_editRow && row != m_editRow)
        writeBack();
    // A move between columns of the same row keeps the editor and what is typed in it.
    if (row == m_editRow)
        return;
    // The new editor takes the focus only if the grid or its editor had it, so a row change made
    // by code does not pull the focus out of another field.
    const bool focus = hasFocus() || editorOwns(QApplication::focusWidget());
    openEditor(row, focus);
}

void IndicatorGrid::hideEditors()
{
    // Hiding a focused widget sends it a FocusOut, which must not lead to a write.
    m_loadingEditor = true;
    m_editRow = -1;
    m_editor = nullptr;
    cmbExdSelect->hide();
    EditExdMask->hide();
    dtpExdDate->hide();
    m_loadingEditor = false;
}

void IndicatorGrid::openEditor(int row, bool focus)
{
    QWidget* previous = m_editor;
    m_loadingEditor = true;
    m_editRow = -1;
    m_editor = nullptr;
    // A row out of range or without a name, such as the blank row of clearRows, has nothing to
    // edit. m_loadingEditor must be reset on this way out too, or writeBack would stay mute.
    if (row < 0 || row >= rowCount() || rowAt(row).name.isEmpty()) {
        if (previous)
            previous->hide();
        m_loadingEditor = false;
        return;
    }

    const IndicatorRow r = rowAt(row);
    m_editKind = Indicator::editorKind(r);
    QWidget* editor = nullptr;
    switch (m_editKind) {
    case Indicator::EditorKind::Number:
    case Indicator::EditorKind::Text: {
        m_masked = m_editKind == Indicator::EditorKind::Number;
        // setValidator does not delete the validator it replaces, and as a child of the line edit
        // the old one would otherwise live as long as the field.
        delete EditExdMask->validator();
        EditExdMask->setValidator(
            m_masked ? new QRegularExpressionValidator(maskExpression(Indicator::numberMask(r.formatStr)), EditExdMask)
                     : nullptr);
        EditExdMask->setAlignment(m_masked ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        EditExdMask->setText(r.value);
        // Marks the field as untouched, which is what writeBack tests.
        EditExdMask->setModified(false);
        editor = EditExdMask;
        break;
    }
    case Indicator::EditorKind::Choices:
    case Indicator::EditorKind::History: {
        QStringList items;
        if (m_editKind == Indicator::EditorKind::Choices)
            items = Indicator::choices(r.defaultSelect);
        else
            Indicator::historyValues(r.name, items); // a failed read offers nothing
        cmbExdSelect->clear();
        cmbExdSelect->addItems(items);
        // The index is -1 when the stored value is not among the items; setEditText still shows it
        // then.
        cmbExdSelect->setCurrentIndex(int(items.indexOf(r.value)));
        cmbExdSelect->setEditText(r.value);
        editor = cmbExdSelect;
        break;
    }
    case Indicator::EditorKind::Date: {
        const QString format = Indicator::dateFormat(r.formatStr);
        dtpExdDate->setDisplayFormat(format);
        const QDate d = readDate(r.value, format);
        // An empty or unreadable value shows today, but m_dateValid stays false so that writeBack
        // does not store it.
        m_dateValid = d.isValid();
        dtpExdDate->setDate(m_dateValid ? d : Clock::today());
        editor = dtpExdDate;
        break;
    }
    }

    m_editRow = row;
    // Set before setFocus below: on FocusIn eventFilter asks editorOwns, which needs m_editor,
    // before it moves the Enter filter to the front.
    m_editor = editor;
    placeEditor();
    editor->show();
    editor->raise();
    if (focus) {
        editor->setFocus(Qt::OtherFocusReason);
        if (editor == EditExdMask)
            EditExdMask->selectAll();
        else if (editor == cmbExdSelect)
            cmbExdSelect->lineEdit()->selectAll();
        else
            dtpExdDate->selectAll();
    }
    // Hidden only after the new editor could take the focus; hiding a focused widget first would
    // let Qt pass the focus on to some other field.
    if (previous && previous != editor)
        previous->hide();
    m_loadingEditor = false;
}

void IndicatorGrid::placeEditor()
{
    if (!m_editor || m_editRow < 0)
        return;
    m_editor->setGeometry(visualRect(model()->index(m_editRow, ColValue)));
}

void IndicatorGrid::writeBack()
{
    // m_writing stops a second entry while cells are being written, and m_loadingEditor ignores
    // focus changes caused by opening or hiding an editor.
    if (m_writing || m_loadingEditor || !m_editor || m_editRow < 0 || m_editRow >= rowCount())
        return;
    const QString before = rowAt(m_editRow).value;
    QString value;
    bool recalc = false;
    switch (m_editKind) {
    case Indicator::EditorKind::Number:
    case Indicator::EditorKind::Text:
        // An untouched field leaves the value as it was (an empty number stays empty, not "0").
        if (!EditExdMask->isModified())
            return;
        value = m_masked ? CleanNumberText(EditExdMask->text()) : EditExdMask->text();
        recalc = m_masked;
        break;
    case Indicator::EditorKind::Choices:
    case Indicator::EditorKind::History:
        value = cmbExdSelect->currentText();
        break;
    case Indicator::EditorKind::Date:
        if (!m_dateValid)
            return; // an empty date stays empty until one is picked
        value = dtpExdDate->date().toString(Indicator::dateFormat(rowAt(m_editRow).formatStr));
        break;
    }
    // A number the user touched is recalculated even if its text came out the same; other kinds
    // stop here when nothing changed.
    if (value == before && !recalc)
        return;
    m_writing = true;
    setCellText(m_editRow, ColValue, value);
    if (recalc) {
        QList<IndicatorRow> list = rows();
        // Works on a copy of the rows, already with the new value, and returns the row numbers
        // whose values are to be copied back.
        const QList<int> changed = Indicator::recalculate(list, m_editRow);
        for (int r : changed)
            setCellText(r, ColValue, list[r].value);
    }
    // A later commit of the same text, such as the FocusOut that follows Enter, then finds nothing
    // to write.
    EditExdMask->setModified(false);
    m_writing = false;
}

void IndicatorGrid::commitEditor()
{
    writeBack();
}

bool IndicatorGrid::enterPressed(QObject* watched)
{
    // False hands the key on, so Enter elsewhere in the application behaves as usual.
    if (!currentEditor() || !m_editor->isVisible() || !editorOwns(watched))
        return false;
    // On the last row no cell change follows that would write the value, so it is done here.
    writeBack();
    const int next = m_editRow + 1;
    if (next < rowCount()) {
        setCurrentCell(next, ColValue); // opens the next row's editor with the focus
        // m_editRow is not `next` when that row has no name and therefore no editor.
        if (m_editRow == next && m_editor)
            m_editor->setFocus(Qt::OtherFocusReason);
    }
    // Also true on the last row: the key ends here and does not reach the dialog's filter.
    return true;
}

// --- events ---

bool IndicatorGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && editorOwns(watched)) {
        // Qt removes a filter that is already installed before it adds it again, so repeated calls
        // do not pile up.
        qApp->installEventFilter(m_enterKeys); // to the front again
    } else if (event->type() == QEvent::FocusOut && editorOwns(watched)) {
        const auto* fe = static_cast<QFocusEvent*>(event);
        // Opening a popup or moving within the editor is not leaving it. When FocusOut arrives,
        // focusWidget() already names the new holder.
        if (fe->reason() != Qt::PopupFocusReason && !editorOwns(QApplication::focusWidget()))
            writeBack();
    }
    return QTableWidget::eventFilter(watched, event);
}

void IndicatorGrid::scrollContentsBy(int dx, int dy)
{
    // The base call comes first because visualRect must see the new scroll position; the same
    // order holds in the two overrides below.
    QTableWidget::scrollContentsBy(dx, dy);
    placeEditor();
}

void IndicatorGrid::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    placeEditor();
}

void IndicatorGrid::updateGeometries()
{
    QTableWidget::updateGeometries();
    placeEditor();
}

void IndicatorGrid::focusInEvent(QFocusEvent* event)
{
    // A mouse click is not handed on: the press goes on to change the current cell, and
    // onCurrentCellChanged, seeing hasFocus(), opens the clicked row's editor with the focus.
    // Passing it on here would first focus the old row's editor.
    QTableWidget::focusInEvent(event);
    // The grid itself holds nothing to type into; the current row's editor takes the focus.
    if (currentEditor() && m_editor->isVisible() && event->reason() != Qt::MouseFocusReason)
        m_editor->setFocus(event->reason());
}
