// The floor page: bid entry, asking-price steps, price decrease, the price display update and the
// keyboard.

#include "floor/FloorPage.h"

#include "common/NumberFormat.h"
#include "data/SysParams.h"
#include "widgets/Prompt.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

// The raw paddle and price texts go to confirmBid, which does the checking and storing; the page
// picks the message box and the field to return to. A refused bid leaves both fields as typed, so
// the clerk can correct them.
void FloorPage::sbPubClick()
{
    if (!m_session.hasLot())
        return;
    const FloorSession::BidOutcome r =
        m_session.confirmBid(cmbHP->currentText(), EditPrice->text(), people(), options());
    switch (r.status) {
    case FloorSession::BidOutcome::NotLotPaddle:
    case FloorSession::BidOutcome::UnknownPaddle:
        Prompt::warning(this, r.message);
        cmbHP->setFocus();
        return;
    case FloorSession::BidOutcome::PriceTooLow:
    case FloorSession::BidOutcome::PriceOutOfRange:
        Prompt::warning(this, r.message);
        EditPrice->setFocus();
        EditPrice->selectAll();
        return;
    case FloorSession::BidOutcome::StoreFailed:
        Prompt::critical(this, r.message);
        return;
    case FloorSession::BidOutcome::Stored:
        break;
    }
    keepPeople();
    showBids();
    setResultButtons();
    // confirmBid has already worked out this price from the accepted bid and cleared the taken
    // mark, so the next paddle click copies it into EditPrice.
    EditNext->setText(FormatAskingPrice(r.nextPrice, m_session.lot().yuanLot()));
    EditPrice->clear();
    cmb2580Unit->setCurrentIndex(m_session.unit2580());
    // The bid is stored by now; a failed display write is reported and takes nothing back.
    if (!r.displayWritten)
        showDisplayWriteError();
}

std::optional<Money> FloorPage::typedPrice()
{
    // The figure is read in the unit that lblUnit2 shows. Callers that get nothing just return,
    // because the message has already been shown.
    const std::optional<Money> price = ParseAskingPrice(EditPrice->text(), yuanUnit());
    if (!price) {
        Prompt::warning(this, PriceOutOfRangeMessage());
        EditPrice->setFocus();
    }
    return price;
}

void FloorPage::sbAddClick()
{
    const std::optional<Money> price = typedPrice();
    if (!price)
        return;
    // Zero gives nothing to step from, so the first press takes over the next price and a second
    // press steps on from it: with 105 in EditNext, first 105, then one step beyond 105.
    if (price->isZero()) {
        EditPrice->setText(EditNext->text());
        return;
    }
    const Money next = m_session.nextAskingPrice(*price, options());
    EditPrice->setText(FormatAskingPrice(next, yuanUnit()));
    cmb2580Unit->setCurrentIndex(m_session.unit2580());
}

void FloorPage::sbSEPARATORClick()
{
    const std::optional<Money> price = typedPrice();
    Money lower;
    // The order matters: the price is dereferenced only once it is known to hold a value. When
    // lowerPrice refuses, the field stays unchanged.
    if (!price || !m_session.lowerPrice(*price, options(), lower))
        return;
    EditPrice->setText(FormatAskingPrice(lower, yuanUnit()));
    cmb2580Unit->setCurrentIndex(m_session.unit2580());
}

void FloorPage::cmdDecClick()
{
    if (!m_session.hasLot() || !Para::current().CanUseDec)
        return;
    const std::optional<Money> price = typedPrice();
    if (!price)
        return;
    Money lower;
    // Unlike sbSEPARATORClick, this also writes the lowered price to the display; no bid is
    // stored.
    const FloorSession::DecreaseResult r = m_session.decreasePrice(*price, options(), lower);
    if (r == FloorSession::DecreaseResult::Refused)
        return;
    EditPrice->setText(FormatAskingPrice(lower, yuanUnit()));
    cmb2580Unit->setCurrentIndex(m_session.unit2580());
    if (r == FloorSession::DecreaseResult::DisplayFailed) {
        showDisplayWriteError();
        return;
    }
    Panel10->show();
}

void FloorPage::ReadyNewPriceShow()
{
    if (!m_session.hasLot())
        return;
    // The update is built afresh from the session and the current options, so a changed chk2580
    // reaches the display without a new bid.
    if (!m_session.writePriceUpdate(options()))
        showDisplayWriteError();
}

void FloorPage::chk2580Click()
{
    ReadyNewPriceShow();
}

void FloorPage::cmbDyJJGZClick()
{
    // The combo index goes straight into the session's ladder list; index 0 and no selection both
    // switch the ladder off.
    m_session.chooseLadder(cmbDyJJGZ->currentIndex());
}

void FloorPage::EditPriceKeyPress()
{
    sbAddClick();
}

// The main window's key preview while this page shows. Returns true when the key is used up: only
// keys pressed inside the bid entry panel (its number fields take no signs anyway); elsewhere the key
// also reaches its field, as it did before.
bool FloorPage::FormKeyDown(QKeyEvent* event, QWidget* receiver)
{
    const int key = event->key();
    const bool keypad = event->modifiers().testFlag(Qt::KeypadModifier);
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    const bool padPlus = keypad && key == Qt::Key_Plus;                                    // VK 107
    const bool padSeparator = keypad && key == Qt::Key_Comma;                              // VK 108
    // On a US layout the same key gives Key_Equal without Shift and Key_Plus with it, so both
    // count as plus; the minus key below is treated alike.
    const bool mainPlus = !keypad && (key == Qt::Key_Equal || key == Qt::Key_Plus);        // VK 187
    const bool mainMinus = !keypad && (key == Qt::Key_Minus || key == Qt::Key_Underscore); // VK 189

    bool used = false;
    if (!Panel11->isHidden()) {
        if ((padPlus || mainPlus) && PanelInput->isEnabled()) {
            sbAddClick();
            used = true;
        }
        if ((padSeparator || mainMinus) && PanelInput->isEnabled()) {
            sbSEPARATORClick();
            used = true;
        }
    }
    if (shift) {
        if (mainPlus && PanelInput->isEnabled()) {
            sbAddClick();
            used = true;
        }
        if (mainMinus && PanelInput->isEnabled()) {
            sbSEPARATORClick();
            used = true;
        }
    }
    return used && Panel11->isAncestorOf(receiver);
}
