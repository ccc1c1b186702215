// The floor page: announcement, lot queue, preparing and starting a lot, the paddle grid, find/next
// and the start-price correction.

#include "floor/FloorPage.h"

#include "catalogue/TfrmPubSelect.h"
#include "common/NumberFormat.h"
#include "data/SysParams.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"
#include "widgets/TfrmInputAFloat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTableWidget>

#include <algorithm>

namespace {

// Replaces a combo's list and keeps the text the clerk has in it.
void refill(QComboBox* box, const QStringList& items)
{
    // The text is taken before clear(), which would empty it, and put back last, because filling
    // an empty combo makes its first item current and overwrites the text.
    const QString text = box->currentText();
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(items);
    box->setEditText(text);
}

} // namespace

void FloorPage::sbSelectPubClick()
{
    qint64 id = -1;
    QString code, title;
    // Cancelling the picker leaves the present announcement and its lot as they are.
    if (!TfrmPubSelect::Execute(this, id, code, title))
        return;
    choosePub(id, code, title);
}

void FloorPage::choosePub(qint64 pubId, const QString& pubCode, const QString& pubTitle)
{
    EditPubNo->setText(pubCode);
    EditPubTitle->setText(pubTitle);
    // The session switches first, because the pick lists, paddles, ladder names and queue shown
    // below are all read from it.
    const bool queueOk = m_session.choosePub(pubId, pubCode, pubTitle);
    // The announcement's own place; without one the place last used stays.
    if (!m_session.saleAddress().isEmpty())
        EditAddress->setEditText(m_session.saleAddress());
    // A failed queue read does not stop here: the pick lists and ladders have their own reads and
    // are still shown.
    if (!queueOk)
        Prompt::warning(this, QStringLiteral("读取数据库发生错误！"));

    const FloorPickLists& lists = m_session.pickLists();
    refill(EditZCR, lists.ZCR);
    refill(EditPMZC, lists.PMZC);
    refill(EditJDR, lists.JDR);
    refill(EditJDJG, lists.JDJG);
    // refill keeps the edit text, so the announcement's address set above survives the new list.
    refill(EditAddress, lists.PMAddress);
    ListAllHP->clear();
    ListAllHP->addItems(m_session.allPaddles());
    {
        // Signals are blocked so that refilling does not run chooseLadder; the session has already
        // switched the ladder off, which matches index 0.
        const QSignalBlocker block(cmbDyJJGZ);
        cmbDyJJGZ->clear();
        // With no ladder names the combo still gets one entry, at the index that chooseLadder
        // takes as "off".
        cmbDyJJGZ->addItems(m_session.ladderNames().isEmpty() ? QStringList{QStringLiteral("不采用")}
                                                              : m_session.ladderNames());
        cmbDyJJGZ->setCurrentIndex(0);
    }

    reloadQueueKeepingLot();
    if (DBGridEh4->rowCount() > 0) {
        // The first lot is prepared by the move, or here when the grid already stands on it.
        const bool atFirst = DBGridEh4->currentRow() == 0;
        DBGridEh4->setCurrentRow(0);
        if (atFirst)
            dsResNowSaleAfterScroll();
    } else {
        // Nothing to prepare: leave any running state of the previous announcement.
        Panel11->hide();
        Panel10->hide();
        cmdCJ->setEnabled(false);
        cmdLowPrice->setEnabled(false);
        cmdLPHCP->setEnabled(false);
        cmdEditStartPrice->setEnabled(false);
        DBGridEh5->setRowSet(RowSet{});
    }
}

namespace {
// "重拍" for a lot that is sold or not sold, "修改起拍价格" for one that waits.
void followLotState(FloorPage* page)
{
    // State 0 waits, 1 is sold and 2 is not sold. Other values disable both buttons; ReadyResSale
    // captions such a lot as withdrawn.
    const int stu = page->DBGridEh4->currentValue(QStringLiteral("SaleStu")).toInt();
    page->cmdLPHCP->setEnabled(stu == 1 || stu == 2);
    page->cmdEditStartPrice->setEnabled(stu == 0);
}
} // namespace

