/*
 * Edits one band of an increment ladder and stores it through the Ladder functions. Execute runs
 * the whole path: ReadyData fills the fields, the save button calls SaveData, and the ID is handed
 * back after acceptance. m_band holds the band as loaded or last stored, while the fields hold
 * what the user is typing. SaveData joins the two in a copy, checks it and replaces m_band only
 * once the band is stored.
 */
#include "floor/TfrmDTJJJTEdit.h"

#include "widgets/BandFields.h"
#include "widgets/EditorButtons.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmDTJJJTEdit::TfrmDTJJJTEdit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDTJJJTEdit"));
    setWindowTitle(QStringLiteral("新增/修改动态竞价阶梯设定"));

    EditMinMoney = named(new QLineEdit(QStringLiteral("0"), this), "EditMinMoney");
    EditMaxMoney = named(new QLineEdit(QStringLiteral("0"), this), "EditMaxMoney");
    SetupWholeNumberField(EditMinMoney, 10);
    // This field alone gets the extra `true`; it is also the one into which cmdMaxClick writes the
    // infinity sign.
    SetupWholeNumberField(EditMaxMoney, 10, true);
    cmdMax = named(new QPushButton(QStringLiteral("∞"), this), "cmdMax");
    cmdMax->setToolTip(QStringLiteral("设置为系统支持最大数值"));
    cmdM = named(new QPushButton(QStringLiteral("M"), this), "cmdM");
    cmdM->setToolTip(QStringLiteral("自动获取本类已经有的最大上限"));
    for (QPushButton* b : {cmdMax, cmdM}) {
        // Push buttons in a dialog are auto-default, so without this Enter in a field could press
        // one of them and overwrite a bound.
        b->setAutoDefault(false);
        // As narrow as the skin's padding lets the sign show; a fixed width hid it.
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // A click leaves the focus in the field being edited, and Tab skips these buttons.
        b->setFocusPolicy(Qt::NoFocus);
    }
    cmbJTStyle = named(new QComboBox(this), "cmbJTStyle");
    // The position in this list is the stored style: 0 for the 2,5,8,0 rule, 1 for equal steps.
    // Reordering the items would change the meaning of bands already stored.
    cmbJTStyle->addItems({QStringLiteral("2,5,8,0增价模式"), QStringLiteral("等幅增价")});
    EditJTStep = named(new QLineEdit(QStringLiteral("0"), this), "EditJTStep");
    SetupWholeNumberField(EditJTStep, 11);
    for (QLineEdit* e : {EditMinMoney, EditMaxMoney, EditJTStep})
        SelectZeroOnClick(e);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("费用下限"), this), 0, 0);
    grid->addWidget(EditMinMoney, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("万元"), this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("费用上限"), this), 1, 0);
    grid->addWidget(EditMaxMoney, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("万元"), this), 1, 2);
    auto* boundButtons = new QHBoxLayout;
    boundButtons->addWidget(cmdMax);
    boundButtons->addWidget(cmdM);
    grid->addLayout(boundButtons, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("增价规则"), this), 2, 0);
    grid->addWidget(cmbJTStyle, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("等额增价幅度"), this), 3, 0);
    grid->addWidget(EditJTStep, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("元"), this), 3, 2);
    grid->setColumnMinimumWidth(1, 160);

    // Execute takes an accepted dialog to mean a stored band, so SaveData must return true only
    // after saveBand has succeeded.
    const EditorButtons buttons = addEditorButtons(
        this, [this] { return SaveData(); }, QStringLiteral("确认"), "cmdOK", QStringLiteral("取消"), "cmdCancel");
    cmdOK = buttons.save;
    cmdCancel = buttons.cancel;

    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addLayout(buttons.layout);

    connect(cmdMax, &QPushButton::clicked, this, &TfrmDTJJJTEdit::cmdMaxClick);
    connect(cmdM, &QPushButton::clicked, this, &TfrmDTJJJTEdit::cmdMClick);
}

