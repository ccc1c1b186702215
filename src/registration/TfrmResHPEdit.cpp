/*
 * Lets the clerk tick the paddles of one lot and type a bidder name for each, then checks and
 * stores the list. The rows live in m_rows; the grid only displays them and is refreshed row by
 * row through showRow. A single combo box floats over the name cell of the current row, and
 * m_boxRow remembers which row its text belongs to. Text therefore has to be committed to that row
 * before the box moves on, which happens on a row change, on Enter, on losing focus and before
 * saving. EditLotPaddles loads the rows first and opens the dialog only when that worked.
 */
#include "registration/TfrmResHPEdit.h"

#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The order matches the header labels and the texts array in showRow, so the three must change
// together.
enum Column
{
    ColTick,
    ColCode,
    ColName
};
} // namespace

TfrmResHPEdit::TfrmResHPEdit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmResHPEdit"));
    setWindowTitle(QStringLiteral("参与竞价号牌选择"));
    // The dialog is still hidden here, so Qt delivers the resize event only when it is shown;
    // resizeEvent can then rely on the grid and name box being there.
    resize(600, 560);

    SGridHP = new QTableWidget(0, 3, this);
    SGridHP->setObjectName(QStringLiteral("SGridHP"));
    SGridHP->setHorizontalHeaderLabels(
        {QStringLiteral("参与竞买"), QStringLiteral("竞价号牌"), QStringLiteral("竞价人名称")});
    SGridHP->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGridHP->setSelectionBehavior(QAbstractItemView::SelectRows);
    SGridHP->setSelectionMode(QAbstractItemView::SingleSelection);
    SGridHP->verticalHeader()->hide();
    SGridHP->setColumnWidth(ColTick, 70);
    SGridHP->setColumnWidth(ColCode, 90);
    SGridHP->horizontalHeader()->setStretchLastSection(true);

    // The name box travels with the current row; it offers every name typed for any lot before.
    cmbName = new QComboBox(SGridHP->viewport());
    cmbName->setObjectName(QStringLiteral("cmbName"));
    cmbName->setEditable(true);
    // Typed names stay out of the drop-down list; Enter would otherwise add them as items.
    cmbName->setInsertPolicy(QComboBox::NoInsert);
    cmbName->installEventFilter(this);
    cmbName->lineEdit()->installEventFilter(this);
    cmbName->hide();
    // Rows as tall as the box, so that it covers the name cell exactly.
    SGridHP->verticalHeader()->setDefaultSectionSize(cmbName->sizeHint().height());

    cmdSel = namedButton(this, QStringLiteral("选中(&V)"), "cmdSel");
    cmdUnSel = namedButton(this, QStringLiteral("取消选中(&C)"), "cmdUnSel");
    cmdSelAll = namedButton(this, QStringLiteral("全选"), "cmdSelAll");
    cmdUnSelAll = namedButton(this, QStringLiteral("全不选"), "cmdUnSelAll");
    cmdSave = namedButton(this, QStringLiteral("保存(&S)"), "cmdSave");
    cmdCancel = namedButton(this, QStringLiteral("取消"), "cmdCancel");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdSel, cmdUnSel, cmdSelAll, cmdUnSelAll})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);

    auto* root = new QVBoxLayout(this);
    root->addWidget(SGridHP, 1);
    root->addLayout(buttons);

    connect(cmdSel, &QPushButton::clicked, this, &TfrmResHPEdit::cmdSelClick);
    connect(cmdUnSel, &QPushButton::clicked, this, &TfrmResHPEdit::cmdUnSelClick);
    connect(cmdSelAll, &QPushButton::clicked, this, &TfrmResHPEdit::cmdSelAllClick);
    connect(cmdUnSelAll, &QPushButton::clicked, this, &TfrmResHPEdit::cmdUnSelAllClick);
    connect(cmdSave, &QPushButton::clicked, this, &TfrmResHPEdit::cmdSaveClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(SGridHP, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { gridDblClick(row); });
    connect(SGridHP, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previous, int) { gridCurrentRowChanged(row, previous); });
    // The box is no real cell widget, so scrolling or a changed column width would leave it behind
    // unless it is placed again.
    connect(SGridHP->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeNameBox(); });
    connect(SGridHP->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeNameBox(); });
    connect(SGridHP->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeNameBox(); });
    // No EnterToNextControl here: Enter in the name box moves to the next row instead.
}

