/*
 * Edits one text label of a display template in a modal dialog. The constructor copies the label
 * into controls and members, the slots change only those, and editedLabel builds a new label from
 * them, which Execute gives to the caller on OK alone. Indicators enter the text as placeholders
 * of the form [<name>], whichever menu or dialog they come from. Font and colours have no control
 * holding their value, so m_font, m_color and m_shadowColor keep them, and the text field and the
 * colour box show them as samples.
 */
#include "projection/TfrmFaceModelEdit.h"

#include "common/GuiUtil.h"
#include "indicators/TfrmCalcField.h"
#include "indicators/TfrmExdPara.h"
#include "widgets/EnterToNextControl.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {
QLineEdit* numberEdit(QWidget* parent, const char* name, int value, bool readOnly = false)
{
    auto* e = named(new QLineEdit(QString::number(value), parent), name);
    e->setMaxLength(4);
    // The range matches the four characters allowed: -999 and 9999 are the longest numbers that
    // fit.
    e->setValidator(new QIntValidator(-999, 9999, e));
    e->setReadOnly(readOnly);
    e->setFixedWidth(60);
    return e;
}

QString placeholder(const QString& name)
{
    return QStringLiteral("[<") + name + QStringLiteral(">]");
}

void paintSample(QWidget* w, int windowsColor)
{
    // The colour is kept as a Windows value and converted only here at the edge; name() gives it
    // as #rrggbb, which a style sheet accepts.
    w->setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid gray;").arg(colorFromWin(windowsColor).name()));
}
} // namespace

// Each caption serves as menu text and, unchanged, as the name inside the placeholder. Rewording
// one therefore changes what is put into labels, and the code that replaces placeholders must know
// the same name; "拍卖进度表" for example is inserted as the "[<拍卖进度表>]" of the progress table.
QStringList TfrmFaceModelEdit::commonIndicatorNames()
{
    return {QStringLiteral("公告编号"), QStringLiteral("公告标题"),     QStringLiteral("拍卖会名称"),
            QStringLiteral("拍卖日期"), QStringLiteral("拍卖地点"),     QStringLiteral("竟价单位"),
            QStringLiteral("拍品总数"), QStringLiteral("拍卖进度表"),   QStringLiteral("倒计时"),
            QStringLiteral("当前时间"), QStringLiteral("交易序号"),     QStringLiteral("拍品编码"),
            QStringLiteral("拍品名称"), QStringLiteral("拍品类型"),     QStringLiteral("数量"),
            QStringLiteral("单位"),     QStringLiteral("起始价"),       QStringLiteral("增价幅度"),
            QStringLiteral("号牌"),     QStringLiteral("单价"),         QStringLiteral("总价"),
            QStringLiteral("成交价"),   QStringLiteral("佣金"),         QStringLiteral("服务费"),
            QStringLiteral("美圆总价"), QStringLiteral("港币总价"),     QStringLiteral("欧圆总价"),
            QStringLiteral("当前日期"), QStringLiteral("主办单位名称"), QStringLiteral("主办单位地址"),
            QStringLiteral("所属地市"), QStringLiteral("地市简称")};
}

// These go in front of the text instead of at the cursor, see insertPlaceholder.
QStringList TfrmFaceModelEdit::functionNames()
{
    return {QStringLiteral("金额小写转大写"), QStringLiteral("日期小写转大写")};
}

