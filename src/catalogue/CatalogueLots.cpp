// Page 0: the lot list and its operations.
#include "catalogue/CataloguePage.h"

#include "catalogue/TfrmEditARes.h"
#include "catalogue/TfrmProviderList.h"
#include "catalogue/TfrmPubSelect.h"
#include "documents/TfrmPreview.h"
#include "widgets/DataGrid.h"
#include "widgets/ExcelExport.h"
#include "widgets/Prompt.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

Lots::Filter CataloguePage::filter() const
{
    Lots::Filter f;
    f.consignor = EditWTR->text();
    f.codeOrName = EditPPName->text();
    // The last item of either combo box is "全部".
    if (cmbResType1->currentIndex() >= 0 && cmbResType1->currentIndex() < cmbResType1->count() - 1)
        f.resType = cmbResType1->currentIndex();
    // The item's index is itself the status code, so the order of the items matters. With four
    // items, 0 to 2 are passed on, while 3 and "nothing selected" (-1) leave the filter's default.
    if (cmbResStu->currentIndex() >= 0 && cmbResStu->currentIndex() < cmbResStu->count() - 1)
        f.saleStu = cmbResStu->currentIndex();
    return f;
}

// Reads before it changes anything, so after an error the grid and m_lotPubId still belong
// together.
void CataloguePage::RreadyPubResList(qint64 pubId)
{
    RowSet rs;
    if (!Lots::loadList(rs, pubId, filter())) {
        Prompt::critical(this, QStringLiteral("读取数据库发生错误！"));
        return;
    }
    // This must come before setRowSet(): the row event raised there runs dsResAfterScroll(), which
    // sends m_lotPubId to the paddle panel and would otherwise name the previous announcement.
    m_lotPubId = pubId;
    // The grid holds its row events back while it loads and reports the current row once.
    DBGridEh2->setRowSet(std::move(rs));
}

// Reads for the announcement now selected, and does nothing without one. The withdraw, delete and
// move handlers instead reload m_lotPubId, the announcement whose lots are on show.
void CataloguePage::reloadLots()
{
    const qint64 pubId = currentPubId();
    if (pubId >= 0)
        RreadyPubResList(pubId);
}

// The -1 for "no current lot" is what the handlers below test, and it also goes out with
// lotPaddlesRequested.
qint64 CataloguePage::currentLotId() const
{
    const QVariant v = DBGridEh2->currentValue(QStringLiteral("ID"));
    return v.isValid() ? v.toLongLong() : -1;
}

int CataloguePage::currentLotStatus() const
{
    const QVariant v = DBGridEh2->currentValue(QStringLiteral("SaleStu"));
    return v.isValid() ? v.toInt() : -1;
}

void CataloguePage::dsResAfterScroll()
{
    // Sent before the status is looked at, so the paddle panel is told even when there is no
    // current lot (-1).
    emit lotPaddlesRequested(m_lotPubId, currentLotId());
    // Status 0 offers withdrawing and 3 offers restoring, while 1 and 2 allow neither. Without a
    // current lot the status is -1 and the button stays as it was; cmdCXClick() then gives its own
    // warning.
    switch (currentLotStatus()) {
    case 0:
        cmdCX->setText(QStringLiteral("撤拍"));
        cmdCX->setEnabled(true);
        break;
    case 1:
    case 2:
        cmdCX->setEnabled(false);
        break;
    case 3:
        cmdCX->setText(QStringLiteral("恢复拍卖"));
        cmdCX->setEnabled(true);
        break;
    default:
        break;
    }
}