bool TfrmResHPEdit::EditLotPaddles(QWidget* parent, qint64 resId)
{
    TfrmResHPEdit dlg(parent);
    if (!dlg.ReadyData(resId))
        return false;
    return dlg.exec() == QDialog::Accepted;
}

bool TfrmResHPEdit::ReadyData(qint64 resId)
{
    QList<Paddle::LotRow> rows;
    QStringList names;
    // Both reads go into locals, so a failure leaves the rows and lot already held untouched.
    if (!Paddle::loadLotRows(resId, rows) || !Paddle::loadClientNames(names)) {
        Prompt::critical(this, QStringLiteral("读取数据库发生错误！"));
        return false;
    }
    m_resId = resId;
    m_rows = rows;
    // Marks the box as belonging to no row, so leftover text cannot be committed into the new
    // rows.
    m_boxRow = -1;
    cmbName->clear();
    cmbName->addItems(names);
    // Filling an empty combo box selects its first item, which would put a stranger's name into
    // the edit field.
    cmbName->setEditText(QString());
    // Signals are held back while the grid is filled; the row change is then handled by hand
    // below. With previous = -1 and m_boxRow = -1 the commit is tried but returns at once.
    const QSignalBlocker block(SGridHP);
    SGridHP->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r)
        showRow(r);
    SGridHP->setCurrentCell(0, ColName);
    gridCurrentRowChanged(0, -1);
    return true;
}

void TfrmResHPEdit::showRow(int row)
{
    const Paddle::LotRow& data = m_rows.at(row);
    const QString texts[3] = {data.ticked ? QStringLiteral("√") : QString(),
                              data.HPCode > 0 ? QString::number(data.HPCode) : QString(), data.name};
    for (int c = 0; c < 3; ++c) {
        QTableWidgetItem* item = SGridHP->item(row, c);
        // Items are created the first time a cell is shown and reused later, so a refresh replaces
        // only the text.
        if (!item) {
            item = new QTableWidgetItem;
            item->setTextAlignment(c == ColName ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            SGridHP->setItem(row, c, item);
        }
        item->setText(texts[c]);
    }
}

bool TfrmResHPEdit::hasPaddles() const
{
    // Only the first row is looked at: a list that is empty or starts with HPCode 0 counts as
    // having no paddles.
    return !m_rows.isEmpty() && m_rows.first().HPCode > 0;
}

void TfrmResHPEdit::setTicked(int row, bool ticked)
{
    // A row with HPCode 0 can be neither ticked nor unticked. The name is left alone here, so
    // unticking all rows keeps the names.
    if (row < 0 || row >= m_rows.size() || m_rows[row].HPCode == 0)
        return;
    m_rows[row].ticked = ticked;
    showRow(row);
}

void TfrmResHPEdit::untickCurrent(int row)
{
    if (row < 0 || row >= m_rows.size() || m_rows[row].HPCode == 0)
        return;
    setTicked(row, false);
    // The name goes with the tick once the box is left; other rows keep theirs.
    if (row == m_boxRow)
        cmbName->setEditText(QString());
}

void TfrmResHPEdit::commitNameBox(bool onlyWhenTyped)
{
    if (m_boxRow < 0 || m_boxRow >= m_rows.size() || m_rows[m_boxRow].HPCode == 0)
        return;
    const QString text = cmbName->currentText();
    // Example: a row named "A" was unticked by cmdUnSelAll and the box still shows "A". With
    // onlyWhenTyped the texts are equal and the row stays unticked; without it the row would be
    // ticked again.
    if (onlyWhenTyped && text == m_rows[m_boxRow].name)
        return;
    m_rows[m_boxRow].name = text;
    // Spaces alone do not tick the row, though the text is stored as typed. Blank text never
    // removes a tick, so a ticked row without a name is left for the check in SaveData.
    if (!text.trimmed().isEmpty())
        m_rows[m_boxRow].ticked = true;
    showRow(m_boxRow);
}

void TfrmResHPEdit::placeNameBox()
{
    // Follows the grid's current row, not m_boxRow, and moves the box only; loading its text is
    // the job of gridCurrentRowChanged.
    const int row = SGridHP->currentRow();
    if (row < 0 || row >= m_rows.size() || m_rows[row].HPCode == 0) {
        cmbName->hide();
        // Rows as tall as the box, so that it covers the name cell exactly.
        SGridHP->verticalHeader()->setDefaultSectionSize(cmbName->sizeHint().height());
        return;
    }
    QRect cell = SGridHP->visualRect(SGridHP->model()->index(row, ColName));
    cmbName->setGeometry(cell);
    cmbName->show();
    cmbName->raise();
}

void TfrmResHPEdit::gridCurrentRowChanged(int row, int previous)
{
    // A row change leaves the box only when the clerk was typing in it; an untouched box must not
    // tick its row again after "全不选".
    if (previous == m_boxRow)
        commitNameBox(true);
    // Must come after the commit, which still needs the old row number to know where the text
    // goes.
    m_boxRow = row;
    if (row >= 0 && row < m_rows.size())
        cmbName->setEditText(m_rows[row].name);
    placeNameBox();
}

void TfrmResHPEdit::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placeNameBox();
}