// The order matters in places: check boxes get their state before their signals are connected, and
// the samples are painted once all controls exist. The label is copied, so the caller's one is not
// touched while the dialog is open.
TfrmFaceModelEdit::TfrmFaceModelEdit(const TDisplayText& label, QWidget* parent)
    : QDialog(parent), m_label(label), m_color(label.FontColor), m_shadowColor(label.ShadowColor)
{
    setObjectName(QStringLiteral("frmFaceModelEdit"));
    setWindowTitle(QStringLiteral("修改文字（数据）属性"));

    m_font.setFamily(label.FontName);
    // QFont takes only sizes above 0; otherwise m_font keeps its default size.
    if (label.FontSize > 0)
        m_font.setPointSize(label.FontSize);
    m_font.setBold(label.FontBold);
    m_font.setItalic(label.FontItalic);
    m_font.setUnderline(label.FontUnderline);

    // Text and what goes into it.
    EditText = named(new QLineEdit(label.Text, this), "EditText");
    EditText->setMaxLength(200);
    EditText->setMinimumWidth(480);
    cmdFont = named(new QPushButton(QStringLiteral("设置字体"), this), "cmdFont");
    cmdColor = named(new QPushButton(QStringLiteral("文字颜色"), this), "cmdColor");
    cmdCommon = named(new QPushButton(QStringLiteral("插入常用指标"), this), "cmdCommon");
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    for (const QString& caption : commonIndicatorNames()) {
        QAction* a = PopupMenu1->addAction(caption);
        // The caption is captured by value, as the loop variable is gone when the entry is chosen.
        connect(a, &QAction::triggered, this, [this, caption] { insertPlaceholder(caption); });
    }
    QMenu* functions = PopupMenu1->addMenu(QStringLiteral("函数"));
    functions->setObjectName(QStringLiteral("N20"));
    for (const QString& caption : functionNames()) {
        QAction* a = functions->addAction(caption);
        connect(a, &QAction::triggered, this, [this, caption] { insertPlaceholder(caption, true); });
    }
    // Opens the menu upwards: its top is placed its own height above the button, so its lower edge
    // meets the button's upper one.
    connect(cmdCommon, &QPushButton::clicked, this,
            [this] { PopupMenu1->popup(cmdCommon->mapToGlobal(QPoint(0, -PopupMenu1->sizeHint().height()))); });
    cmdExdPara = named(new QPushButton(QStringLiteral("插入扩展指标"), this), "cmdExdPara");
    cmdCalcField = named(new QPushButton(QStringLiteral("插入计算指标"), this), "cmdCalcField");

    auto* textBox = named(new QGroupBox(QStringLiteral("显示文字"), this), "GroupBox1");
    auto* textButtons = new QHBoxLayout;
    for (QPushButton* b : {cmdFont, cmdColor, cmdCommon, cmdExdPara, cmdCalcField})
        textButtons->addWidget(b);
    textButtons->addStretch();
    auto* textLayout = new QVBoxLayout(textBox);
    textLayout->addWidget(EditText);
    textLayout->addLayout(textButtons);

    // Position.
    auto* posBox = named(new QGroupBox(QStringLiteral("文本位置"), this), "GroupBox2");
    EditLeft = numberEdit(posBox, "EditLeft", label.Left);
    EditTop = numberEdit(posBox, "EditTop", label.Top);
    // Right and bottom are shown but cannot be typed in; editedLabel still reads them back, so
    // they pass through unchanged unless the edges are swapped.
    EditRight = numberEdit(posBox, "EditRight", label.Right, true);
    EditBottom = numberEdit(posBox, "EditBottom", label.Bottom, true);
    auto* posLayout = new QGridLayout(posBox);
    posLayout->addWidget(new QLabel(QStringLiteral("左"), posBox), 0, 0);
    posLayout->addWidget(EditLeft, 0, 1);
    posLayout->addWidget(new QLabel(QStringLiteral("上"), posBox), 0, 2);
    posLayout->addWidget(EditTop, 0, 3);
    posLayout->addWidget(new QLabel(QStringLiteral("右"), posBox), 1, 0);
    posLayout->addWidget(EditRight, 1, 1);
    posLayout->addWidget(new QLabel(QStringLiteral("下"), posBox), 1, 2);
    posLayout->addWidget(EditBottom, 1, 3);

    // Layout of the text.
    auto* styleBox = named(new QGroupBox(QStringLiteral("显示方式"), this), "GroupBox3");
    chkHShowCenter = named(new QCheckBox(QStringLiteral("水平屏幕居中"), styleBox), "chkHShowCenter");
    chkHShowCenter->setChecked(label.HShowCenter);
    chkHAlign = named(new QCheckBox(QStringLiteral("区域居中"), styleBox), "chkHAlign");
    // Screen centring wins when a label has both flags set. The handlers below are not connected
    // yet, so the exclusion has to be applied by hand here.
    chkHAlign->setChecked(label.HAlign && !label.HShowCenter);
    // Checking one box clears the other. The cleared box then reports false, which its handler
    // ignores, so the two do not call each other in a circle; both may be off.
    connect(chkHShowCenter, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkHAlign->setChecked(false);
    });
    connect(chkHAlign, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkHShowCenter->setChecked(false);
    });
    chkWorWarp = named(new QCheckBox(QStringLiteral("自动换行"), styleBox), "chkWorWarp");
    chkWorWarp->setChecked(label.WorWarp);
    // The number shown comes from wrapCount(), while editedLabel stores the field in
    // WorWarpWZCount, so OK saves what the method returned even if nobody typed here.
    EditWZCount = numberEdit(styleBox, "EditWZCount", label.wrapCount());
    // Replaces the validator set by numberEdit, because a count of characters cannot be negative.
    EditWZCount->setValidator(new QIntValidator(0, 9999, EditWZCount));
    chkShadow = named(new QCheckBox(QStringLiteral("显示阴影"), styleBox), "chkShadow");
    chkShadow->setChecked(label.UseShadow);
    ShadowColorBox = named(new QLabel(styleBox), "ShadowColorBox");
    ShadowColorBox->setFixedSize(40, 20);
    ShadowColorBox->setToolTip(QStringLiteral("阴影颜色"));
    // A QLabel has no click signal, so its double click is caught in eventFilter.
    ShadowColorBox->installEventFilter(this);
    cmdShadowColor = named(new QPushButton(QStringLiteral("阴影颜色"), styleBox), "cmdShadowColor");
    auto* styleLayout = new QGridLayout(styleBox);
    styleLayout->addWidget(chkHShowCenter, 0, 0);
    styleLayout->addWidget(chkHAlign, 0, 1);
    styleLayout->addWidget(chkWorWarp, 1, 0);
    auto* wrapRow = new QHBoxLayout;
    wrapRow->addWidget(new QLabel(QStringLiteral("字换行"), styleBox));
    wrapRow->addWidget(EditWZCount);
    wrapRow->addStretch();
    styleLayout->addLayout(wrapRow, 1, 1);
    styleLayout->addWidget(chkShadow, 2, 0);
    auto* shadowRow = new QHBoxLayout;
    shadowRow->addWidget(ShadowColorBox);
    shadowRow->addWidget(cmdShadowColor);
    shadowRow->addStretch();
    styleLayout->addLayout(shadowRow, 2, 1);

    cmdOK = named(new QPushButton(QStringLiteral("确认(&E)"), this), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("取消(&X)"), this), "cmdCancel");
    // In a QDialog push buttons are auto-default, and Enter in a text field would press one of
    // them, perhaps closing the dialog too early.
    for (QPushButton* b : {cmdFont, cmdColor, cmdCommon, cmdExdPara, cmdCalcField, cmdShadowColor, cmdOK, cmdCancel})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* middle = new QHBoxLayout;
    middle->addWidget(posBox);
    middle->addWidget(styleBox, 1);
    auto* root = new QVBoxLayout(this);
    root->addWidget(textBox);
    root->addLayout(middle);
    root->addLayout(buttons);

    connect(cmdFont, &QPushButton::clicked, this, &TfrmFaceModelEdit::cmdFontClick);
    connect(cmdColor, &QPushButton::clicked, this, &TfrmFaceModelEdit::cmdColorClick);
    connect(cmdShadowColor, &QPushButton::clicked, this, &TfrmFaceModelEdit::cmdShadowColorClick);
    connect(cmdExdPara, &QPushButton::clicked, this, &TfrmFaceModelEdit::cmdExdParaClick);
    connect(cmdCalcField, &QPushButton::clicked, this, &TfrmFaceModelEdit::cmdCalcFieldClick);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmFaceModelEdit::cmdOKClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Both samples start from the label's own values and are refreshed by the slots after each
    // change.
    updateTextFont();
    updateColorSamples();
    EnterToNextControl(this);
}

