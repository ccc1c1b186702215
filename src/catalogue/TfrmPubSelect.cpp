#include "catalogue/TfrmPubSelect.h"

#include "catalogue/PubData.h"
#include "widgets/DataGrid.h"

#include <QPushButton>

TfrmPubSelect::TfrmPubSelect(QWidget* parent) : ListDialog(Mode::Pick, 0, parent, "cmdClose")
{
    setObjectName(QStringLiteral("frmPubSelect"));
    setWindowTitle(QStringLiteral("选择公告"));
    resize(620, 420);
    setReadError(QStringLiteral("读取数据库发生错误！"));
    cmdClose = exitButton();
    // Enter on a button presses it here: the picker has no fields to move between.
    cmdSelect->setAutoDefault(true);
    cmdClose->setAutoDefault(true);

    // Wide enough for a full announcement title such as "…国有建设用地使用权及房产拍卖会公告".
    DBGridEh1->setColumns({ColumnSpec::text(QStringLiteral("PubCode"), QStringLiteral("公告编号"), 110),
                           ColumnSpec::text(QStringLiteral("PubTitle"), QStringLiteral("公告主题"), 460)});
}

bool TfrmPubSelect::loadRows(RowSet& rows)
{
    return Pub::loadPickList(rows);
}

bool TfrmPubSelect::Execute(QWidget* parent, qint64& id, QString& pubCode, QString& pubTitle)
{
    TfrmPubSelect dlg(parent);
    if (!dlg.ReadyData() || dlg.exec() != QDialog::Accepted)
        return false;
    id = dlg.chosenId();
    pubCode = dlg.chosen(QStringLiteral("PubCode")).toString();
    pubTitle = dlg.chosen(QStringLiteral("PubTitle")).toString();
    return true;
}