bool CataloguePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditWTR && event->type() == QEvent::MouseButtonDblClick) {
        SpeedButton12Click();
        // Returning true ends the event here, so the line edit does not also select a word on the
        // double click.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CataloguePage::SpeedButton12Click()
{
    qint64 id = -1;
    QString name;
    if (!TfrmProviderList::Pick(this, id, name))
        return;
    // The filter works on the name, so the picked id is not used further. Setting the text does
    // not send returnPressed, hence the explicit reload.
    EditWTR->setText(name);
    reloadLots();
}

void CataloguePage::cmdCXClick()
{
    const qint64 lotId = currentLotId();
    if (lotId < 0) {
        Prompt::warning(this, QStringLiteral("没有需要处理的拍品记录！"));
        return;
    }
    int status = currentLotStatus();
    // The status read from the grid row goes in, and the call tells from it which way to switch.
    if (!Lots::toggleWithdraw(lotId, status, &status)) {
        Prompt::critical(this, QStringLiteral("存储数据发生错误！"));
        return;
    }
    // The row shows the new status through a reload; the lot stays current.
    RreadyPubResList(m_lotPubId);
}

void CataloguePage::cmdAddResClick()
{
    const qint64 pubId = currentPubId();
    if (pubId < 0) {
        Prompt::warning(this, QStringLiteral("请首先建立拍品所属公告！"));
        return;
    }
    // The -1 asks for a new lot. The list is read again only when the editor reports a save.
    if (TfrmEditARes::Execute(this, -1, pubId, currentPubCode()))
        RreadyPubResList(pubId);
}

// Also runs on a double click in the lot grid. A missing announcement gets a warning, a missing
// lot is passed over silently.
void CataloguePage::cmdEditAResClick()
{
    const qint64 pubId = currentPubId();
    if (pubId < 0) {
        Prompt::warning(this, QStringLiteral("请首先建立拍品所属公告！"));
        return;
    }
    const qint64 lotId = currentLotId();
    if (lotId < 0)
        return;
    if (TfrmEditARes::Execute(this, lotId, pubId, currentPubCode()))
        RreadyPubResList(pubId);
}

void CataloguePage::cmdDelAResClick()
{
    const qint64 lotId = currentLotId();
    if (lotId < 0)
        return;
    // Any status other than 0 stops here, including 3, so a withdrawn lot has to be restored
    // before it can be deleted.
    if (currentLotStatus() != 0) {
        Prompt::warning(this, QStringLiteral("选定拍品已经交易结束，不能删除！"));
        return;
    }
    if (Prompt::question(this, QStringLiteral("您确认删除选定的拍品吗？")) != QMessageBox::Yes)
        return;
    // The grid may be older than the database, so Lots::remove() can still answer Traded, with the
    // same message as above.
    switch (Lots::remove(lotId)) {
    case Lots::DeleteResult::Deleted:
        break;
    case Lots::DeleteResult::Traded:
        Prompt::warning(this, QStringLiteral("选定拍品已经交易结束，不能删除！"));
        break;
    case Lots::DeleteResult::Failed:
        Prompt::critical(this, QStringLiteral("删除数据发生错误！"));
        break;
    }
    // Runs after a refusal or failure too, so the grid shows what the database now holds.
    RreadyPubResList(m_lotPubId);
}

void CataloguePage::SpeedButton14Click()
{
    const qint64 lotId = currentLotId();
    if (lotId < 0)
        return;
    // The return value reports errors and `moved` whether the order changed, so a move with no
    // effect costs no reload.
    bool moved = false;
    if (!Lots::moveUp(lotId, &moved)) {
        Prompt::critical(this, QStringLiteral("更新数据发生错误！"));
        return;
    }
    if (moved)
        RreadyPubResList(m_lotPubId); // the key field keeps the lot current
}

void CataloguePage::SpeedButton15Click()
{
    const qint64 lotId = currentLotId();
    if (lotId < 0)
        return;
    bool moved = false;
    if (!Lots::moveDown(lotId, DBGridEh2->rowCount(), &moved)) {
        Prompt::critical(this, QStringLiteral("更新数据发生错误！"));
        return;
    }
    if (moved)
        RreadyPubResList(m_lotPubId);
}

void CataloguePage::N26Click()
{
    const qint64 lotId = currentLotId();
    if (lotId < 0) {
        Prompt::warning(this, QStringLiteral("没有需要调整的拍品！"));
        return;
    }
    // The check comes before the picker, so nobody chooses an announcement for a lot that cannot
    // move. All answers except Ok end the handler with their own message.
    switch (Lots::checkMoveToPub(lotId)) {
    case Lots::MoveCheck::Ok:
        break;
    case Lots::MoveCheck::Traded:
        Prompt::warning(this, QStringLiteral("该拍品已经交易，不能调整！"));
        return;
    case Lots::MoveCheck::HasRegistrations:
        Prompt::warning(this, QStringLiteral("该拍品已经有报名记录，不能调整！"));
        return;
    case Lots::MoveCheck::Error:
        Prompt::critical(this, QStringLiteral("读取数据库发生错误！"));
        return;
    }
    qint64 pubId = -1;
    QString code;
    QString title;
    // Only pubId is used afterwards; code and title are there because the picker fills them as
    // well.
    if (!TfrmPubSelect::Execute(this, pubId, code, title))
        return;
    if (!Lots::moveToPub(lotId, pubId)) {
        Prompt::critical(this, QStringLiteral("更新结果到数据库失败！"));
        return;
    }
    // Reloads the announcement on show, not the chosen one, so a lot moved elsewhere leaves the
    // list.
    RreadyPubResList(m_lotPubId);
}

void CataloguePage::cmdPrintResClick()
{
    // The box title carries the announcement's code, see lotTitle(), so the printout says whose
    // lots it lists.
    TfrmPreview::PrintDataGrid(this, GroupBoxRes->title(), DBGridEh2);
}

void CataloguePage::cmdResToExcelClick()
{
    // A disabled grid takes no clicks or keys, so the user cannot change the row or the sorting
    // while the export reads it. Keep the two calls paired: an early return between them would
    // leave the grid locked.
    DBGridEh2->setEnabled(false);
    ExportGridToExcel(this, GroupBoxRes->title(), DBGridEh2);
    DBGridEh2->setEnabled(true);
}