bool TfrmFaceModelEdit::Execute(QWidget* parent, TDisplayText& label)
{
    TfrmFaceModelEdit dlg(label, parent);
    // On cancel the dialog is dropped and the caller's label keeps its old values.
    if (dlg.exec() != QDialog::Accepted)
        return false;
    label = dlg.editedLabel();
    return true;
}

TDisplayText TfrmFaceModelEdit::editedLabel() const
{
    // Starting from the original keeps the fields this dialog does not offer.
    TDisplayText l = m_label;
    // A pasted TAB would end the field in the label file.
    l.Text = EditText->text().replace(u'\t', u' ');
    l.FontName = m_font.family();
    // pointSize() is -1 for a font whose size was set in pixels; the label then keeps the size it
    // had.
    if (m_font.pointSize() > 0)
        l.FontSize = m_font.pointSize();
    l.FontColor = m_color;
    l.FontBold = m_font.bold();
    l.FontItalic = m_font.italic();
    l.FontUnderline = m_font.underline();
    // An empty field, or a lone minus sign, is read as 0, since toInt() returns 0 for what is not
    // a number.
    l.Left = EditLeft->text().toInt();
    l.Top = EditTop->text().toInt();
    l.Right = EditRight->text().toInt();
    l.Bottom = EditBottom->text().toInt();
    l.WorWarpWZCount = EditWZCount->text().toInt();
    l.UseShadow = chkShadow->isChecked();
    l.ShadowColor = m_shadowColor;
    l.HShowCenter = chkHShowCenter->isChecked();
    l.HAlign = chkHAlign->isChecked();
    l.WorWarp = chkWorWarp->isChecked();
    // A left or top typed past the other edge swaps the two.
    if (l.Top >= l.Bottom)
        std::swap(l.Top, l.Bottom);
    // With Right at 300, a Left of 500 is saved as Left 300 and Right 500. Equal values pass
    // through the swap unchanged.
    if (l.Left >= l.Right)
        std::swap(l.Left, l.Right);
    return l;
}

