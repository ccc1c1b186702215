/*
 * Corrects one stored bid in a small dialog where total and unit price follow each other through
 * the lot's quantity. ReadyData keeps the bid and the quantity and fills the fields; typing then
 * runs totalEdited or priceEdited, which rewrites the other amount. SaveData reads the fields
 * back, has FloorStore update the row and only then replaces m_bid. Execute copies that bid to the
 * caller once the dialog is accepted.
 */
#include "floor/TfrmEditASaleDetail.h"

#include "catalogue/LotRules.h"
#include "common/NumberFormat.h"
#include "floor/FloorStore.h"
#include "floor/PriceLadder.h"
#include "widgets/EnterToNextControl.h"
#include "widgets/Prompt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
const QString kPaddleMask = QStringLiteral("99999;1;_");
const QString kMoneyMask = QStringLiteral("9999999999.9999;1;_");

// The mask is turned into a pattern for a validator instead of a QLineEdit input mask. The
// validator is a child of the field and is deleted with it.
QLineEdit* maskedEdit(QWidget* parent, const char* name, const QString& mask)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setValidator(new QRegularExpressionValidator(maskPattern(parseNumberMask(mask)), e));
    return e;
}

double fieldValue(const QLineEdit* e)
{
    return CleanNumberText(e->text()).toDouble();
}

// An amount field in 10,000 yuan, to the four decimals it shows; nothing beyond the money range.
std::optional<Money> fieldMoney(const QLineEdit* e)
{
    return Money::from(fieldValue(e), MoneyUnit::Wan, 4);
}

// Shows the same four decimals that fieldMoney reads: 12,345 yuan appears as 1.2345 and reads back
// as 12,345, the last decimal being one yuan.
QString moneyText(Money v)
{
    return v.format(QStringLiteral("0.0000"), MoneyUnit::Wan);
}
} // namespace

TfrmEditASaleDetail::TfrmEditASaleDetail(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEditASaleDetail"));
    setWindowTitle(QStringLiteral("修改交易明细记录"));

    EditHPCode = maskedEdit(this, "EditHPCode", kPaddleMask);
    EditTotal = maskedEdit(this, "EditTotal", kMoneyMask);
    EditPrice = maskedEdit(this, "EditPrice", kMoneyMask);
    cmdSave = new QPushButton(QStringLiteral("保存(&S)"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel = new QPushButton(QStringLiteral("取消(&X)"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // With auto-default off, Enter in a field does not press Save or Cancel and stays free for
    // EnterToNextControl.
    cmdSave->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("竞价牌号"), this), 0, 0);
    grid->addWidget(EditHPCode, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("总    价"), this), 1, 0);
    grid->addWidget(EditTotal, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("万元"), this), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("单    价"), this), 2, 0);
    grid->addWidget(EditPrice, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("万元"), this), 2, 2);
    grid->setColumnMinimumWidth(1, 160);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addLayout(buttons);

    // textEdited fires for the user's typing only, so a computed value never starts another computation.
    connect(EditTotal, &QLineEdit::textEdited, this, &TfrmEditASaleDetail::totalEdited);
    connect(EditHPCode, &QLineEdit::textEdited, this, &TfrmEditASaleDetail::totalEdited);
    connect(EditPrice, &QLineEdit::textEdited, this, &TfrmEditASaleDetail::priceEdited);
    connect(cmdSave, &QPushButton::clicked, this, &TfrmEditASaleDetail::cmdSaveClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    EnterToNextControl(this);
}

// setText emits no textEdited, so the stored total and price appear as they are, even where
// rounding keeps them from multiplying out exactly.
void TfrmEditASaleDetail::ReadyData(const FloorBid& bid, double qty)
{
    m_bid = bid;
    m_qty = qty;
    EditHPCode->setText(QString::number(bid.HPCode));
    EditTotal->setText(moneyText(bid.Total));
    EditPrice->setText(moneyText(bid.Price));
}

// A total of 1.0000 with a quantity of 3 shows a unit price of 0.3333. The total stays at 1.0000;
// computing it back from the shown price would turn it into 0.9999.
void TfrmEditASaleDetail::totalEdited()
{
    // A lot without a quantity has no unit price to derive; the stored one stays.
    if (m_qty == 0)
        return;
    const std::optional<Money> total = fieldMoney(EditTotal);
    // A total outside the money range gives no price, so the price field keeps its text; SaveData
    // refuses such a total later.
    const std::optional<Money> price = total ? total->dividedBy(m_qty) : std::nullopt;
    if (price)
        EditPrice->setText(moneyText(*price));
}

// A price of 2.5 with a quantity of 4 sets the total to 10.0000.
void TfrmEditASaleDetail::priceEdited()
{
    const std::optional<Money> price = fieldMoney(EditPrice);
    const std::optional<Money> total = price ? price->times(m_qty) : std::nullopt;
    if (total)
        EditTotal->setText(moneyText(*total));
}

bool TfrmEditASaleDetail::SaveData()
{
    // The copy brings the bid's ID and the fields this dialog does not show; m_bid stays as it was
    // if anything below fails.
    FloorBid bid = m_bid;
    bid.HPCode = int(fieldValue(EditHPCode));
    const std::optional<Money> total = fieldMoney(EditTotal), price = fieldMoney(EditPrice);
    // Both amounts must be in range before anything is written. The focus goes to the field at
    // fault, and to the total when both are.
    if (!total || !price) {
        Prompt::warning(this, PriceOutOfRangeMessage());
        (total ? EditPrice : EditTotal)->setFocus();
        return false;
    }
    bid.Total = *total;
    bid.Price = *price;
    QString error;
    if (!FloorStore::updateBid(bid.ID, bid.HPCode, bid.Total, bid.Price, &error)) {
        Prompt::critical(this, QStringLiteral("存储发生错误！") + QLatin1Char('\n') + error);
        return false;
    }
    // From here savedBid() returns the stored figures, which are those shown in the fields and not
    // finer values behind them.
    m_bid = bid;
    return true;
}

void TfrmEditASaleDetail::cmdSaveClick()
{
    // After a refused or failed save the dialog stays open with the user's input.
    if (SaveData())
        accept();
}

// `saved` is written only after an accepted dialog; a cancel leaves the caller's bid as it was.
bool TfrmEditASaleDetail::Execute(QWidget* parent, const FloorBid& bid, double qty, FloorBid& saved)
{
    TfrmEditASaleDetail dlg(parent);
    dlg.ReadyData(bid, qty);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    saved = dlg.savedBid();
    return true;
}
