/*
 * Builds and runs a modal form that edits one LotRecord together with its indicator rows and
 * attachments. Loading fills m_rec, copies it into the controls and keeps a snapshot of the
 * result; fromControls() goes the other way and overlays the controls on m_rec. Picked templates
 * and the consignor bypass the controls, because their IDs are written straight into m_rec and the
 * fields show just the names. Saving reads the controls, checks the record, writes it with its
 * child rows and takes a new snapshot. Closing compares the form with the snapshot to decide
 * whether to ask first.
 */
#include "catalogue/TfrmEditARes.h"

#include "catalogue/AttachmentPanel.h"
#include "catalogue/CatalogueLinks.h"
#include "catalogue/LotRules.h"
#include "catalogue/TfrmProviderList.h"
#include "common/NumberFormat.h"
#include "data/LotTypes.h"
#include "indicators/IndicatorGrid.h"
#include "widgets/EditorButtons.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A number field with the digits its mask allows; `decimals` widens the places where the display
// format shows more than the mask.
QLineEdit* numberEdit(QWidget* parent, const char* name, const QString& mask, int decimals = -1)
{
    auto* e = named(new QLineEdit(parent), name);
    // The validator restrains typing only: setText() is not validated, so showRecord() can put in
    // text that the mask would not let the clerk type. Being a child of the field, the validator
    // is deleted with it.
    e->setValidator(new QRegularExpressionValidator(maskPattern(parseNumberMask(mask), decimals), e));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

QToolButton* pickerButton(QWidget* parent, const char* name)
{
    auto* b = named(new QToolButton(parent), name);
    b->setText(QStringLiteral("…"));
    // Keeps the button out of the focus chain, so a click leaves the focus in the current field
    // and Tab passes from one field to the next.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QHBoxLayout* row(std::initializer_list<QWidget*> widgets)
{
    auto* h = new QHBoxLayout;
    h->setSpacing(2);
    // Line edits and combo boxes get stretch 1 and take the spare width; captions and picker
    // buttons get 0 and keep their own size. The layout has no parent here and gains one when
    // pair() adds it to the grid.
    for (QWidget* w : widgets)
        h->addWidget(w, w->inherits("QLineEdit") || w->inherits("QComboBox") ? 1 : 0);
    return h;
}

} // namespace

TfrmEditARes::TfrmEditARes(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEditARes"));
    setWindowTitle(QStringLiteral("新增/修改拍品信息"));

    GroupBox1 = named(new QGroupBox(QStringLiteral("拍品基本资料"), this), "GroupBox1");
    QWidget* g = GroupBox1;

    EditPubCode = named(new QLineEdit(g), "EditPubCode");
    EditPubCode->setReadOnly(true);
    EditPubCode->setFocusPolicy(Qt::NoFocus);
    EditPMSort = named(new QLineEdit(g), "EditPMSort");
    // Up to nine digits with optional spaces around them, or nothing at all. The largest entry,
    // 999999999, still fits the int that fromControls() converts it to.
    EditPMSort->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^ *[0-9]{0,9} *$")), EditPMSort));
    EditResCode = named(new QLineEdit(g), "EditResCode");
    EditResName = named(new QLineEdit(g), "EditResName");
    cmbResType = named(new QComboBox(g), "cmbResType");
    cmbResType->addItems(LotTypes::names(LotTypes::Labels::Full));
    cmbPriceStyle = named(new QComboBox(g), "cmbPriceStyle");
    cmbPriceStyle->addItems(Lot::priceStyleNames());
    EditQty = numberEdit(g, "EditQty", QStringLiteral("999999999.99999;1;_"));
    cmbUnit = named(new QComboBox(g), "cmbUnit");
    // Editable, so a unit missing from the list can be typed, and a stored one can be shown by
    // setCurrentText(). The record keeps the text of the unit, not its index.
    cmbUnit->setEditable(true);
    cmbUnit->addItems(Lot::unitNames());
    cmbMoneyUnit = named(new QComboBox(g), "cmbMoneyUnit");
    cmbMoneyUnit->addItems(Lot::moneyUnitNames());
    EditMoneyStart = numberEdit(g, "EditMoneyStart", QStringLiteral("999999999.9999;1;_"));
    EditMoneyStep = numberEdit(g, "EditMoneyStep", QStringLiteral("999999.9999;1;_"));
    EditErnMoney = numberEdit(g, "EditErnMoney", QStringLiteral("9999999999.9999;1;_"));
    // The reserve is shown with five places in 万元, one more than its mask.
    EditMoneyLimit = numberEdit(g, "EditMoneyLimit", QStringLiteral("999999999.9999;1;_"), 5);
    EditServerCust = numberEdit(g, "EditServerCust", QStringLiteral("9999999999.99;1;_"));
    const QString feeHint =
        QStringLiteral("为0或不输入，则服务费自动根据比例计算，否则按输入的数值作为本拍品的交易服务费");
    EditServerCust->setToolTip(feeHint);
    cmbProv = named(new QLineEdit(g), "cmbProv");
    cmbProv->setReadOnly(true);
    EditJJModelName = named(new QLineEdit(g), "EditJJModelName");
    EditCJModelName = named(new QLineEdit(g), "EditCJModelName");
    EditLPModelName = named(new QLineEdit(g), "EditLPModelName");
    // The text is just the name belonging to an ID in m_rec. Typing here would change the name
    // without changing the ID, so the fields are filled by pickTemplate() alone once a record is
    // shown.
    for (QLineEdit* e : {EditJJModelName, EditCJModelName, EditLPModelName})
        e->setReadOnly(true);
    cmdSelProv = pickerButton(g, "cmdSelProv");
    cmdSelJJModel = pickerButton(g, "cmdSelJJModel");
    cmdSelCJModel = pickerButton(g, "cmdSelCJModel");
    cmdSelLPModel = pickerButton(g, "cmdSelLPModel");

    // Unit captions share one width, so that the figures line up whichever unit is chosen.
    const int unitWidth = g->fontMetrics().horizontalAdvance(QStringLiteral("万元")) + 4;
    auto unitLabel = [this, g, unitWidth]() {
        auto* l = new QLabel(g);
        l->setFixedWidth(unitWidth);
        // Labels registered here are rewritten by cmbMoneyUnitChange(); a caption that must follow
        // the chosen unit has to be made through this lambda.
        m_moneyUnitLabels.append(l);
        return l;
    };
    // Deliberately not in m_moneyUnitLabels: the service fee is shown and read in yuan whatever
    // unit is chosen for the other amounts.
    auto* yuan = new QLabel(QStringLiteral("元"), g);
    yuan->setFixedWidth(unitWidth);

    auto* grid = new QGridLayout(GroupBox1);
    grid->setHorizontalSpacing(8);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    int r = 0;
    auto label = [g](const QString& text) { return new QLabel(text, g); };
    // `col` counts caption and field pairs, not grid columns: 0 gives grid columns 0 and 1, while
    // 1 gives 2 and 3. In the calls below the row number is increased with the last pair of a row,
    // so the order of the calls matters.
    auto pair = [&](int rowNo, int col, const QString& caption, QLayout* field) {
        grid->addWidget(label(caption), rowNo, col * 2, Qt::AlignRight | Qt::AlignVCenter);
        grid->addLayout(field, rowNo, col * 2 + 1);
    };
    pair(r, 0, QStringLiteral("公告编号"), row({EditPubCode}));
    pair(r++, 1, QStringLiteral("交易序号"), row({EditPMSort}));
    pair(r, 0, QStringLiteral("拍品编码"), row({EditResCode}));
    pair(r++, 1, QStringLiteral("拍品类型"), row({cmbResType}));
    grid->addWidget(label(QStringLiteral("拍品名称")), r, 0, Qt::AlignRight | Qt::AlignVCenter);
    // Starts in column 1 and spans three columns, so the name reaches the right edge of the second
    // pair.
    grid->addWidget(EditResName, r++, 1, 1, 3);
    pair(r, 0, QStringLiteral("竞价方式"), row({cmbPriceStyle}));
    pair(r++, 1, QStringLiteral("竞价单位"), row({cmbMoneyUnit}));
    pair(r, 0, QStringLiteral("数量"), row({EditQty}));
    pair(r++, 1, QStringLiteral("拍品单位"), row({cmbUnit}));
    pair(r, 0, QStringLiteral("起始价"), row({EditMoneyStart, unitLabel()}));
    pair(r++, 1, QStringLiteral("增价幅度"), row({EditMoneyStep, unitLabel()}));
    pair(r, 0, QStringLiteral("保 证 金"), row({EditErnMoney, unitLabel()}));
    pair(r++, 1, QStringLiteral("保留价"), row({EditMoneyLimit, unitLabel()}));
    pair(r, 0, QStringLiteral("服 务 费"), row({EditServerCust, yuan}));
    pair(r++, 1, QStringLiteral("委托人"), row({cmbProv, cmdSelProv}));
    pair(r, 0, QStringLiteral("竞价模板"), row({EditJJModelName, cmdSelJJModel}));
    pair(r++, 1, QStringLiteral("成交模板"), row({EditCJModelName, cmdSelCJModel}));
    pair(r++, 0, QStringLiteral("流拍模板"), row({EditLPModelName, cmdSelLPModel}));
    auto* feeNote = new QLabel(feeHint, g);
    feeNote->setWordWrap(true);
    feeNote->setStyleSheet(QStringLiteral("color: #666;"));
    grid->addWidget(feeNote, r++, 0, 1, 4);

    // Indicators and attachments, each edited in its own widget and saved with the lot.
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    auto* exdPage = new QWidget(PageControl1);
    gridExdPara = named(new IndicatorGrid(exdPage), "gridExdPara");
    cmdExdModel = named(new QPushButton(QStringLiteral("选择扩展指标模板"), exdPage), "cmdExdModel");
    cmdExdModel->setAutoDefault(false);
    auto* exdLayout = new QVBoxLayout(exdPage);
    exdLayout->addWidget(gridExdPara, 1);
    auto* exdButtons = new QHBoxLayout;
    exdButtons->addWidget(cmdExdModel);
    exdButtons->addStretch();
    exdLayout->addLayout(exdButtons);
    PageControl1->addTab(exdPage, QStringLiteral("扩展指标"));

    m_fjPanel = new AttachmentPanel(PageControl1);
    PageControl1->addTab(m_fjPanel, QStringLiteral("附件文件"));

    // "关闭(&X)" goes through reject(), which asks about unsaved changes.
    const EditorButtons buttons = addEditorButtons(
        this, [this] { return cmdSaveClick(); }, QStringLiteral("保存(&S)"), "cmdSave", QStringLiteral("关闭(&X)"),
        "cmdClose");
    cmdSave = buttons.save;
    cmdClose = buttons.cancel;

    auto* root = new QVBoxLayout(this);
    root->addWidget(GroupBox1);
    root->addWidget(PageControl1, 1);
    root->addLayout(buttons.layout);
    resize(720, 680);

    // This signal also fires when showRecord() changes the index, but not when the index stays the
    // same, which is why showRecord() calls the slot once more itself.
    connect(cmbMoneyUnit, &QComboBox::currentIndexChanged, this, &TfrmEditARes::cmbMoneyUnitChange);
    // Only the clerk's own choice starts the template choice; filling the controls does not.
    connect(cmbResType, &QComboBox::activated, this, &TfrmEditARes::cmbResTypeChange);
    connect(cmdExdModel, &QPushButton::clicked, this, &TfrmEditARes::cmdExdModelClick);
    // The numbers 5, 7 and 6 select the target fields in pickTemplate(). eventFilter() passes the
    // same ones for a double click, so the three places must agree.
    connect(cmdSelJJModel, &QToolButton::clicked, this, [this] { pickTemplate(5); });
    connect(cmdSelCJModel, &QToolButton::clicked, this, [this] { pickTemplate(7); });
    connect(cmdSelLPModel, &QToolButton::clicked, this, [this] { pickTemplate(6); });
    connect(cmdSelProv, &QToolButton::clicked, this, &TfrmEditARes::pickConsignor);
    for (QLineEdit* e : {EditJJModelName, EditCJModelName, EditLPModelName, cmbProv})
        e->installEventFilter(this);

    // Fields filled by pickers (and all fields of the read-only view) look read-only.
    setStyleSheet(QStringLiteral("QLineEdit[readOnly=\"true\"] { background: palette(window); }"));
    // Enter and Tab follow the fields row by row as they are laid out.
    const QList<QWidget*> order{EditPMSort,      EditResCode,     cmbResType,     EditResName,    cmbPriceStyle,
                                cmbMoneyUnit,    EditQty,         cmbUnit,        EditMoneyStart, EditMoneyStep,
                                EditErnMoney,    EditMoneyLimit,  EditServerCust, cmbProv,        EditJJModelName,
                                EditCJModelName, EditLPModelName, PageControl1,   cmdSave,        cmdClose};
    // Links neighbours one pair at a time from the front, so the whole chain comes out in list
    // order. A new input field has to be added to the list as well as to the grid.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Design state: total price in 万元, nothing chosen yet.
    cmbResType->setCurrentIndex(-1);
    showRecord();
    // Gives hasChanges() a baseline even before ReadyData() has run, so closing an untouched form
    // does not compare it with an unset snapshot.
    rememberShown();
}

// The panel can still be used here, because child widgets are deleted by the QWidget base
// destructor, which runs after this body.
TfrmEditARes::~TfrmEditARes()
{
    // A dialog dropped without closing leaves no stray files either (a no-op after a save).
    m_fjPanel->attachments().discard();
}

// False covers both a failed read, where exec() is never reached, and a dialog closed without
// being accepted.
bool TfrmEditARes::Execute(QWidget* parent, qint64 resId, qint64 pubId, const QString& pubCode, bool readOnly)
{
    TfrmEditARes dlg(parent);
    dlg.setReadOnly(readOnly);
    if (!dlg.ReadyData(resId, pubId, pubCode))
        return false;
    return dlg.exec() == QDialog::Accepted;
}

void TfrmEditARes::setReadOnly(bool readOnly)
{
    // The flag matters beyond the look of the form: hasChanges(), cmdSaveClick() and the pickers
    // test it too, so a double click on a template field does nothing in a read-only view.
    m_readOnly = readOnly;
    cmdSave->setVisible(!readOnly);
    cmdExdModel->setVisible(!readOnly);
    m_fjPanel->setReadOnly(readOnly);
    // A details view: nothing can be saved, so nothing invites typing either.
    for (QLineEdit* e : {EditPMSort, EditResCode, EditResName, EditQty, EditMoneyStart, EditMoneyStep, EditErnMoney,
                         EditMoneyLimit, EditServerCust}) {
        // Covers the fields that are otherwise typed into. The announcement code, consignor and
        // template names are read-only in both modes and need no switching.
        e->setReadOnly(readOnly);
        e->style()->unpolish(e); // the read-only look comes from a style sheet rule on the property
        e->style()->polish(e);
    }
    // Combo boxes have no read-only state as a whole, so they are disabled, while the line edits
    // above still let their text be selected and copied.
    for (QComboBox* c : {cmbResType, cmbPriceStyle, cmbUnit, cmbMoneyUnit})
        c->setEnabled(!readOnly);
    for (QToolButton* b : {cmdSelProv, cmdSelJJModel, cmdSelCJModel, cmdSelLPModel})
        b->setEnabled(!readOnly);
}

bool TfrmEditARes::ReadyData(qint64 resId, qint64 pubId, const QString& pubCode)
{
    // Loaded into a local record first, so m_rec and the basic fields keep their former contents
    // if any of the reads fails.
    LotRecord rec;
    if (!LotEditor::load(resId, pubId, pubCode, rec)) {
        Prompt::warning(this, QStringLiteral("读取数据库发生错误！"));
        return false;
    }
    // The attachments of the lot (none for a new one) and, for a stored lot, its indicator rows.
    if (!m_fjPanel->load(rec.id) || (rec.id >= 0 && !gridExdPara->loadLot(rec.id))) {
        Prompt::warning(this, QStringLiteral("读取数据库发生错误！"));
        return false;
    }
    // A negative ID marks a new lot. The condition above skips loadLot() for it, so rows left from
    // an earlier load are cleared here instead.
    if (rec.id < 0)
        gridExdPara->clearRows();
    m_rec = rec;
    // The snapshot must follow the display, because it is read back from the controls. Any value
    // that the form alters, such as an unknown lot type shown as -1, is then the same on both
    // sides and does not count as a change.
    showRecord();
    rememberShown();
    EditResCode->setFocus();
    return true;
}

void TfrmEditARes::rememberShown()
{
    m_shownRec = fromControls();
    m_shownIndicators = gridExdPara->rows();
    m_shownAttachments = m_fjPanel->attachments().rows().rows;
}

bool TfrmEditARes::hasChanges()
{
    // With nothing to save, a read-only view closes without a question.
    if (m_readOnly)
        return false;
    gridExdPara->commitEditor();
    // Picked templates and the consignor are covered too, since fromControls() starts from m_rec,
    // where the pickers store them.
    return fromControls() != m_shownRec || gridExdPara->rows() != m_shownIndicators ||
           m_fjPanel->attachments().rows().rows != m_shownAttachments;
}

void TfrmEditARes::showRecord()
{
    const LotRecord& r = m_rec;
    EditPubCode->setText(r.pubCode);
    // A sequence number of 0 or below is shown as an empty field.
    EditPMSort->setText(r.pmSort > 0 ? QString::number(r.pmSort) : QString());
    EditResCode->setText(r.resCode);
    EditResName->setText(r.resName);
    // A type outside the list leaves the combo box empty rather than showing a wrong type, and
    // fromControls() then returns -1 for it.
    cmbResType->setCurrentIndex(r.resType >= 0 && r.resType < cmbResType->count() ? r.resType : -1);
    // Keeps cmbResTypeChange() in step with the form, so choosing the type already shown does not
    // start the template choice.
    m_shownType = cmbResType->currentIndex();
    // Unlike the lot type, these two always show an entry: with three entries, a stored 7 would
    // become index 2 and a stored -1 index 0.
    cmbPriceStyle->setCurrentIndex(qBound(0, r.priceStyle, cmbPriceStyle->count() - 1));
    cmbMoneyUnit->setCurrentIndex(qBound(0, r.moneyUnit, cmbMoneyUnit->count() - 1));
    cmbUnit->setCurrentText(r.unit);
    const bool isNew = r.id < 0;
    // A new lot starts with empty figures rather than zeros to type over.
    auto amount = [&](QLineEdit* e, Lot::Amount which, Money v) {
        // Only a new lot hides a zero; a stored lot shows it as a formatted figure, so an existing
        // 0 can be told from one not yet entered.
        e->setText(isNew && v.isZero() ? QString() : Lot::formatAmount(which, r.moneyUnit, v));
    };
    EditQty->setText(isNew && r.qty == 0 ? QString() : FormatFloat(QStringLiteral("0.00000"), r.qty));
    amount(EditMoneyStart, Lot::Amount::Start, r.moneyStart);
    amount(EditMoneyStep, Lot::Amount::Step, r.moneyStep);
    amount(EditErnMoney, Lot::Amount::Deposit, r.ernMoney);
    amount(EditMoneyLimit, Lot::Amount::Reserve, r.moneyLimit);
    EditServerCust->setText(
        isNew && r.serverCust.isZero() ? QString() : r.serverCust.format(QStringLiteral("0.00"), MoneyUnit::Yuan));
    // A consignor counts as set from ID 1 upwards, whereas the template IDs below count from 0.
    cmbProv->setText(r.provId > 0 ? r.provName : QString());
    EditJJModelName->setText(r.jjModelId >= 0 ? r.jjModelName : QString());
    EditCJModelName->setText(r.cjModelId >= 0 ? r.cjModelName : QString());
    EditLPModelName->setText(r.lpModelId >= 0 ? r.lpModelName : QString());
    cmbMoneyUnitChange();
}

void TfrmEditARes::readControls()
{
    // Replaces m_rec even if the check that follows fails. The typed values remain on the form,
    // and the snapshot is untouched, so they still count as unsaved.
    m_rec = fromControls();
}

LotRecord TfrmEditARes::fromControls() const
{
    // Starting from a copy carries over what no control holds: the lot ID and the IDs of the
    // consignor and the templates. A new LotRecord field without a control survives a save for the
    // same reason.
    LotRecord r = m_rec;
    r.pmSort = CleanNumberText(EditPMSort->text()).toInt();
    r.resCode = EditResCode->text();
    r.resName = EditResName->text();
    r.resType = cmbResType->currentIndex();
    r.priceStyle = cmbPriceStyle->currentIndex();
    r.qty = Lot::maskedNumber(EditQty->text());
    r.unit = cmbUnit->currentText();
    r.moneyUnit = cmbMoneyUnit->currentIndex();
    // The unit chosen now decides how every typed amount is read.
    r.moneyStart = Lot::storedAmount(EditMoneyStart->text(), r.moneyUnit);
    r.moneyStep = Lot::storedAmount(EditMoneyStep->text(), r.moneyUnit);
    r.ernMoney = Lot::storedAmount(EditErnMoney->text(), r.moneyUnit);
    r.moneyLimit = Lot::storedAmount(EditMoneyLimit->text(), r.moneyUnit);
    // Uses the fixed yuan unit, matching showRecord(); reading it with r.moneyUnit would change
    // the fee's scale.
    r.serverCust = Lot::storedAmount(EditServerCust->text(), Lot::MoneyYuan);
    return r;
}

QWidget* TfrmEditARes::fieldWidget(LotField field) const
{
    switch (field) {
    case LotField::ResCode:
        return EditResCode;
    case LotField::ResName:
        return EditResName;
    case LotField::ResType:
        return cmbResType;
    case LotField::Qty:
        return EditQty;
    case LotField::Unit:
        return cmbUnit;
    case LotField::MoneyStart:
        return EditMoneyStart;
    case LotField::MoneyStep:
        return EditMoneyStep;
    case LotField::JJModel:
        return EditJJModelName;
    case LotField::CJModel:
        return EditCJModelName;
    case LotField::LPModel:
        return EditLPModelName;
    case LotField::None:
        break;
    }
    // Reached for LotField::None, when a failed check points at no particular control. SaveData()
    // then shows the message and leaves the focus alone.
    return nullptr;
}

std::optional<bool> TfrmEditARes::mainPictureChosen() const
{
    return m_fjPanel->attachments().hasMainPicture();
}

bool TfrmEditARes::checkIndicators()
{
    return gridExdPara->checkRequired();
}

bool TfrmEditARes::SaveData()
{
    // Must come before the check, which looks at m_rec and not at the controls. The required
    // indicators are not tested here but in cmdSaveClick(), so a direct caller has to run that
    // check itself.
    readControls();
    const LotCheckResult c = LotEditor::check(m_rec, mainPictureChosen());
    if (!c.ok) {
        Prompt::warning(this, c.message);
        if (QWidget* w = fieldWidget(c.field))
            w->setFocus();
        return false;
    }
    LotAttachments& attachments = m_fjPanel->attachments();
    // The writers take the lot ID as an argument because m_rec.id is still negative for a new lot
    // at this point. Capturing by reference is fine, as the list is used only within this call.
    const QList<LotEditor::ChildWriter> children{
        [&attachments](qint64 resId, QString* error) { return attachments.write(resId, error); },
        [this](qint64 resId, QString* error) { return gridExdPara->save(resId, error); },
    };
    // Saving works on a copy, so after a failure m_rec keeps its old ID and a new lot is still
    // treated as new on the next attempt.
    LotRecord saved = m_rec;
    if (!LotEditor::save(saved, children)) {
        Prompt::warning(this, QStringLiteral("存储数据发生错误！"));
        return false;
    }
    m_rec = saved;
    // Files of removed attachments go only now that the rows are gone for good.
    attachments.committed();
    // What was just written becomes the baseline, so closing afterwards does not ask about it
    // again.
    rememberShown();
    return true;
}

bool TfrmEditARes::cmdSaveClick()
{
    // Evaluated from left to right: a read-only form stops at once, and missing indicators stop
    // the save before the controls are read or anything is written.
    return !m_readOnly && checkIndicators() && SaveData();
}

void TfrmEditARes::reject()
{
    // QDialog sends Esc and the window's close button here as well. Any answer but Yes returns
    // before the discard below, so editing goes on with the new attachment files still in place.
    if (hasChanges() &&
        Prompt::question(this, QStringLiteral("您确认退出吗，可能有数据还没有保存？")) != QMessageBox::Yes)
        return;
    m_fjPanel->attachments().discard();
    QDialog::reject();
}

void TfrmEditARes::cmdExdModelClick()
{
    if (m_readOnly)
        return;
    // Asked for explicitly, so it runs even when the grid already has values; the automatic choice
    // in cmbResTypeChange() requires a blank grid.
    gridExdPara->chooseTemplate(cmbResType->currentIndex());
}

void TfrmEditARes::cmbResTypeChange(int index)
{
    if (index == m_shownType)
        return;
    // Recorded before the tests below, so a type counts as chosen even if no picker opens. Going
    // from 2 to 4 stores 4, and choosing 4 again returns above.
    m_shownType = index;
    if (m_readOnly || index < 0 || !gridExdPara->isBlank())
        return;
    // After the combo box has closed its list, so that the picker is not opened from inside it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Tested again because the call runs later from the event loop, when the grid or the
            // type may have changed. With `this` as context, the call is dropped if the dialog is
            // destroyed first.
            if (gridExdPara->isBlank() && cmbResType->currentIndex() >= 0)
                gridExdPara->chooseTemplate(cmbResType->currentIndex(), false);
        },
        Qt::QueuedConnection);
}

