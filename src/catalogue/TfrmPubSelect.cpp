/*
 * Runs a modal picker for one announcement. The static Execute builds the dialog on the stack, has
 * ReadyData fill the grid, and only then shows it. The select button and the grid's row activation
 * both end in cmdSelectClick, which stores the row in the m_ members and accepts. Execute copies
 * those members out only after acceptance, so a cancel or a read error leaves the caller's three
 * variables as they were.
 */
#include "catalogue/TfrmPubSelect.h"

#include "catalogue/PubData.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmPubSelect::TfrmPubSelect(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPubSelect"));
    setWindowTitle(QStringLiteral("选择公告"));
    resize(560, 420);

    DBGridEh1 = new DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setColumns({ColumnSpec::text(QStringLiteral("PubCode"), QStringLiteral("公告编号"), 150),
                           ColumnSpec::text(QStringLiteral("PubTitle"), QStringLiteral("公告主题"), 360)});
    cmdSelect = new QPushButton(QStringLiteral("选中(&S)"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdClose = new QPushButton(QStringLiteral("退出(&X)"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    auto* root = new QVBoxLayout(this);
    root->addWidget(DBGridEh1, 1);
    root->addLayout(buttons);

    connect(cmdSelect, &QPushButton::clicked, this, &TfrmPubSelect::cmdSelectClick);
    connect(DBGridEh1, &DataGrid::rowActivated, this, &TfrmPubSelect::cmdSelectClick);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmPubSelect::ReadyData()
{
    RowSet rs;
    if (!Pub::loadPickList(rs)) {
        Prompt::critical(this, QStringLiteral("读取数据库发生错误！"));
        return false;
    }
    DBGridEh1->setRowSet(std::move(rs));
    return true;
}

void TfrmPubSelect::cmdSelectClick()
{
    // ID is read by field name although the grid has no column for it. An invalid value stores
    // nothing and leaves the dialog open.
    const QVariant id = DBGridEh1->currentValue(QStringLiteral("ID"));
    if (!id.isValid())
        return;
    m_id = id.toLongLong();
    m_code = DBGridEh1->currentValue(QStringLiteral("PubCode")).toString();
    m_title = DBGridEh1->currentValue(QStringLiteral("PubTitle")).toString();
    accept();
}

bool TfrmPubSelect::Execute(QWidget* parent, qint64& id, QString& pubCode, QString& pubTitle)
{
    TfrmPubSelect dlg(parent);
    // The order matters: a failed load returns before exec, so an empty picker never follows the
    // error message.
    if (!dlg.ReadyData() || dlg.exec() != QDialog::Accepted)
        return false;
    id = dlg.m_id;
    pubCode = dlg.m_code;
    pubTitle = dlg.m_title;
    return true;
}
