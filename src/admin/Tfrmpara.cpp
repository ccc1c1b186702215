/*
 * Edits the system parameters and the background picture for choosing paddles. Execute lets
 * ReadyData read the parameter row into m_row and the widgets before the dialog shows; the save
 * button runs SaveData, which copies the widgets back into the same m_row, stores it and then
 * writes the picture file. The grid colour and the picture have no input widget of their own: they
 * wait in m_gridColor and m_back, so closing without saving drops a new choice.
 */
#include "admin/Tfrmpara.h"

#include "common/AppPaths.h"
#include "common/GuiUtil.h"
#include "common/NumberFormat.h"
#include "widgets/EditorButtons.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

Tfrmpara::Tfrmpara(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmpara"));
    setWindowTitle(QStringLiteral("系统参数设置"));

    auto* house = new QGroupBox(QStringLiteral("单位信息"), this);
    auto* form = new QFormLayout(house);
    EditEntName = named(new QLineEdit(house), "EditEntName");
    EditAddress = named(new QLineEdit(house), "EditAddress");
    EditOrderCity = named(new QLineEdit(house), "EditOrderCity");
    EditOrderCitySmp = named(new QLineEdit(house), "EditOrderCitySmp");
    EditBankName = named(new QLineEdit(house), "EditBankName");
    EditBankNo = named(new QLineEdit(house), "EditBankNo");
    form->addRow(QStringLiteral("单位名称"), EditEntName);
    form->addRow(QStringLiteral("单位地址"), EditAddress);
    auto* cityRow = new QHBoxLayout;
    cityRow->addWidget(EditOrderCity, 2);
    cityRow->addWidget(new QLabel(QStringLiteral("简称"), house));
    cityRow->addWidget(EditOrderCitySmp, 1);
    form->addRow(QStringLiteral("所属地市"), cityRow);
    form->addRow(QStringLiteral("开户银行"), EditBankName);
    form->addRow(QStringLiteral("帐号"), EditBankNo);

    auto* sw = new QGroupBox(QStringLiteral("系统设置"), this);
    auto* swLayout = new QVBoxLayout(sw);
    chkCanUseDec = named(new QCheckBox(QStringLiteral("允许减价拍卖"), sw), "chkCanUseDec");
    chkJJHPNoReg = named(new QCheckBox(QStringLiteral("允许未报名的号牌参与竟价/成交"), sw), "chkJJHPNoReg");
    chkCheckZCRInfo =
        named(new QCheckBox(QStringLiteral("启动拍卖前，必须输入拍卖主持，拍卖地点等关键信息"), sw), "chkCheckZCRInfo");
    chkSHowHisPubOnStart =
        named(new QCheckBox(QStringLiteral("系统启动试默认显示历史公告/批次"), sw), "chkSHowHisPubOnStart");
    chkHintAutoBakOnClose = named(new QCheckBox(QStringLiteral("退出系统时自动备份"), sw), "chkHintAutoBakOnClose");
    // Design defaults, shown when the table is still empty.
    chkSHowHisPubOnStart->setChecked(true);
    chkHintAutoBakOnClose->setChecked(true);

    EditTLCust = named(new QLineEdit(sw), "EditTLCust");
    // Admits up to seven digits with spaces around them, so 0 to 9999999; a sign or a decimal
    // point cannot be typed. An empty field passes too, and SaveData reads it as 0.
    EditTLCust->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral(" *[0-9]{0,7} *")), EditTLCust));
    EditTLCust->setMaximumWidth(120);
    auto* tlRow = new QHBoxLayout;
    tlRow->addWidget(new QLabel(QStringLiteral("默认图录费"), sw));
    tlRow->addWidget(EditTLCust);
    tlRow->addWidget(new QLabel(QStringLiteral("元"), sw));
    tlRow->addStretch();

    cmbServerCustStyle = named(new QComboBox(sw), "cmbServerCustStyle");
    // The position in this list is the stored value of ServerCustStyle, so the order must not
    // change: 0 adds up the bands, 1 applies one rate to the whole amount. With the captions'
    // rates, 120万 costs 100 × 3.5% + 20 × 3% = 4.1万 under 0, and 120 × 3% = 3.6万 under 1.
    cmbServerCustStyle->addItems({QStringLiteral("分段累加计算  比如共120W，>100W部分20W按按3%，小于部分按3.5%"),
                                  QStringLiteral("分段按比例    比如120万，直接按100-500W的比例3%")});
    // Each way carries its example, and the window opens at no more than two thirds of a 1280 screen: the
    // box keeps the width of the longer one (the skins' own minimum would let the layout cut it).
    cmbServerCustStyle->ensurePolished();
    cmbServerCustStyle->setMinimumWidth(cmbServerCustStyle->sizeHint().width());
    auto* feeRow = new QHBoxLayout;
    feeRow->addWidget(new QLabel(QStringLiteral("服务费计算方式"), sw));
    feeRow->addWidget(cmbServerCustStyle, 1);

    cmbUseCJZS = named(new QComboBox(sw), "cmbUseCJZS");
    // Here too the position is what gets stored: 0 keeps silent, 1 plays the applause.
    cmbUseCJZS->addItems({QStringLiteral("不播放"), QStringLiteral("播放")});
    auto* clapRow = new QHBoxLayout;
    clapRow->addWidget(new QLabel(QStringLiteral("成交播放掌声"), sw));
    clapRow->addWidget(cmbUseCJZS);
    clapRow->addStretch();

    swLayout->addWidget(chkCanUseDec);
    swLayout->addWidget(chkJJHPNoReg);
    swLayout->addLayout(tlRow);
    swLayout->addLayout(feeRow);
    swLayout->addLayout(clapRow);
    swLayout->addWidget(chkCheckZCRInfo);
    swLayout->addWidget(chkSHowHisPubOnStart);
    swLayout->addWidget(chkHintAutoBakOnClose);

    auto* sel = new QGroupBox(QStringLiteral("报名选号背景图"), this);
    auto* selLayout = new QGridLayout(sel);
    ImageBMBack = named(new QLabel(sel), "ImageBMBack");
    ImageBMBack->setFixedSize(240, 180);
    ImageBMBack->setFrameShape(QFrame::StyledPanel);
    ImageBMBack->setAlignment(Qt::AlignCenter);
    // Serves as a colour swatch, not for text: it is read-only, takes no focus, and setGridColor
    // paints its background.
    Memo1 = named(new QPlainTextEdit(sel), "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setFixedSize(240, 40);
    auto* cmdSelectBack = named(new QPushButton(QStringLiteral("重新选择背景图片"), sel), "cmdSelectBack");
    auto* cmdGridColor = named(new QPushButton(QStringLiteral("设置号牌网格背景色"), sel), "cmdGridColor");
    selLayout->addWidget(ImageBMBack, 0, 0);
    selLayout->addWidget(cmdSelectBack, 0, 1, Qt::AlignBottom);
    selLayout->addWidget(Memo1, 1, 0);
    selLayout->addWidget(cmdGridColor, 1, 1);

    // Execute reports Accepted as "saved", so the save button may close the dialog only when
    // SaveData returns true.
    const EditorButtons buttons = addEditorButtons(
        this, [this] { return SaveData(); }, QStringLiteral("保存(&S)"), "cmdSave", QStringLiteral("关闭(&X)"),
        "cmdClose");
    cmdSave = buttons.save;
    cmdClose = buttons.cancel;

    auto* right = new QVBoxLayout;
    right->addWidget(sw);
    right->addWidget(sel);
    auto* columns = new QHBoxLayout;
    columns->addWidget(house, 1);
    columns->addLayout(right, 1);
    auto* root = new QVBoxLayout(this);
    root->addLayout(columns);
    root->addLayout(buttons.layout);

    connect(cmdSelectBack, &QPushButton::clicked, this, &Tfrmpara::cmdSelectBackClick);
    connect(cmdGridColor, &QPushButton::clicked, this, &Tfrmpara::cmdGridColorClick);
    // Paints the swatch with the member's default, which stays in force when ReadyData finds no
    // row.
    setGridColor(m_gridColor);
    // Opened at its full width rather than the two thirds of the screen a dialog takes by itself, the
    // address and bank fields show whole beside the fee box.
    ensurePolished();
    resize(sizeHint());
}

