/*
 * Edits one fee band as text and stores it only after it passes the checks. Execute runs the
 * sequence: ReadyData sets up m_band and the fields, the dialog runs, and the ID is read once it
 * was accepted. ReadyData has to come first because SaveData starts from m_band, which carries the
 * ID and lot type that no field shows.
 */
#include "results/TfrmCastRateEdit.h"

#include "common/NumberFormat.h"
#include "widgets/BandFields.h"
#include "widgets/EditorButtons.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Two decimals, the same form as the fields' initial "0.00": a stored rate of 5 shows as "5.00".
QString percentText(double v)
{
    return FormatFloat(QStringLiteral("0.00"), v);
}
} // namespace

TfrmCastRateEdit::TfrmCastRateEdit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCastRateEdit"));
    setWindowTitle(QStringLiteral("新增收费比例信息"));

    EditMinMoney = named(new QLineEdit(QStringLiteral("0"), this), "EditMinMoney");
    EditMaxMoney = named(new QLineEdit(QStringLiteral("0"), this), "EditMaxMoney");
    SetupWholeNumberField(EditMinMoney, 10);
    SetupWholeNumberField(EditMaxMoney, 10, true);
    cmdMax = named(new QPushButton(QStringLiteral("∞"), this), "cmdMax");
    cmdMax->setToolTip(QStringLiteral("设置为系统支持最大数值"));
    cmdM = named(new QPushButton(QStringLiteral("M"), this), "cmdM");
    cmdM->setToolTip(QStringLiteral("自动获取本类已经有的最大上限"));
    for (QPushButton* b : {cmdMax, cmdM}) {
        // Buttons in a QDialog are auto-default unless told otherwise, so Enter in a field could
        // press one of these and overwrite a bound.
        b->setAutoDefault(false);
        // As narrow as the skin's padding lets the sign show; a fixed width hid it.
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Clicking or tabbing never moves the focus onto these two helpers, so it stays in the
        // field being edited.
        b->setFocusPolicy(Qt::NoFocus);
    }
    EditRate = named(new QLineEdit(QStringLiteral("0.00"), this), "EditRate");
    EditRateZR = named(new QLineEdit(QStringLiteral("0.00"), this), "EditRateZR");
    EditBXCust = named(new QLineEdit(QStringLiteral("0.00"), this), "EditBXCust");
    EditOtherCust = named(new QLineEdit(QStringLiteral("0.00"), this), "EditOtherCust");
    for (QLineEdit* e : {EditRate, EditRateZR, EditBXCust, EditOtherCust})
        SetupDecimalField(e, 2, 2);
    for (QLineEdit* e : {EditMinMoney, EditMaxMoney, EditRate, EditRateZR, EditBXCust, EditOtherCust})
        SelectZeroOnClick(e);

    auto* grid = new QGridLayout;
    const auto addRow = [&](int row, const QString& caption, QLineEdit* edit, const QString& unit) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(new QLabel(unit, this), row, 2);
    };
    addRow(0, QStringLiteral("费用下限"), EditMinMoney, QStringLiteral("万元"));
    addRow(1, QStringLiteral("费用上限"), EditMaxMoney, QStringLiteral("万元"));
    auto* boundButtons = new QHBoxLayout;
    boundButtons->addWidget(cmdMax);
    boundButtons->addWidget(cmdM);
    // Row 1 is the upper bound's row and column 3 lies right of its unit label, the first column
    // addRow leaves free.
    grid->addLayout(boundButtons, 1, 3);
    addRow(2, QStringLiteral("竞买方收费比例"), EditRate, QStringLiteral("%"));
    addRow(3, QStringLiteral("委托方收费比例"), EditRateZR, QStringLiteral("%"));
    addRow(4, QStringLiteral("保险费比例"), EditBXCust, QStringLiteral("%"));
    addRow(5, QStringLiteral("其它费比例"), EditOtherCust, QStringLiteral("%"));
    grid->setColumnMinimumWidth(1, 160);

    // SaveData is handed over as the save action; its result tells whether the band was stored.
    const EditorButtons buttons = addEditorButtons(
        this, [this] { return SaveData(); }, QStringLiteral("确认"), "cmdOK", QStringLiteral("取消"), "cmdCancel");
    cmdOK = buttons.save;
    cmdCancel = buttons.cancel;

    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addLayout(buttons.layout);

    connect(cmdMax, &QPushButton::clicked, this, &TfrmCastRateEdit::cmdMaxClick);
    connect(cmdM, &QPushButton::clicked, this, &TfrmCastRateEdit::cmdMClick);
}