void FloorPage::reloadQueueKeepingLot()
{
    // Replacing the rows can move the current row. Without this guard dsResNowSaleAfterScroll
    // would then prepare a lot in the middle of the reload, closing the bid panel and clearing the
    // typed price.
    m_fillingLotList = true;
    // When no announcement is chosen or the read fails, the grid and the name list keep their
    // content, and no message is shown from here.
    if (m_session.pubId() >= 0 && m_session.RreadyPubResListForSale(m_session.pubId())) {
        DBGridEh4->setRowSet(m_session.queue());
        // Codes such as "JC2027-18-004" are what the clerk calls lots by: the column shows them whole.
        const int code = DBGridEh4->model()->columnOf(QStringLiteral("ResCode"));
        const QFontMetrics fm = DBGridEh4->view()->fontMetrics();
        int widest = 0;
        for (int r = 0; r < DBGridEh4->rowCount(); ++r)
            widest = std::max(widest, fm.horizontalAdvance(DBGridEh4->model()->value(r, code).toString()));
        // The column is widened but not narrowed: a widest code of 90 pixels asks for 108, so a
        // column of 100 grows to 108 and one of 120 stays.
        if (DBGridEh4->columnWidth(code) < widest + 18)
            DBGridEh4->view()->setColumnWidth(code, widest + 18);
        fitQueueColumns();
        const QStringList& names = m_session.lotNames();
        // The rows must exist before setItem can place anything in them. The table takes ownership
        // of the items, and the first column counts lots from 1.
        GridJD->setRowCount(int(names.size()));
        for (int r = 0; r < names.size(); ++r) {
            GridJD->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
            GridJD->setItem(r, 1, new QTableWidgetItem(names.at(r)));
        }
    }
    // From here on a row change prepares its lot again, so the guard has to be cleared whether or
    // not the read worked.
    m_fillingLotList = false;
    // A hammer or a no-sale changes the state of the lot that stays current.
    if (DBGridEh4->currentRow() >= 0)
        followLotState(this);
}

void FloorPage::dsResNowSaleAfterScroll()
{
    if (m_fillingLotList || DBGridEh4->currentRow() < 0)
        return;
    followLotState(this);
    const qint64 id = DBGridEh4->currentValue(QStringLiteral("ID")).toLongLong();
    ReadyResSale(id);
    // The link gets the lot's id last; by then a successful ReadyResSale has already handed it the
    // main picture.
    m_session.link().setCurrentLotId(id);
}

void FloorPage::ReadyResSale(qint64 lotId)
{
    // Both ending buttons go off before the load, so a lot that cannot be read does not leave them
    // enabled for the previous one.
    cmdLowPrice->setEnabled(false);
    cmdCJ->setEnabled(false);
    if (!m_session.ReadyResSale(lotId))
        return;
    const FloorLot& lot = m_session.lot();

    switch (lot.SaleStu) {
    case 0:
        cmdStart->setEnabled(true);
        // This caption is also a condition: cmdStartClick starts a lot only while the button reads
        // exactly this, so the two strings must change together.
        cmdStart->setText(QStringLiteral("启动交易"));
        break;
    case 1:
    case 2:
        cmdStart->setEnabled(false);
        cmdStart->setText(QStringLiteral("已交易完成"));
        break;
    default:
        cmdStart->setEnabled(false);
        cmdStart->setText(QStringLiteral("已撤消拍卖"));
        break;
    }
    cmdStart->show();
    Panel10->hide();
    // Has to come before setResultButtons below, which takes a hidden Panel11 to mean that no lot
    // is running.
    Panel11->hide();

    const bool yuan = lot.yuanLot();
    // These labels decide more than the look: yuanUnit reads lblUnit2, so the label sets how typed
    // prices are parsed and formatted on this page.
    for (QLabel* unit : {lblUnit2, lblUnit, lblUnitNext})
        unit->setText(MoneyUnitName(yuan));
    // Start price plus one step: a start of 100 with a step of 5 shows 105 as the next price.
    EditNext->setText(FormatAskingPrice(lot.MoneyStart + lot.MoneyStep, yuan));
    EditStep->setText(lot.MoneyStep.format(QStringLiteral("0.00"), lot.bidUnit()));
    EditMoneyStart->setText(lot.MoneyStart.format(QStringLiteral("0.0000"), lot.bidUnit()));
    EditPrice->clear();

    Panel9->setText(QStringLiteral("该宗交易将对编号为 [") + EditPubNo->text() + QStringLiteral("] 共 ") +
                    QString::number(m_session.lotCount()) + QStringLiteral(" 宗拍品进行拍卖"));

    {
        const QSignalBlocker block(cmbHP);
        cmbHP->clear();
        cmbHP->addItems(m_session.lotPaddles());
        if (cmbHP->count() > 0)
            cmbHP->setCurrentIndex(0);
    }
    // Must follow the session's ReadyResSale, since the grid is laid out from that lot's paddles.
    layoutPaddleGrid();
    showBids();
    setResultButtons();
}

