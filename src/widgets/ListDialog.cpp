/*
 * Runs a list of records: ReadyData fills the grid through the loadRows hook, and the button
 * handlers call the add, edit and delete hooks and reload when one returns true. Selecting marks
 * the dialog as picked and accepts it, after which chosen reads fields from the grid's current
 * row. The constructor loads nothing, since the derived class's hooks can't be called from it;
 * ReadyData has to be called later.
 */
#include "widgets/ListDialog.h"

#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ListDialog::ListDialog(Mode mode, int buttons, QWidget* parent, const char* exitName) : QDialog(parent), m_mode(mode)
{
    DBGridEh1 = named(new DataGrid(this), "DBGridEh1");
    DBGridEh1->setKeyField(QStringLiteral("ID"));

    m_buttons = new QHBoxLayout;
    const bool manages = mode != Mode::Pick;
    // Returns null for a button whose bit is missing: with Add | Delete = 5, 5 & Edit is 0. When
    // the dialog only picks, a requested button is still created but hidden, so its pointer stays
    // valid.
    const auto make = [&](Button b, const QString& caption, const char* name) -> QPushButton* {
        if (!(buttons & b))
            return nullptr;
        QPushButton* button = namedButton(this, caption, name);
        if (!manages)
            button->setVisible(false);
        m_buttons->addWidget(button);
        return button;
    };
    cmdAdd = make(Add, QStringLiteral("新增(&A)"), "cmdAdd");
    cmdEdit = make(Edit, QStringLiteral("修改(&E)"), "cmdEdit");
    cmdDel = make(Delete, QStringLiteral("删除(&D)"), "cmdDel");
    // Taken before the stretch is added, so extra buttons land on the left: with all three buttons
    // present it is 3.
    m_extraAt = m_buttons->count();
    m_buttons->addStretch();
    cmdSelect = namedButton(this, QStringLiteral("选中(&S)"), "cmdSelect");
    if (mode == Mode::Manage)
        cmdSelect->setVisible(false);
    m_buttons->addWidget(cmdSelect);
    m_exit = namedButton(this, QStringLiteral("退出(&X)"), exitName);
    m_buttons->addWidget(m_exit);

    m_root = new QVBoxLayout(this);
    m_root->addWidget(DBGridEh1, 1);
    m_root->addLayout(m_buttons);

    if (cmdAdd)
        connect(cmdAdd, &QPushButton::clicked, this, &ListDialog::cmdAddClick);
    if (cmdEdit)
        connect(cmdEdit, &QPushButton::clicked, this, &ListDialog::cmdEditClick);
    if (cmdDel)
        connect(cmdDel, &QPushButton::clicked, this, &ListDialog::cmdDelClick);
    connect(cmdSelect, &QPushButton::clicked, this, &ListDialog::cmdSelectClick);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGridEh1, &DataGrid::rowActivated, this, &ListDialog::DBGridEh1DblClick);
}

QHBoxLayout* ListDialog::searchRow()
{
    if (!m_search) {
        m_search = new QHBoxLayout;
        m_root->insertLayout(0, m_search);
    }
    return m_search;
}

QPushButton* ListDialog::addExtraButton(const QString& caption, const char* name, bool manageOnly)
{
    QPushButton* b = namedButton(this, caption, name);
    if (manageOnly && m_mode == Mode::Pick)
        b->setVisible(false);
    // Moving the index along keeps extra buttons in the order they were added.
    m_buttons->insertWidget(m_extraAt++, b);
    return b;
}

void ListDialog::setBody(QLayout* body)
{
    // Leaves the grid a child of the dialog and just takes it out of the layout. The position is
    // looked up afterwards, so `body` lands directly above the buttons with or without a search
    // row.
    m_root->removeWidget(DBGridEh1);
    m_root->insertLayout(m_root->indexOf(m_buttons), body, 1);
}

void ListDialog::setReadError(const QString& text, bool asWarning)
{
    m_readError = text;
    m_readErrorIsWarning = asWarning;
}

void ListDialog::setNoRowTexts(const QString& noRowToEdit, const QString& noRowToDelete)
{
    m_noRowToEdit = noRowToEdit;
    m_noRowToDelete = noRowToDelete;
}

bool ListDialog::ReadyData()
{
    RowSet rs;
    // Rows are read into a local set first, so a failed read leaves the grid untouched.
    if (!loadRows(rs)) {
        if (m_readErrorIsWarning)
            Prompt::warning(this, m_readError);
        else
            Prompt::critical(this, m_readError);
        return false;
    }
    DBGridEh1->setRowSet(std::move(rs));
    return true;
}

QVariant ListDialog::chosen(const QString& field) const
{
    return m_picked ? DBGridEh1->currentValue(field) : QVariant();
}

qint64 ListDialog::currentId() const
{
    return DBGridEh1->currentRow() < 0 ? -1 : DBGridEh1->currentValue(QStringLiteral("ID")).toLongLong();
}

bool ListDialog::addRecord(qint64*)
{
    // The default hooks report that nothing was stored, so a button without an override changes
    // and reloads nothing.
    return false;
}

bool ListDialog::editRecord(qint64)
{
    return false;
}

bool ListDialog::deleteRecord(qint64)
{
    return false;
}

void ListDialog::cmdAddClick()
{
    qint64 newId = -1;
    if (!addRecord(&newId))
        return;
    // Set before the reload, so changed() reports the stored record even if reading the list then
    // fails.
    m_changed = true;
    if (ReadyData())
        DBGridEh1->locate(QStringLiteral("ID"), newId);
}

void ListDialog::cmdEditClick()
{
    // Without this check the hook would receive -1 as the id.
    if (DBGridEh1->currentRow() < 0) {
        if (!m_noRowToEdit.isEmpty())
            Prompt::warning(this, m_noRowToEdit);
        return;
    }
    if (!editRecord(currentId()))
        return;
    m_changed = true;
    ReadyData();
}

void ListDialog::cmdDelClick()
{
    if (DBGridEh1->currentRow() < 0) {
        if (!m_noRowToDelete.isEmpty())
            Prompt::warning(this, m_noRowToDelete);
        return;
    }
    if (!deleteRecord(currentId()))
        return;
    m_changed = true;
    ReadyData();
}

void ListDialog::cmdSelectClick()
{
    if (DBGridEh1->currentRow() < 0)
        return;
    // Set before accept(), so code reacting to the accepted signal can already read chosen().
    m_picked = true;
    accept();
}

void ListDialog::DBGridEh1DblClick()
{
    // ManageAndPick selects on a double click; there, editing needs its button.
    if (m_mode == Mode::Manage)
        cmdEditClick();
    else
        cmdSelectClick();
}