bool TfrmCastRateEdit::Execute(QWidget* parent, int resType, qint64 bandId, qint64* savedId)
{
    TfrmCastRateEdit dlg(parent);
    // A band that cannot be read ends here, after ReadyData has shown the message, and the dialog
    // does not open.
    if (!dlg.ReadyData(resType, bandId))
        return false;
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // Written only after an accepted dialog; on cancel or a failed read the caller's variable
    // keeps its old value.
    if (savedId)
        *savedId = dlg.bandId();
    return true;
}

bool TfrmCastRateEdit::ReadyData(int resType, qint64 bandId)
{
    // Starts from a default band so nothing of an earlier one remains, then sets the type, which a
    // new band has no other source for.
    m_band = FeeRates::Band{};
    m_band.resType = resType;
    // Any negative ID means a new band: nothing is read, and the fields keep the zeros given by
    // the constructor.
    if (bandId < 0) {
        setWindowTitle(QStringLiteral("新增收费比例信息"));
        return true;
    }
    setWindowTitle(QStringLiteral("查看/修改收费比例信息"));
    if (!FeeRates::read(bandId, m_band)) {
        Prompt::critical(this, QStringLiteral("读取数据发生错误！"));
        return false;
    }
    EditMinMoney->setText(QString::number(m_band.minMoney));
    // The limit kFeeNoUpperBound is also passed when SaveData reads the text back. Both directions
    // must use the same value, or an open-ended band would change on saving.
    EditMaxMoney->setText(BoundText(m_band.maxMoney, kFeeNoUpperBound));
    EditRate->setText(percentText(m_band.rate));
    EditRateZR->setText(percentText(m_band.rateZR));
    EditBXCust->setText(percentText(m_band.bxCust));
    EditOtherCust->setText(percentText(m_band.otherCust));
    return true;
}

void TfrmCastRateEdit::cmdMaxClick()
{
    EditMaxMoney->setText(QStringLiteral("∞"));
}

void TfrmCastRateEdit::cmdMClick()
{
    // Lets a new band start where the existing ones end: with a highest upper bound of 50, the
    // lower bound becomes 50. The bands do not overlap, because the list's headings count the
    // lower bound in (>=) and the upper one out (<).
    EditMinMoney->setText(QString::number(FeeRates::maxUpperBound(m_band.resType)));
}

bool TfrmCastRateEdit::SaveData()
{
    // Works on a copy, so a failed check or save leaves m_band as it was loaded. ID and type come
    // along with the copy.
    FeeRates::Band band = m_band;
    band.minMoney = BoundFromText(EditMinMoney->text(), kFeeNoUpperBound);
    band.maxMoney = BoundFromText(EditMaxMoney->text(), kFeeNoUpperBound);
    band.rate = NumberFromText(EditRate->text());
    band.rateZR = NumberFromText(EditRateZR->text());
    band.bxCust = NumberFromText(EditBXCust->text());
    band.otherCust = NumberFromText(EditOtherCust->text());

    // Checked before anything is stored. Each failure shows its message, moves the focus to a
    // field to correct and returns false with the typed texts untouched; equal bounds such as 50
    // and 50 fail, as the upper one must be greater.
    switch (FeeRates::check(band)) {
    case FeeRates::Check::UpperNotAboveLower:
        Prompt::warning(this, QStringLiteral("上限必须大于下限"));
        EditMaxMoney->setFocus();
        return false;
    case FeeRates::Check::RateOutOfRange:
        Prompt::warning(this, QStringLiteral("收费比例数据必须是一个大于0小于100的数值!"));
        EditRate->setFocus();
        return false;
    case FeeRates::Check::Ok:
        break;
    }
    if (!FeeRates::save(band)) {
        Prompt::critical(this, QStringLiteral("编码必须是唯一的！"));
        return false;
    }
    // Taken over only after a successful save, so bandId() then reports the ID held by the saved
    // copy.
    m_band = band;
    return true;
}