void FloorPage::ReadySaleDetailed()
{
    // A failed read leaves the session's earlier bids in place, and those are then shown again.
    m_session.ReadySaleDetailed();
    showBids();
    setResultButtons();
}

void FloorPage::showBids()
{
    DBGridEh5->setRowSet(m_session.bidRows());
}

void FloorPage::setResultButtons()
{
    // isHidden asks whether the panel itself was hidden; isVisible would also be false while the
    // whole page is not on screen, and the buttons would go off for a running lot.
    if (Panel11->isHidden()) {
        cmdCJ->setEnabled(false);
        cmdLowPrice->setEnabled(false);
    } else {
        // A hammer needs at least one bid; a no-sale does not, since nobody may have bid.
        cmdCJ->setEnabled(!m_session.bids().isEmpty());
        cmdLowPrice->setEnabled(true);
    }
}

void FloorPage::cmdStartClick()
{
    if (EditPubNo->text().isEmpty()) {
        Prompt::warning(this, QStringLiteral("请首先选择公告！"));
        return;
    }
    if (m_session.lotCount() == 0) {
        Prompt::warning(this, QStringLiteral("选定的公告没有可交易的拍品！"));
        return;
    }
    if (cmdStart->text() != QStringLiteral("启动交易") || !m_session.hasLot())
        return;

    // With MissingPeople the session returns before changing anything, so the page can stop here
    // with the lot still waiting.
    const FloorSession::StartResult r = m_session.startLot(people(), options());
    if (r == FloorSession::StartResult::MissingPeople) {
        Prompt::warning(this, QStringLiteral("根据您的参数设置：拍卖主持,拍卖会主持,监督人,监督机构等信息必须输入！"));
        return;
    }
    keepPeople();
    const FloorLot& lot = m_session.lot();
    // The field opens with the start price itself, not a step above it: with no bids the last
    // price is zero, so the first bid may be at the start price.
    EditPrice->setText(FormatAskingPrice(lot.startPrice(), lot.yuanLot()));
    Panel11->show();
    cmdStart->hide(); // its place stays empty (retained size): the buttons beside it do not move
    cmdLowPrice->setEnabled(true);
    cmb2580Unit->setCurrentIndex(m_session.unit2580());
    // "减价" follows its parameter and nothing else: off, it never becomes usable.
    cmdDec->setEnabled(Para::current().CanUseDec);
    // The lot is running even when this write failed: Panel11 is open and bids can be entered.
    if (r == FloorSession::StartResult::DisplayFailed) {
        showDisplayWriteError();
        return;
    }
    // A lot may already have stored bids from earlier, loaded when it was prepared; it can then be
    // hammered at once.
    if (!m_session.bids().isEmpty())
        cmdCJ->setEnabled(true);
    Panel10->show();
}

void FloorPage::GridHPClick(int row, int column)
{
    const QTableWidgetItem* item = GridHP->item(row, column);
    if (!item || item->text().isEmpty())
        return;
    cmbHP->setEditText(item->text());
    // The first paddle click after a bid copies the next price; later clicks change the paddle
    // alone, so a typed price is not overwritten. With 105 as next price, paddle 8 gives 105; if
    // the clerk types 110 and clicks paddle 12, 110 stays. Preparing or starting a lot and storing
    // a bid clear the mark.
    if (!m_session.nextPriceTaken()) {
        m_session.setNextPriceTaken(true);
        EditPrice->setText(EditNext->text());
    }
    if (Panel11->isVisible())
        EditPrice->setFocus();
}