// False covers a failed read as well as a cancel, and `savedId` is left untouched in both cases.
bool TfrmDTJJJTEdit::Execute(QWidget* parent, qint64 templateId, qint64 bandId, qint64* savedId)
{
    TfrmDTJJJTEdit dlg(parent);
    if (!dlg.ReadyData(templateId, bandId))
        return false;
    if (dlg.exec() != QDialog::Accepted)
        return false;
    if (savedId)
        *savedId = dlg.bandId();
    return true;
}

bool TfrmDTJJJTEdit::ReadyData(qint64 templateId, qint64 bandId)
{
    m_band = Ladder::Band{};
    m_band.mainId = templateId;
    // A new band keeps the zeros the constructor put into the fields, so this expects a freshly
    // built dialog. The template's ID set above is what ties the band to its ladder.
    if (bandId < 0) {
        setWindowTitle(QStringLiteral("新增竞价阶梯约定信息"));
        cmbJTStyle->setCurrentIndex(0);
        return true;
    }
    setWindowTitle(QStringLiteral("查看/修改竞价阶梯约定信息"));
    if (!Ladder::readBand(bandId, m_band)) {
        Prompt::critical(this, QStringLiteral("读取数据发生错误！"));
        return false;
    }
    EditMinMoney->setText(QString::number(m_band.minMoney));
    // The stored value may be kNoUpperBound, so it goes through BoundText; SaveData reads it back
    // with the same constant.
    EditMaxMoney->setText(BoundText(m_band.maxMoney, kNoUpperBound));
    // Keeps an unexpected stored style on a real item: 5 selects item 1. Unclamped, the box would
    // have no selection and SaveData would read -1 as the style.
    cmbJTStyle->setCurrentIndex(qBound(0, m_band.style, 1));
    EditJTStep->setText(QString::number(m_band.step));
    return true;
}

void TfrmDTJJJTEdit::cmdMaxClick()
{
    EditMaxMoney->setText(QStringLiteral("∞"));
}

// Fills the lower bound, not the upper one beside the button: if the template's highest upper
// bound is 50, the band starts at 50 and continues the ladder.
void TfrmDTJJJTEdit::cmdMClick()
{
    EditMinMoney->setText(QString::number(Ladder::maxUpperBound(m_band.mainId)));
}

bool TfrmDTJJJTEdit::SaveData()
{
    // Working on a copy carries the band and template IDs along and leaves m_band unchanged when a
    // check or the store fails.
    Ladder::Band band = m_band;
    band.minMoney = BoundFromText(EditMinMoney->text(), kNoUpperBound);
    band.maxMoney = BoundFromText(EditMaxMoney->text(), kNoUpperBound);
    band.style = cmbJTStyle->currentIndex();
    // The step is in yuan although the bounds are in 万元: a bound of 20,000 yuan is typed as 2, a
    // step of 2,000 yuan as 2000.
    band.step = BoundFromText(EditJTStep->text(), -1);

    switch (Ladder::checkBand(band)) {
    case Ladder::BandCheck::StepWithout2580Mismatch:
        Prompt::warning(this, QStringLiteral("您填写了等额增价幅度，但选择的是2，5，8，0增价模式，2者不匹配！"));
        EditJTStep->setFocus();
        return false;
    case Ladder::BandCheck::UpperNotAboveLower:
        Prompt::warning(this, QStringLiteral("上限必须大于下限"));
        EditMaxMoney->setFocus();
        return false;
    case Ladder::BandCheck::Ok:
        break;
    }
    if (!Ladder::saveBand(band)) {
        Prompt::critical(this, QStringLiteral("存储数据发生错误，确认与服务器网络连接正常！"));
        return false;
    }
    // Makes bandId() return the ID of the band just stored, which Execute then passes on.
    m_band = band;
    return true;
}
