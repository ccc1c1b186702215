// The floor page: hammer, no-sale, re-auction, corrections of the bid records and the projection
// requests.

#include "floor/FloorPage.h"

#include "common/AppPaths.h"
#include "common/NumberFormat.h"
#include "data/SysParams.h"
#include "floor/PriceLadder.h"
#include "floor/TfrmCJEnsure.h"
#include "floor/TfrmEditASaleDetail.h"
#include "platform/Sound.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

namespace {

// An answer other than Yes counts as a refusal, so callers simply return on false.
bool yes(QWidget* parent, const QString& text)
{
    return Prompt::question(parent, text) == QMessageBox::Yes;
}

// A stored amount as plain text: the shortest form, no trailing zeros.
// Every significant decimal of an amount in 10,000 yuan.
QString plainNumber(Money v)
{
    return v.format(QString(), MoneyUnit::Wan);
}

} // namespace

void FloorPage::cmdCJClick()
{
    const FloorBid* latest = m_session.latestBid();
    if (!latest) {
        Prompt::warning(this, QStringLiteral("没有竞价记录，无法成交！"));
        return;
    }
    // The code is copied out here because hammer reloads the bid list, after which `latest` must
    // not be used.
    QString code = QString::number(latest->HPCode);
    if (!TfrmCJEnsure::Execute(this, code))
        return;
    const bool yuan = m_session.lot().yuanLot();
    // The session opens no dialog of its own: it hands this question on to FInishASale, and a
    // refused reserve comes back as ReserveRefused, which needs no further message.
    const FloorSession::HammerOutcome r = m_session.hammer(
        code,
        [this, yuan](Money reserve) {
            return yes(this, QStringLiteral("最高报价未达到设定的保留成交价：") + FormatLotMoney(reserve, yuan) +
                                 QStringLiteral("\n是否继续确认成交？"));
        },
        options());
    // Shown before the status is looked at: hammer may have changed the paddle and reloaded the
    // bids even when the sale was then refused.
    showBids();
    switch (r.status) {
    case FloorSession::HammerOutcome::NoBids:
    case FloorSession::HammerOutcome::NotLotPaddle:
        Prompt::warning(this, r.message);
        return;
    case FloorSession::HammerOutcome::ReserveRefused:
        return;
    case FloorSession::HammerOutcome::StoreFailed:
        Prompt::critical(this, r.message);
        return;
    case FloorSession::HammerOutcome::Sold:
        break;
    }
    Panel11->hide();
    cmdStart->setEnabled(false);
    cmdCJ->setEnabled(false);
    cmdLowPrice->setEnabled(false); // an ended lot cannot be passed as well
    Panel10->hide();
    // Rereads the queue so that the re-auction and start-price buttons follow the lot's new state.
    // The filling guard keeps the lot from being prepared again meanwhile.
    reloadQueueKeepingLot();

    // The sale is stored at this point, so a failed write costs the display update and the sound,
    // not the result.
    if (!r.displayWritten) {
        showDisplayWriteError();
        return;
    }
    if (Para::current().UseCJZS == 1)
        Sound::playFile(Arv::appPath(QStringLiteral("Img/CJZS.wav")));
}

void FloorPage::cmdLowPriceClick()
{
    if (!m_session.hasLot() || !yes(this, QStringLiteral("您确认当前拍卖无人应价或未达到保留价（流拍）吗？")))
        return;
    // noSale stores the result but leaves the display to the page, which writes it at the end,
    // after its own controls are reset.
    const FloorSession::NoSaleOutcome r = m_session.noSale();
    if (r.status == FloorSession::NoSaleOutcome::StoreFailed) {
        Prompt::critical(this, r.message);
        return;
    }
    Panel11->hide();
    cmdStart->setEnabled(false);
    cmdCJ->setEnabled(false);
    cmdLowPrice->setEnabled(false);
    Panel10->hide();
    reloadQueueKeepingLot();

    if (!m_session.writeNoSaleUpdate(options()))
        showDisplayWriteError();
}

void FloorPage::cmdLPHCPClick()
{
    if (!m_session.hasLot())
        return;
    // A copy, because ReadyResSale below replaces the session's lot.
    const FloorLot lot = m_session.lot();
    if (!yes(this, QStringLiteral("您确认选定的拍品：") + lot.ResName + QStringLiteral(" 要重新拍卖吗")))
        return;
    m_session.reauction();
    reloadQueueKeepingLot();
    // The reload holds back the scroll handler, so the lot has to be prepared explicitly here;
    // that reads its state again and brings the start button back.
    ReadyResSale(lot.ID);
}

void FloorPage::SpeedButton20Click()
{
    const FloorBid* latest = m_session.latestBid();
    if (!latest)
        return;
    if (!yes(this,
             QStringLiteral("您确认删除报价总价为") + plainNumber(latest->Total) + QStringLiteral("万的记录吗？")))
        return;
    const FloorSession::RecordOutcome r = m_session.deleteLatestBid(options());
    // The next price comes from the bid that is now the latest, or from the start price when none
    // is left.
    EditNext->setText(r.nextText);
    cmb2580Unit->setCurrentIndex(m_session.unit2580());
    showBids();
    if (!r.displayWritten)
        showDisplayWriteError();
}

void FloorPage::SpeedButton21Click()
{
    const FloorBid* latest = m_session.latestBid();
    if (!latest)
        return;
    FloorBid saved;
    if (!TfrmEditASaleDetail::Execute(this, *latest, m_session.lot().Qty, saved))
        return;
    // The session does not write the edited bid itself: it recalculates the last and next price
    // from `saved` and reloads the list, so the dialog's result must already be stored.
    const FloorSession::RecordOutcome r = m_session.latestBidEdited(saved, options());
    EditNext->setText(r.nextText);
    showBids();
    if (!r.displayWritten)
        showDisplayWriteError();
}

void FloorPage::SpeedButton22Click()
{
    ReadyNewPriceShow();
}

void FloorPage::SpeedButton19Click()
{
    if (!m_session.latestBid() || !yes(this, QStringLiteral("您确认清除本拍品的交易明细记录吗？")))
        return;
    const FloorSession::RecordOutcome r = m_session.clearAllBids(options());
    EditNext->setText(r.nextText);
    // Without bids there is nothing to hammer; ending the lot as a no-sale stays possible.
    cmdCJ->setEnabled(false);
    showBids();
    if (!r.displayWritten)
        showDisplayWriteError();
}

void FloorPage::SpeedButton16Click()
{
    // Only the paddle of the latest bid changes, so the next price is left alone.
    m_session.setLatestPaddle(cmbHP->currentText());
    showBids();
}

void FloorPage::SpeedButton32Click()
{
    emit resultsTableRequested();
}

void FloorPage::cmdLotInfoClick()
{
    if (m_session.pubId() < 0) {
        Prompt::warning(this, QStringLiteral("请首先选择用于交易的公告/批次！"));
        return;
    }
    emit lotInfoRequested();
}
