/*
 * Edits one letter template: its name, three coded settings and its rich-text content. ReadyData
 * copies a stored row, or a default one for a new template, into the widgets, and SaveData builds
 * a row back from them. m_row holds the last row loaded or saved and supplies the fields that have
 * no widget. The placeholder menu is built once from a fixed table, and each entry inserts its
 * marker at the caret. Execute ties the steps together and reports whether the user saved.
 */
#include "documents/TfrmWordModelEdit.h"

#include "documents/PlaceholderFill.h"
#include "documents/RichTextEditor.h"
#include "documents/TfrmPreviewDoc.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Decodes the literals as UTF-8, so the compiler must also emit narrow strings as UTF-8 or the
// menu names come out garbled.
QStringList names(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* i : items)
        out << QString::fromUtf8(i);
    return out;
}

} // namespace

// Each name is both the menu label and the text that PlaceholderFill turns into the marker.
// Rewording one changes what is inserted from then on, while templates already saved keep the old
// marker.
QList<std::pair<QString, QStringList>> TfrmWordModelEdit::placeholderMenu()
{
    return {
        {QStringLiteral("最高报价确认书"),
         names({"公告号", "拍品类型", "拍品编码", "拍卖序号", "数量", "单位", "拍品名称", "拍卖日期", "拍卖地点",
                "监督机构", "监督人", "拍卖会主持人", "拍卖主持人", "最高应价", "最高应价号牌", "最高单价", "最高总价",
                "最高应价人"})},
        {QStringLiteral("成交确认书"), names({"交易单号",
                                              "拍卖日期",
                                              "拍卖地点",
                                              "提供方",
                                              "竞得人",
                                              "竞得人地址",
                                              "公告号",
                                              "拍品编码",
                                              "拍品名称",
                                              "保证金",
                                              "数量",
                                              "单位",
                                              "起始单价",
                                              "起始单价大写",
                                              "起始总价",
                                              "起始总价大写",
                                              "成交单价",
                                              "成交单价大写",
                                              "成交总价",
                                              "成交总价大写",
                                              "合同签订日期",
                                              "提供方",
                                              "号牌",
                                              "竞买人佣金比例",
                                              "竞买人佣金金额",
                                              "竞买人佣金金额大写",
                                              "提供方佣金比例",
                                              "提供方佣金金额",
                                              "提供方佣金金额大写",
                                              "成交总价+竞买人佣金",
                                              "成交总价+竞买人佣金大写"})},
        {QStringLiteral("竞买资格"),
         names({"报名人", "公告号", "拍品编码", "拍品类型", "号牌", "拍卖日期", "拍卖地点", "当前日期"})},
        {QStringLiteral("服务费收缴核算单"), names({"缴款单位", "缴纳金额", "缴纳金额大写", "公告号", "拍品编码",
                                                    "拍品名称", "成交金额", "成交金额大写", "交易方式"})},
        {QStringLiteral("其他"),
         names({"当前日期", "主办单位名称", "主办单位地址", "所属地市", "地市简称", "开户银行", "银行帐号"})},
    };
}