bool TfrmResHPEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmbName || watched == cmbName->lineEdit()) {
        if (event->type() == QEvent::FocusOut) {
            // Opening the box's own list is not leaving it.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && watched == cmbName)
                commitNameBox();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter takes the name as confirmed and ticks the row even if the text is
                // unchanged. The row change that follows tries to commit again, but by then the
                // text equals the stored name and nothing happens.
                commitNameBox();
                const int next = SGridHP->currentRow() + 1;
                if (next < SGridHP->rowCount())
                    SGridHP->setCurrentCell(next, ColName);
                cmbName->setFocus();
                // Swallows the key, which would otherwise reach the dialog and could press its
                // default button. On the last row the box simply stays where it is.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmResHPEdit::gridDblClick(int row)
{
    if (row < 0 || row >= m_rows.size() || m_rows[row].HPCode == 0)
        return;
    // Ticking keeps the name, while unticking also empties the box, just as the two buttons do.
    if (m_rows[row].ticked)
        untickCurrent(row);
    else
        setTicked(row, true);
}

void TfrmResHPEdit::cmdSelClick()
{
    setTicked(SGridHP->currentRow(), true);
}

void TfrmResHPEdit::cmdUnSelClick()
{
    untickCurrent(SGridHP->currentRow());
}

void TfrmResHPEdit::cmdSelAllClick()
{
    if (!hasPaddles())
        return;
    for (int r = 0; r < m_rows.size(); ++r)
        setTicked(r, true);
}

void TfrmResHPEdit::cmdUnSelAllClick()
{
    if (!hasPaddles())
        return;
    // Uses setTicked rather than untickCurrent, so the names and the text in the box survive and
    // the rows can be ticked again.
    for (int r = 0; r < m_rows.size(); ++r)
        setTicked(r, false);
}

bool TfrmResHPEdit::SaveData()
{
    // Picks up text still in the box. Only a changed text counts, so saving does not tick a row
    // the clerk has just unticked.
    commitNameBox(true);
    const Paddle::LotCheck check = Paddle::checkLotRows(m_rows);
    switch (check.kind) {
    case Paddle::LotCheck::MissingName:
        // check.row counts from 0 and the message from 1. Making the row current also brings the
        // name box to it, ready for typing.
        Prompt::warning(this, QStringLiteral("第") + QString::number(check.row + 1) + QStringLiteral("行，号牌:") +
                                  QString::number(check.HPCode) +
                                  QStringLiteral(" 您选中了该号牌，但没有输入竞价人名称"));
        SGridHP->setCurrentCell(check.row, ColName);
        return false;
    case Paddle::LotCheck::DuplicateName:
        Prompt::warning(this, QStringLiteral("竞价人[") + check.name + QStringLiteral("]的号牌存在重复录入的问题。"));
        SGridHP->setCurrentCell(check.row, ColName);
        return false;
    case Paddle::LotCheck::Ok:
        break;
    }
    if (!Paddle::saveLotRows(m_resId, m_rows)) {
        Prompt::critical(this, QStringLiteral("存储数据发生错误！"));
        return false;
    }
    return true;
}

void TfrmResHPEdit::cmdSaveClick()
{
    // A failed check or write leaves the dialog open with its rows, so EditLotPaddles returns true
    // only after a successful save.
    if (SaveData())
        accept();
}
