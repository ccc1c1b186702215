/*
 * Lets the user correct the paddle, total and unit price of one bid and writes them with
 * updateBid. Execute fills the fields through ReadyData, and the edit handlers then keep total and
 * price in step by way of the quantity. SaveData reads all three fields back, and the dialog
 * closes as accepted only when the update succeeds. m_bid is the bid as opened until a save
 * replaces it, so savedBid is the stored result only after acceptance.
 */
#include "floor/TfrmEditASaleDetail.h"

#include "catalogue/LotRules.h"
#include "common/NumberFormat.h"
#include "floor/SaleEnding.h"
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
// These masks are not given to QLineEdit as input masks; maskedEdit turns them into a regular
// expression for a validator.
const QString kPaddleMask = QStringLiteral("99999;1;_");
const QString kMoneyMask = QStringLiteral("9999999999.9999;1;_");

QLineEdit* maskedEdit(QWidget* parent, const char* name, const QString& mask)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    // The validator limits what the user types, but setText bypasses it, so values filled in by
    // code are shown whatever the mask says. The field owns the validator and deletes it.
    e->setValidator(new QRegularExpressionValidator(Lot::maskPattern(Lot::parseNumberMask(mask)), e));
    return e;
}

double fieldValue(const QLineEdit* e)
{
    return CleanNumberText(e->text()).toDouble();
}

QString moneyText(double v)
{
    return FormatFloat(QStringLiteral("0.0000"), v);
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

void TfrmEditASaleDetail::ReadyData(const FloorBid& bid, double qty)
{
    // The whole bid is kept, since only three of its members have a field; SaveData changes those
    // in a copy and leaves the rest alone.
    m_bid = bid;
    m_qty = qty;
    EditHPCode->setText(QString::number(bid.HPCode));
    EditTotal->setText(moneyText(bid.Total));
    EditPrice->setText(moneyText(bid.Price));
}

void TfrmEditASaleDetail::totalEdited()
{
    // A lot without a quantity has no unit price to derive; the stored one stays.
    if (m_qty == 0)
        return;
    // A total of 12 with a quantity of 5 gives "2.4000". With a quantity of 3, a total of 10 gives
    // "3.3333", and the total itself is not recalculated from that rounded price.
    EditPrice->setText(moneyText(fieldValue(EditTotal) / m_qty));
}

void TfrmEditASaleDetail::priceEdited()
{
    // The reverse direction: a price of 2.5 with a quantity of 4 gives "10.0000".
    EditTotal->setText(moneyText(fieldValue(EditPrice) * m_qty));
}

bool TfrmEditASaleDetail::SaveData()
{
    FloorBid bid = m_bid;
    bid.HPCode = int(fieldValue(EditHPCode));
    // Total and price are taken from the text, so what is stored is the number on display, not the
    // unrounded result of the calculation.
    bid.Total = fieldValue(EditTotal);
    bid.Price = fieldValue(EditPrice);
    QString error;
    if (!updateBid(bid.ID, bid.HPCode, bid.Total, bid.Price, &error)) {
        Prompt::critical(this, QStringLiteral("存储发生错误！") + QLatin1Char('\n') + error);
        return false;
    }
    // Reached only when the row was updated; after an error the old bid stays and the dialog
    // remains open for another try.
    m_bid = bid;
    return true;
}

void TfrmEditASaleDetail::cmdSaveClick()
{
    if (SaveData())
        accept();
}

bool TfrmEditASaleDetail::Execute(QWidget* parent, const FloorBid& bid, double qty, FloorBid& saved)
{
    TfrmEditASaleDetail dlg(parent);
    dlg.ReadyData(bid, qty);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // On cancel the caller's saved is left untouched.
    saved = dlg.savedBid();
    return true;
}