TfrmWordModelEdit::TfrmWordModelEdit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWordModelEdit"));
    setWindowTitle(QStringLiteral("新增/修改文档模板"));
    resize(1000, 720);

    EditModelName = named(new QLineEdit(this), "EditModelName");
    cmbUseType = named(new QComboBox(this), "cmbUseType");
    // The entries must stay in the order of the stored codes, because ReadyData selects by number
    // and SaveData stores the index. The same holds for the two boxes below, where 0 is disabled
    // and 1 enabled.
    cmbUseType->addItems(LetterTemplates::kindNames());
    cmbNowUse = named(new QComboBox(this), "cmbNowUse");
    cmbNowUse->addItems({QStringLiteral("禁用"), QStringLiteral("启用")});
    cmbResType = named(new QComboBox(this), "cmbResType");
    cmbResType->addItems(LetterTemplates::windowLotTypeNames());

    RichViewEdit1 = named(new RichTextEditor(RichTextEditor::Mode::Template, this), "RichViewEdit1");

    // "P" sits on the editor's own tool bar, where the clerk writes.
    sbInsertPara = named(new QToolButton(this), "sbInsertPara");
    sbInsertPara->setText(QStringLiteral("P"));
    sbInsertPara->setToolTip(QStringLiteral("指标插入菜单"));
    sbInsertPara->setPopupMode(QToolButton::InstantPopup);
    QFont bold = sbInsertPara->font();
    bold.setBold(true);
    sbInsertPara->setFont(bold);
    PopupMenuPara = named(new QMenu(this), "PopupMenuPara");
    // PopupMenuPara must exist before this call, which adds the submenus to it.
    buildPlaceholderMenu();
    sbInsertPara->setMenu(PopupMenuPara);
    RichViewEdit1->toolBar()->addSeparator();
    RichViewEdit1->toolBar()->addWidget(sbInsertPara);

    cmdSaveForChecker = namedButton(this, QStringLiteral("保存"), "cmdSaveForChecker");
    cmdCancel = namedButton(this, QStringLiteral("取消(&X)"), "cmdCancel");
    cmdPrint = namedButton(this, QStringLiteral("打印"), "cmdPrint");
    cmdExportDoc = namedButton(this, QStringLiteral("导出为Doc"), "cmdExportDoc");

    auto* header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("模板名称"), this), 0, 0);
    header->addWidget(EditModelName, 0, 1, 1, 3);
    header->addWidget(new QLabel(QStringLiteral("模板类型"), this), 0, 4);
    header->addWidget(cmbUseType, 0, 5);
    header->addWidget(new QLabel(QStringLiteral("启用状态"), this), 1, 0);
    header->addWidget(cmbNowUse, 1, 1);
    header->addWidget(new QLabel(QStringLiteral("应用拍品"), this), 1, 2);
    header->addWidget(cmbResType, 1, 3);
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);
    header->setColumnStretch(5, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdExportDoc);
    buttons->addStretch();
    buttons->addWidget(cmdSaveForChecker);
    buttons->addWidget(cmdCancel);

    auto* root = new QVBoxLayout(this);
    root->addLayout(header);
    root->addWidget(RichViewEdit1, 1);
    root->addLayout(buttons);

    connect(cmdSaveForChecker, &QPushButton::clicked, this, &TfrmWordModelEdit::cmdSaveClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Previews the document as it stands in the editor, including changes not yet saved.
    connect(cmdPrint, &QPushButton::clicked, this,
            [this] { TfrmPreviewDoc::PreviewDocument(this, RichViewEdit1->document()); });
    connect(cmdExportDoc, &QPushButton::clicked, RichViewEdit1, &RichTextEditor::exportDoc);
    // Starts the window as a blank new template even when Execute is not used. It has to come
    // last, since it writes to the widgets and needs the combo boxes filled to limit their
    // indexes.
    ReadyData(-1);
}

void TfrmWordModelEdit::buildPlaceholderMenu()
{
    for (const auto& [title, items] : placeholderMenu()) {
        QMenu* sub = PopupMenuPara->addMenu(title);
        // The lambda copies name because the list from placeholderMenu is gone once the loop ends,
        // long before an entry is clicked.
        for (const QString& name : items)
            connect(sub->addAction(name), &QAction::triggered, this, [this, name] { insertPlaceholder(name); });
    }
    PopupMenuPara->addSeparator();
    QAction* exd = PopupMenuPara->addAction(QStringLiteral("扩展参数"));
    exd->setObjectName(QStringLiteral("mnuExdPara"));
    connect(exd, &QAction::triggered, this, &TfrmWordModelEdit::insertIndicator);
}