QString Tfrmpara::backgroundPath()
{
    return Arv::appPath(QStringLiteral("DB/HPSelectBack/HPSelectBack.JPG"));
}

bool Tfrmpara::Execute(QWidget* parent)
{
    Tfrmpara dlg(parent);
    // A failed read must end here: showing the dialog anyway would offer the constructor's
    // defaults for saving over the real parameters.
    if (!dlg.ReadyData())
        return false;
    return dlg.exec() == QDialog::Accepted;
}

bool Tfrmpara::ReadyData()
{
    // The whole row stays in m_row until the save, so any value without a widget here goes back as
    // it was read.
    if (!Para::readEditableRow(m_row)) {
        Prompt::warning(this, QStringLiteral("读取数据库发生错误！"));
        return false;
    }
    // With no row yet, the widgets keep the constructor's defaults and the dialog still opens.
    if (m_row.exists) {
        const SysParams& p = m_row.values;
        EditEntName->setText(p.EntName);
        EditAddress->setText(p.EntAddress);
        EditOrderCity->setText(p.OrderCity);
        EditOrderCitySmp->setText(p.OrderCitySmp);
        EditBankName->setText(p.BankName);
        EditBankNo->setText(p.BankNo);
        chkCanUseDec->setChecked(p.CanUseDec);
        chkJJHPNoReg->setChecked(p.JJHPNoReg);
        // Shown without decimals, since the field's validator accepts digits only.
        EditTLCust->setText(FormatFloat(QStringLiteral("0"), p.DefaultTLCust));
        // Clamped to the two entries, because an index outside the list would leave the box
        // without a selection: a stored 5 selects entry 1, a stored -1 entry 0.
        cmbServerCustStyle->setCurrentIndex(qBound(0, p.ServerCustStyle, cmbServerCustStyle->count() - 1));
        cmbUseCJZS->setCurrentIndex(qBound(0, p.UseCJZS, cmbUseCJZS->count() - 1));
        // These three switches are integers in the row: anything but 0 counts as on, and SaveData
        // writes back plain 0 or 1, so a stored 2 becomes 1.
        chkCheckZCRInfo->setChecked(p.CheckZCRInfo != 0);
        chkSHowHisPubOnStart->setChecked(p.SHowHisPubOnStart != 0);
        chkHintAutoBakOnClose->setChecked(p.HintAutoBakOnClose != 0);
        setGridColor(p.HPSelectGridColor);
    }
    // The picture lives in a file of its own, so it is looked for even when the parameter row does
    // not exist.
    if (QFileInfo::exists(backgroundPath())) {
        m_back.load(backgroundPath());
        showBackground();
    }
    return true;
}