void FloorPage::ResetGrid()
{
    layoutPaddleGrid();
}

void FloorPage::layoutPaddleGrid()
{
    const QStringList& paddles = m_session.lotPaddles();
    const QSize area = GridHP->viewport()->size();
    const PaddleGridLayout l = paddleGridLayout(int(paddles.size()), area.width(), area.height());

    GridHP->clear();
    GridHP->setRowCount(l.side);
    GridHP->setColumnCount(l.side);
    // In a very small viewport the height can fall to zero or below: 40 pixels over 10 rows give
    // 40 / 10 - 5 = -1, which is raised to 1.
    GridHP->verticalHeader()->setDefaultSectionSize(std::max(1, l.rowHeight));
    GridHP->horizontalHeader()->setDefaultSectionSize(std::max(1, l.columnWidth));
    QFont gridFont = GridHP->font();
    gridFont.setPointSize(l.fontSize);
    gridFont.setBold(true);
    GridHP->setFont(gridFont);

    const int s = std::max(1, l.cellSize());
    for (int i = 0; i < paddles.size(); ++i) {
        auto* item = new QTableWidgetItem(paddles.at(i));
        item->setTextAlignment(Qt::AlignCenter);
        QFont f = gridFont;
        // The size is worked out for each text separately, so a long paddle number does not shrink
        // the others.
        f.setPointSize(GetFontSize(gridFont, paddles.at(i), s));
        item->setFont(f);
        // Cells fill row by row: with a side of 4, index 6 lands in row 1, column 2. The grid owns
        // the items.
        GridHP->setItem(i / l.side, i % l.side, item);
    }
}

void FloorPage::cmdEditStartPriceClick()
{
    if (!m_session.hasLot())
        return;
    // The dialog works in units of 10,000 yuan whatever unit the lot is bid in, so 0.5 means 5,000
    // yuan.
    double value = m_session.lot().MoneyStart.toWan();
    if (!TfrmInputAFloat::Execute(
            this, QStringLiteral("请输入新的起拍价格(以万为单位，如果是千，则为小数 比如 0.5000为五千)："),
            QStringLiteral("999999.9999"), value))
        return;
    const qint64 id = m_session.lot().ID;
    // The mask holds the figure well inside the money range; a failure leaves the old price on screen.
    m_session.updateStartPrice(Money::wanOrZero(value));
    reloadQueueKeepingLot();
    // The reload does not prepare the current lot, so this call brings the new price into the
    // session's lot and the page's fields.
    ReadyResSale(id);
}

void FloorPage::SpeedButton17Click()
{
    if (!DBGridEh4->isLoaded())
        return;
    // Kept so that the selection can return to this lot when the code is not found.
    const QVariant remembered = DBGridEh4->currentValue(QStringLiteral("ID"));
    bool ok = false;
    const QString code =
        QInputDialog::getText(this, QStringLiteral("请输入查找的拍品编号："), QStringLiteral("请输入查找的拍品编号："),
                              QLineEdit::Normal, QStringLiteral("000"), &ok);
    // The prefilled 000 left as it is counts as no entry.
    if (!ok || code.isEmpty() || code == QStringLiteral("000"))
        return;
    DBGridEh4->setCurrentRow(0);
    // The row found is one of the session's queue, so it is turned into an ID before the grid is
    // asked to go there.
    const int row = m_session.findLotRow(code);
    if (row >= 0)
        DBGridEh4->locate(QStringLiteral("ID"), m_session.lotIdAt(row));
    else if (remembered.isValid())
        DBGridEh4->locate(QStringLiteral("ID"), remembered);
}

void FloorPage::SpeedButton18Click()
{
    const int row = DBGridEh4->currentRow();
    // On the last row nothing happens; the search for a next lot does not wrap round to the first.
    if (row >= 0 && row + 1 < DBGridEh4->rowCount())
        DBGridEh4->setCurrentRow(row + 1);
}

void FloorPage::showDisplayWriteError()
{
    Prompt::warning(this, QStringLiteral("存储临时数据文件发生错误！"));
}