void TfrmWordModelEdit::insertPlaceholder(const QString& name)
{
    RichViewEdit1->insertTextAtCaret(PlaceholderFill::placeholder(name));
    // Choosing from the menu can take the focus off the text; giving it back lets the clerk type
    // on right after the marker.
    RichViewEdit1->textEdit()->setFocus();
}

void TfrmWordModelEdit::insertIndicator()
{
    QString name;
    // The order of the tests matters: calling an empty std::function throws, so without a picker
    // the menu entry does nothing. A cancelled pick or an empty name inserts nothing either.
    if (m_pickIndicator && m_pickIndicator(this, name) && !name.isEmpty())
        insertPlaceholder(name);
}

bool TfrmWordModelEdit::Execute(QWidget* parent, qint64 id, TfrmWordModel::IndicatorPicker pickIndicator)
{
    TfrmWordModelEdit dlg(parent);
    dlg.setIndicatorPicker(std::move(pickIndicator));
    // On a failed read the message has already been shown, so the dialog is dropped without
    // opening and the caller sees the same false as for a cancel.
    if (!dlg.ReadyData(id))
        return false;
    return dlg.exec() == QDialog::Accepted;
}

bool TfrmWordModelEdit::ReadyData(qint64 id)
{
    // Resets to a default row first, so that a new template does not inherit values from one
    // loaded earlier. Any negative id skips the read.
    m_row = LetterTemplates::Row();
    if (id >= 0) {
        bool found = false;
        // A read that works but finds no row counts as an error too, for example when the template
        // was deleted after the list was loaded.
        if (!LetterTemplates::read(id, m_row, nullptr, &found) || !found) {
            Prompt::critical(this, QStringLiteral("读取数据库发生错误！"));
            return false;
        }
    }
    EditModelName->setText(m_row.ModelName);
    // Keeps an out-of-range code from leaving the box without a selection. In a box of four
    // entries a stored 7 selects index 3 and a stored -2 selects index 0, and the next save writes
    // that index back. The box must not be empty, since std::clamp requires the lower bound not to
    // exceed the upper.
    cmbUseType->setCurrentIndex(std::clamp(m_row.UseType, 0, cmbUseType->count() - 1));
    // Any value other than 0 shows as enabled, so a stored 5 becomes 1 at the next save.
    cmbNowUse->setCurrentIndex(m_row.NowUse != 0 ? 1 : 0);
    cmbResType->setCurrentIndex(std::clamp(m_row.ResType, 0, cmbResType->count() - 1));
    // Content of 100 bytes or less opens as an empty document; an old binary one as well.
    if (!RichViewEdit1->loadBlob(m_row.ModelContent))
        RichViewEdit1->clearDocument();
    return true;
}

// Returns true only once the row is stored. A blank name stops it before anything is written, and
// the focus moves to the name field.
bool TfrmWordModelEdit::SaveData()
{
    if (EditModelName->text().trimmed().isEmpty()) {
        Prompt::warning(this, QStringLiteral("摸板名称不能为空！"));
        EditModelName->setFocus();
        return false;
    }
    // Works on a copy, so a failed save leaves m_row as it was, and fields without a widget carry
    // over from the loaded row.
    LetterTemplates::Row row = m_row;
    row.ModelName = EditModelName->text().trimmed();
    row.UseType = cmbUseType->currentIndex();
    row.NowUse = cmbNowUse->currentIndex();
    row.ResType = cmbResType->currentIndex();
    row.ModelContent = RichViewEdit1->toBlob();
    if (!LetterTemplates::save(row)) {
        Prompt::critical(this, QStringLiteral("保存数据发生错误！"));
        return false;
    }
    m_row = row;
    // Cleared only after a successful save, so that a failed one does not make the text look
    // stored.
    RichViewEdit1->setModified(false);
    return true;
}

void TfrmWordModelEdit::cmdSaveClick()
{
    // The window closes only when the save worked; after a warning or an error it stays open with
    // the text intact, ready for another try.
    if (SaveData())
        accept();
}