void TfrmFaceModelEdit::insertPlaceholder(const QString& name, bool atStart)
{
    // A function goes before the whole text and the cursor right behind it: "日期小写转大写" gives a
    // placeholder of 7 + 4 = 11 characters, so the cursor stands at 11.
    if (atStart) {
        EditText->setText(placeholder(name) + EditText->text());
        EditText->setCursorPosition(int(placeholder(name).size()));
    } else {
        // Goes in at the cursor and replaces the selected text, if there is a selection. The
        // field's limit of 200 characters holds here too.
        EditText->insert(placeholder(name));
    }
    // The choice came from a menu or another dialog, so the focus is returned for typing on.
    EditText->setFocus();
}

void TfrmFaceModelEdit::cmdFontClick()
{
    bool ok = false;
    const QFont f = Prompt::font(this, m_font, &ok);
    // A cancelled choice leaves both the font and the sample as they were.
    if (!ok)
        return;
    m_font = f;
    updateTextFont();
}

void TfrmFaceModelEdit::cmdColorClick()
{
    bool ok = false;
    const QColor c = Prompt::color(this, colorFromWin(m_color), &ok);
    // An invalid colour is treated like a cancelled choice, since it has no Windows value worth
    // storing.
    if (!ok || !c.isValid())
        return;
    m_color = winFromColor(c);
    updateColorSamples();
}

void TfrmFaceModelEdit::cmdShadowColorClick()
{
    bool ok = false;
    const QColor c = Prompt::color(this, colorFromWin(m_shadowColor), &ok);
    if (!ok || !c.isValid())
        return;
    m_shadowColor = winFromColor(c);
    updateColorSamples();
}

void TfrmFaceModelEdit::cmdExdParaClick()
{
    QString name;
    // The pick must be confirmed and named; an empty name would insert the bare brackets "[<>]".
    if (TfrmExdPara::PickIndicator(this, name) && !name.isEmpty())
        insertPlaceholder(name);
}

void TfrmFaceModelEdit::cmdCalcFieldClick()
{
    QString name;
    if (TfrmCalcField::Pick(this, name) && !name.isEmpty())
        insertPlaceholder(name);
}

void TfrmFaceModelEdit::cmdOKClick()
{
    // The values are not checked or stored here; Execute collects them through editedLabel after
    // the dialog has closed.
    accept();
}

void TfrmFaceModelEdit::updateTextFont()
{
    EditText->setFont(m_font);
}

void TfrmFaceModelEdit::updateColorSamples()
{
    // The text colour is set in the palette, so the field shows the label's words in their own
    // colour; the shadow has only its box.
    QPalette p = EditText->palette();
    p.setColor(QPalette::Text, colorFromWin(m_color));
    EditText->setPalette(p);
    paintSample(ShadowColorBox, m_shadowColor);
}

bool TfrmFaceModelEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ShadowColorBox && event->type() == QEvent::MouseButtonDblClick) {
        cmdShadowColorClick();
        // The double click is used up here; other events go on to the base class, so the box
        // otherwise behaves as a normal label.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