bool Tfrmpara::SaveData()
{
    // A reference into m_row, so the edits land in the row that is saved below. If saving fails
    // they stay there, and the next attempt simply overwrites them from the widgets.
    SysParams& p = m_row.values;
    p.EntName = EditEntName->text();
    p.EntAddress = EditAddress->text();
    p.OrderCity = EditOrderCity->text();
    p.OrderCitySmp = EditOrderCitySmp->text();
    p.BankName = EditBankName->text();
    p.BankNo = EditBankNo->text();
    p.CanUseDec = chkCanUseDec->isChecked();
    p.JJHPNoReg = chkJJHPNoReg->isChecked();
    p.DefaultTLCust = CleanNumberText(EditTLCust->text()).toDouble();
    p.ServerCustStyle = cmbServerCustStyle->currentIndex();
    p.UseCJZS = cmbUseCJZS->currentIndex();
    p.HPSelectGridColor = m_gridColor;
    p.CheckZCRInfo = chkCheckZCRInfo->isChecked() ? 1 : 0;
    p.SHowHisPubOnStart = chkSHowHisPubOnStart->isChecked() ? 1 : 0;
    p.HintAutoBakOnClose = chkHintAutoBakOnClose->isChecked() ? 1 : 0;
    // The row goes first: when it cannot be stored, the picture file is left untouched and the
    // dialog stays open for another try.
    if (!Para::saveEditableRow(m_row)) {
        Prompt::warning(this, QStringLiteral("存储数据发生错误！"));
        return false;
    }
    // Null means that no picture was loaded or chosen. The folder is created first because
    // QImage::save does not create missing folders.
    if (!m_back.isNull()) {
        QDir().mkpath(QFileInfo(backgroundPath()).absolutePath());
        m_back.save(backgroundPath(), "JPG"); // a picture that cannot be written is not worth losing the save for
    }
    return true;
}

void Tfrmpara::cmdSelectBackClick()
{
    const QString file =
        Prompt::openFile(this, QStringLiteral("选择资源附件图片"), QString(),
                         QStringLiteral("图片文件(*.jpg;*.jpeg;*.bmp;*.png)|*.jpg;*.jpeg;*.bmp;*.png"));
    if (file.isEmpty())
        return;
    // Loaded into a local image, so an unreadable file leaves the current picture and its preview
    // alone. The choice reaches the disk only in SaveData.
    QImage img;
    if (!img.load(file)) {
        Prompt::warning(this, QStringLiteral("选择的文件不是可识别的图片！"));
        return;
    }
    m_back = img;
    showBackground();
}

void Tfrmpara::cmdGridColorClick()
{
    // The flag tells a cancelled colour dialog from a chosen colour; on cancel the present colour
    // stays.
    bool ok = false;
    const QColor c = Prompt::color(this, colorFromWin(m_gridColor), &ok);
    if (ok)
        setGridColor(winFromColor(c));
}

// The one place that changes m_gridColor after construction, so the value to be saved and the
// swatch on screen cannot drift apart.
void Tfrmpara::setGridColor(int winColor)
{
    m_gridColor = winColor;
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background-color: %1; }").arg(colorFromWin(winColor).name()));
}

// Stretches a copy to the label's 240 × 180 without keeping proportions, so an 800 × 400 picture
// looks squeezed in width. m_back itself keeps its full size for saving.
void Tfrmpara::showBackground()
{
    ImageBMBack->setPixmap(
        QPixmap::fromImage(m_back.scaled(ImageBMBack->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}