void TfrmEditARes::cmbMoneyUnitChange()
{
    // Only the captions follow the unit; figures already typed are read in the unit chosen at save time.
    const QString unit = cmbMoneyUnit->currentText();
    // No figure is converted: a typed 5 stays 5 and simply means five of the new unit. The const
    // view keeps the loop from detaching the list.
    for (QLabel* l : std::as_const(m_moneyUnitLabels))
        l->setText(unit);
}

void TfrmEditARes::pickTemplate(int modelType)
{
    if (m_readOnly)
        return;
    qint64 id = -1;
    QString name;
    const auto& pick = catalogueLinks().pickDisplayTemplate;
    // Does nothing when no picker is installed in the links or when the picker returns false, so
    // the earlier template stays.
    if (!pick || !pick(this, modelType, id, name))
        return;
    // The ID, the name and the visible text change together. Writing to m_rec is what lets the
    // choice reach both hasChanges() and the save.
    if (modelType == 5) {
        m_rec.jjModelId = id;
        m_rec.jjModelName = name;
        EditJJModelName->setText(name);
    } else if (modelType == 7) {
        m_rec.cjModelId = id;
        m_rec.cjModelName = name;
        EditCJModelName->setText(name);
    } else if (modelType == 6) {
        m_rec.lpModelId = id;
        m_rec.lpModelName = name;
        EditLPModelName->setText(name);
    }
}

void TfrmEditARes::pickConsignor()
{
    if (m_readOnly)
        return;
    qint64 id = -1;
    QString name;
    if (!TfrmProviderList::Pick(this, id, name))
        return;
    // Stored in m_rec at once, but written to the database only when the lot is saved; closing
    // without saving drops the choice.
    m_rec.provId = id;
    m_rec.provName = name;
    cmbProv->setText(name);
}

bool TfrmEditARes::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed on the three template fields and the consignor field, so a double
    // click there does the same as the picker button beside it.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == EditJJModelName)
            pickTemplate(5);
        else if (watched == EditCJModelName)
            pickTemplate(7);
        else if (watched == EditLPModelName)
            pickTemplate(6);
        else if (watched == cmbProv)
            pickConsignor();
        else
            return QDialog::eventFilter(watched, event);
        // Swallows the double click, so the line edit does not also select the word under the
        // mouse.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
