// The registration editor: fields, lots, joint bidders, the save and the close. The picture tabs
// are in TfrmRegisterEditPictures.cpp.
#include "registration/TfrmRegisterEdit.h"

#include "common/Clock.h"
#include "common/Edition.h"
#include "common/NumberFormat.h"
#include "platform/CursorConfine.h"
#include "platform/Screens.h"
#include "registration/RegistrationData.h"
#include "registration/RegistrationLinks.h"
#include "registration/TfrmCLientList.h"
#include "registration/TfrmHP.h"
#include "registration/TfrmPubResSelect.h"
#include "widgets/DataGrid.h"
#include "widgets/EnterToNextControl.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// A picker beside a read-only box. A tool button keeps "..." readable where the skin pads push
// buttons wider than a picker is.
QToolButton* pickerButton(const char* name, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QStringLiteral("..."));
    return b;
}

QLineEdit* edit(const char* name, bool readOnly, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(readOnly);
    return e;
}
} // namespace

// Builds the window in an order the parts depend on. buildFields comes before buildLists, because
// the latter ends with applyAllPP, which reads chkAllPP. Both must have run before the
// connections, which use the buttons they create. The timer starts last, when the widgets its
// handler writes to exist.
TfrmRegisterEdit::TfrmRegisterEdit(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmRegisterEdit"));
    setWindowTitle(QStringLiteral("新增/修改竟价方报名记录"));
    resize(1060, 640);

    auto* left = new QWidget(this);
    auto* leftLay = new QVBoxLayout(left);
    leftLay->setContentsMargins(0, 0, 0, 0);
    leftLay->addWidget(buildFields());
    leftLay->addWidget(buildLists(), 1);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("SplitterRegister"));
    split->setChildrenCollapsible(false);
    split->addWidget(left);
    split->addWidget(buildPictures());
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setSizes({600, 440});

    LabelHint = new QLabel(this);
    LabelHint->setObjectName(QStringLiteral("LabelHint"));
    QFont hintFont = LabelHint->font();
    hintFont.setBold(true);
    LabelHint->setFont(hintFont);
    LabelHint->setStyleSheet(QStringLiteral("color: #b00000;"));
    cmdSave = button(QStringLiteral("保存(&S)"), "cmdSave", this);
    cmdCancel = button(QStringLiteral("取消(&X)"), "cmdCancel", this);
    auto* foot = new QHBoxLayout;
    foot->addWidget(LabelHint, 1);
    foot->addWidget(cmdSave);
    foot->addWidget(cmdCancel);

    auto* root = new QVBoxLayout(this);
    root->addWidget(split, 1);
    root->addLayout(foot);

    TimerHP = new QTimer(this);
    TimerHP->setObjectName(QStringLiteral("TimerHP"));
    // Ten polls a second, so a number the bidder picks on the second screen appears here almost at
    // once.
    TimerHP->setInterval(100);

    connect(cmdSelDvp, &QToolButton::clicked, this, &TfrmRegisterEdit::cmdSelDvpClick);
    connect(cmdSelPub, &QToolButton::clicked, this, &TfrmRegisterEdit::cmdSelPubClick);
    connect(cmdSelHP, &QPushButton::clicked, this, &TfrmRegisterEdit::cmdSelHPClick);
    connect(cmdSelfSelect, &QPushButton::clicked, this, &TfrmRegisterEdit::cmdSelfSelectClick);
    connect(cmdSelRes, &QPushButton::clicked, this, &TfrmRegisterEdit::cmdSelResClick);
    connect(cmdAddUnion, &QPushButton::clicked, this, &TfrmRegisterEdit::cmdAddUnionClick);
    connect(cmdDelUnion, &QPushButton::clicked, this, &TfrmRegisterEdit::cmdDelUnionClick);
    connect(cmdSave, &QPushButton::clicked, this, &TfrmRegisterEdit::cmdSaveClick);
    connect(cmdCancel, &QPushButton::clicked, this, &TfrmRegisterEdit::cmdCancelClick);
    connect(chkAllPP, &QCheckBox::toggled, this, &TfrmRegisterEdit::applyAllPP);
    connect(TimerHP, &QTimer::timeout, this, &TfrmRegisterEdit::TimerHPTimer);
    // For the first three boxes the filter opens the matching picker on a double click; for the
    // deposit it selects a zero.
    for (QLineEdit* e : {EditDvpName, EditPubNo, EditHPCode, EditEarnestmoney})
        e->installEventFilter(this);

    // A remote site works on the head office's registrations and does not change them.
    cmdSave->setVisible(!Arv::isRemoteSiteEdition());
    EnterToNextControl(this);
    TimerHP->start();
}

TfrmRegisterEdit::~TfrmRegisterEdit() = default;

// The boxes for bidder, announcement and paddle are read-only because their values live in `m_rec`
// and are set together with the text by the pickers. Text typed there would not reach the record.
// The deposit is the one figure typed by hand, and SaveData reads it from its box.
QWidget* TfrmRegisterEdit::buildFields()
{
    auto* box = new QGroupBox(QStringLiteral("报名信息"), this);
    box->setObjectName(QStringLiteral("GroupBoxMain"));
    LabelBillID = new QLabel(QStringLiteral("报名单号"), box);
    LabelBillID->setObjectName(QStringLiteral("LabelBillID"));
    EditBillID = edit("EditBillID", true, box);
    EditDvpName = edit("EditDvpName", true, box);
    cmdSelDvp = pickerButton("cmdSelDvp", box);
    EditPubNo = edit("EditPubNo", true, box);
    cmdSelPub = pickerButton("cmdSelPub", box);
    EditRegTime = edit("EditRegTime", true, box);
    EditRegTime->setEnabled(false);
    EditEarnestmoney = edit("EditEarnestmoney", false, box);
    // Accepts up to six digits, then optionally a point and up to four decimals: 123456.1234
    // passes, 1234567 does not. An empty box passes as well.
    EditEarnestmoney->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,6}(\\.\\d{0,4})?")), EditEarnestmoney));
    EditEarnestmoney->setAlignment(Qt::AlignRight);
    EditHPCode = edit("EditHPCode", true, box);
    cmdSelHP = button(QStringLiteral("指定牌号"), "cmdSelHP", box);
    cmdSelfSelect = button(QStringLiteral("竞买人自主选号"), "cmdSelfSelect", box);
    // The self-selection screen is one of the room's windows, which the main window hands over.
    cmdSelfSelect->setEnabled(bool(registrationLinks().showSelfSelection));
    chkAllPP = new QCheckBox(QStringLiteral("参与所有拍品竞价"), box);
    chkAllPP->setObjectName(QStringLiteral("chkAllPP"));
    // Set before the toggled signal is connected, so no handler runs here; buildLists applies the
    // state once the lot group exists.
    chkAllPP->setChecked(true);

    // Puts a box and one or two buttons into a single grid cell. Adding them to the inner layout
    // moves them from the group box to the new widget as their parent. The box takes the spare
    // width.
    const auto withButton = [box](QLineEdit* e, QWidget* b, QWidget* b2 = nullptr) {
        auto* w = new QWidget(box);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(2);
        l->addWidget(e, 1);
        l->addWidget(b);
        if (b2)
            l->addWidget(b2);
        return w;
    };
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("报名人"), box), 0, 0);
    grid->addWidget(withButton(EditDvpName, cmdSelDvp), 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("公告号"), box), 1, 0);
    grid->addWidget(withButton(EditPubNo, cmdSelPub), 1, 1);
    grid->addWidget(LabelBillID, 1, 2);
    grid->addWidget(EditBillID, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("报名时间"), box), 2, 0);
    grid->addWidget(EditRegTime, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("保证金(万元)"), box), 2, 2);
    grid->addWidget(EditEarnestmoney, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("竞价牌号"), box), 3, 0);
    grid->addWidget(withButton(EditHPCode, cmdSelHP, cmdSelfSelect), 3, 1, 1, 3);
    grid->addWidget(chkAllPP, 4, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return box;
}

// Creates the lot grid and the joint-bidder grid without rows; showLists fills them later from the
// two batches.
QWidget* TfrmRegisterEdit::buildLists()
{
    auto* w = new QWidget(this);
    auto* lay = new QHBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);

    GroupBoxRes = new QGroupBox(QStringLiteral("参与竞价资源列举"), w);
    GroupBoxRes->setObjectName(QStringLiteral("GroupBoxRes"));
    DBGridRes = new DataGrid(GroupBoxRes);
    DBGridRes->setObjectName(QStringLiteral("DBGridRes"));
    // Narrower than on the page, so that the deposit column stays in sight next to the pictures.
    QList<ColumnSpec> lotColumns = Registration::lotColumns();
    // Covers the first three columns; the loop's double bound keeps it inside both lists if fewer
    // columns are defined.
    const int lotWidths[] = {80, 150, 80};
    for (int c = 0; c < lotColumns.size() && c < 3; ++c)
        lotColumns[c].width = lotWidths[c];
    DBGridRes->setColumns(lotColumns);
    cmdSelRes = button(QStringLiteral("选择"), "cmdSelRes", GroupBoxRes);
    auto* resLay = new QVBoxLayout(GroupBoxRes);
    resLay->addWidget(DBGridRes, 1);
    auto* resButtons = new QHBoxLayout;
    resButtons->addStretch(1);
    resButtons->addWidget(cmdSelRes);
    resLay->addLayout(resButtons);

    GroupBoxUnion = new QGroupBox(QStringLiteral("联合竞价参与方"), w);
    GroupBoxUnion->setObjectName(QStringLiteral("GroupBoxUnion"));
    DBGridUnion = new DataGrid(GroupBoxUnion);
    DBGridUnion->setObjectName(QStringLiteral("DBGridUnion"));
    QList<ColumnSpec> unionColumns = Registration::unionColumns();
    // Needs at least one column to be defined.
    unionColumns[0].width = 180;
    DBGridUnion->setColumns(unionColumns);
    cmdAddUnion = button(QStringLiteral("增加"), "cmdAddUnion", GroupBoxUnion);
    cmdDelUnion = button(QStringLiteral("删除"), "cmdDelUnion", GroupBoxUnion);
    auto* unionLay = new QVBoxLayout(GroupBoxUnion);
    unionLay->addWidget(DBGridUnion, 1);
    auto* unionButtons = new QHBoxLayout;
    unionButtons->addStretch(1);
    unionButtons->addWidget(cmdAddUnion);
    unionButtons->addWidget(cmdDelUnion);
    unionLay->addLayout(unionButtons);

    lay->addWidget(GroupBoxRes, 3);
    lay->addWidget(GroupBoxUnion, 2);
    // The check box was ticked before its signal was connected, so the lot group is brought into
    // line here.
    applyAllPP();
    return w;
}

// Opens the editor without blocking the caller. The window deletes itself on closing, so the
// returned pointer is valid only while it is open. After a failed load the result is null; the
// window was never shown then, so it is deleted directly and closeEvent, with its question, does
// not run.
TfrmRegisterEdit* TfrmRegisterEdit::EditRegistration(QWidget* parent, qint64 id)
{
    auto* w = new TfrmRegisterEdit(parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (!w->ReadyData(id)) {
        delete w;
        return nullptr;
    }
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

// Fills the editor from registration `id`, or sets up a new one when none is found. The lists are
// read into locals and moved into the batches after the error check, so a failed read changes
// neither the record nor the batches.
bool TfrmRegisterEdit::ReadyData(qint64 id)
{
    // A paddle picked on the second screen for an editor closed earlier is not this one's.
    Registration::removeSelectedPaddle();
    Registration::Record rec;
    RowSet lots, unions;
    const Registration::LoadResult found = Registration::load(id, rec, lots, unions);
    if (found == Registration::LoadResult::Error) {
        Prompt::critical(this, QStringLiteral("读取数据发生错误！"));
        return false;
    }
    // This flag later decides whether the bill number is renewed on saving and whether closing
    // asks for confirmation.
    m_isNew = found == Registration::LoadResult::NotFound;
    if (m_isNew) {
        // Starts from the record's defaults, then adds the current time and a provisional bill
        // number, which SaveData checks again.
        rec = Registration::Record{};
        rec.RegTime = Clock::now();
        rec.BillID = Registration::GetNewRegCode();
        setWindowTitle(QStringLiteral("新增报名信息"));
    } else {
        setWindowTitle(QStringLiteral("查看/修改报名信息"));
    }
    m_rec = rec;
    m_lots.load(std::move(lots));
    m_unions.load(std::move(unions));

    EditBillID->setText(m_rec.BillID);
    EditDvpName->setText(m_rec.DvpName);
    EditPubNo->setText(m_rec.PubNo);
    EditRegTime->setText(m_rec.RegTime.toString(kTimeFormat));
    // A paddle number of 0 or less means none assigned, and the box stays empty instead of showing
    // it.
    EditHPCode->setText(m_rec.HPCode > 0 ? QString::number(m_rec.HPCode) : QString());
    // The unit must be the one SaveData reads back, ten thousand yuan. A deposit of 25 in that
    // unit appears as 25.0000.
    EditEarnestmoney->setText(m_rec.Earnestmoney.format(QStringLiteral("0.0000"), MoneyUnit::Wan));
    chkAllPP->setChecked(m_rec.AllPP);
    // setChecked emits toggled only when the state changes; the direct call sets the lot group in
    // either case.
    applyAllPP();
    showLists();

    // A new registration starts with its bidder; an existing one most often with its deposit.
    (m_isNew ? static_cast<QWidget*>(cmdSelDvp) : EditEarnestmoney)->setFocus();
    if (!m_isNew) {
        // The tabs count from 0 and the picture files from 1, so tab 0 shows picture 1. A file
        // that cannot be opened is passed over without a message and its tab stays as it is.
        for (int tab = 0; tab < 2; ++tab) {
            QFile file(Registration::picturePath(m_rec.ID, tab + 1));
            if (file.open(QIODevice::ReadOnly))
                setPicture(tab, file.readAll());
        }
    }
    return true;
}

// Hands the batches' current rows to the grids. Code that changes `m_lots` or `m_unions` has to
// call this afterwards, or the grids go on showing the earlier rows.
void TfrmRegisterEdit::showLists()
{
    DBGridRes->setRowSet(m_lots.rows());
    DBGridUnion->setRowSet(m_unions.rows());
}

// Greys out the lot group while all lots are taken part in. The lots already chosen stay in
// `m_lots`, so clearing the check box brings them back into use.
void TfrmRegisterEdit::applyAllPP()
{
    SetEnabledWithHint(GroupBoxRes, !chkAllPP->isChecked(),
                       QStringLiteral("取消勾选“参与所有拍品竞价”后可选择参与竞价的拍品"));
}

// A double click runs the same handler as the picker button beside the box, with the same checks.
// The selection of a zero deposit is delayed until the event is through, because the mouse would
// otherwise place the cursor and drop it. Events are always passed on to the base.
bool TfrmRegisterEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == EditDvpName)
            cmdSelDvpClick();
        else if (watched == EditPubNo)
            cmdSelPubClick();
        else if (watched == EditHPCode)
            cmdSelHPClick();
    } else if (watched == EditEarnestmoney &&
               (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::FocusIn)) {
        // A zero is there to be typed over.
        if (CleanNumberText(EditEarnestmoney->text()).toDouble() == 0)
            QTimer::singleShot(0, EditEarnestmoney, &QLineEdit::selectAll);
    }
    return QWidget::eventFilter(watched, event);
}

// The ID and the name are replaced together, since the record is saved by the one and shown by the
// other. A cancelled pick leaves both.
void TfrmRegisterEdit::cmdSelDvpClick()
{
    qint64 id = -1;
    QString name;
    if (!TfrmCLientList::PickOrManageBidder(this, id, name))
        return;
    m_rec.DvpID = id;
    m_rec.DvpName = name;
    EditDvpName->setText(name);
}

void TfrmRegisterEdit::cmdSelPubClick()
{
    qint64 id = -1;
    QString code, title;
    const auto& pick = registrationLinks().pickAnnouncement;
    // The picker is a function supplied from elsewhere and may be unset. Testing it first avoids
    // calling an empty std::function-like link; the button then does nothing.
    if (!pick || !pick(this, id, code, title))
        return;
    // The lot list and the paddle stay as they are: the clerk reviews them before saving.
    m_rec.PubID = id;
    m_rec.PubNo = code;
    EditPubNo->setText(code);
}

void TfrmRegisterEdit::cmdSelHPClick()
{
    // A negative ID means no announcement has been chosen. It is needed first because a paddle is
    // free or taken per announcement.
    if (m_rec.PubID < 0) {
        Prompt::warning(this, QStringLiteral("请首先选择公告号，然后再指定竞价牌号！"));
        return;
    }
    int hpCode = 0;
    if (!TfrmHP::PickFreePaddle(this, m_rec.PubID, hpCode))
        return;
    m_rec.HPCode = hpCode;
    EditHPCode->setText(QString::number(hpCode));
}

// Lets the bidder choose a number on the second screen. The checks come first: a usable second
// screen, a chosen announcement and an available selection window. Then the announcement's ID is
// written for that screen and the pointer is let onto it. The chosen number does not return here;
// TimerHPTimer picks it up later.
void TfrmRegisterEdit::cmdSelfSelectClick()
{
    if (!Screens::UseScreen2()) {
        Prompt::warning(this, QString::fromUtf16(Screens::kScreen2Unavailable),
                        QString::fromUtf16(Screens::kScreen2NoticeTitle));
        return;
    }
    Screens::SetFBL();
    if (m_rec.PubID < 0) {
        Prompt::warning(this, QStringLiteral("请首先选择公告号，然后再指定竞价牌号！"));
        return;
    }
    const auto& show = registrationLinks().showSelfSelection;
    if (!show)
        return;
    // A screen opened just now reads the file at its first poll, so nothing waits here.
    show();
    // A lost write leaves the screen as it is; the clerk can press the button again.
    Registration::writeDisplayWork(QString::number(m_rec.PubID));
    // The clerk's pointer may now reach the projector, where the bidder touches his number.
    ConfineCursor(Screens::extendedRect());
}

// Usually finds nothing and returns. A number that has arrived replaces the present paddle in both
// the record and the box, as cmdSelHPClick does, and stays unsaved until SaveData runs.
void TfrmRegisterEdit::TimerHPTimer()
{
    int paddle = 0;
    if (!Registration::takeSelectedPaddle(paddle))
        return;
    m_rec.HPCode = paddle;
    EditHPCode->setText(QString::number(paddle));
    LabelHint->setText(QStringLiteral("竞买人已经成功选择号牌：") + QString::number(paddle));
}

void TfrmRegisterEdit::cmdSelResClick()
{
    if (m_rec.PubID < 0) {
        Prompt::warning(this, QStringLiteral("请首先选择公告，然后再定义报名拍品！"));
        return;
    }
    // On a cancel or a read error the batch is unchanged, so the grid needs no refresh.
    if (!PickRegistrationLots(this, m_rec.PubID, m_rec.PubNo, m_lots))
        return;
    showLists();
}

void TfrmRegisterEdit::cmdAddUnionClick()
{
    // The main bidder must be known first, because addUnion compares the new party with it. With
    // bidder 12 as the main one, picking 12 again gives the warning and nothing more is done.
    if (m_rec.DvpID < 0) {
        Prompt::warning(this, QStringLiteral("请先选择报名人作为联合竞价方的主体！"));
        return;
    }
    qint64 id = -1;
    QString name;
    if (!TfrmCLientList::PickOrManageBidder(this, id, name))
        return;
    if (Registration::addUnion(m_unions, m_rec.DvpID, id, name) == Registration::UnionAdd::IsMainBidder) {
        Prompt::warning(this, QStringLiteral("报名人[") + name + QStringLiteral("]已经被作为主报名人选取！"));
        return;
    }
    showLists();
    // Moves to the last row, where an appended party stands: with three rows that is row 2.
    DBGridUnion->setCurrentRow(DBGridUnion->rowCount() - 1);
}

void TfrmRegisterEdit::cmdDelUnionClick()
{
    const int row = DBGridUnion->currentRow();
    if (row < 0)
        return;
    m_unions.remove(row);
    showLists();
    // Keeps the selection at the same place, so the next party moves under it. Of four rows,
    // deleting row 3 selects row 2; deleting the sole row gives -1, no selection.
    DBGridUnion->setCurrentRow(qMin(row, DBGridUnion->rowCount() - 1));
}

// Takes the deposit and the check box into `m_rec`, validates, renews a new registration's bill
// number and writes everything. The other fields are already in the record, put there by the
// pickers. On false the window stays open with its data, and after a failed check the focus is on
// the control to correct.
bool TfrmRegisterEdit::SaveData()
{
    // The validator keeps the figure to six digits and four decimals, well inside the money range.
    m_rec.Earnestmoney = Money::wanOrZero(CleanNumberText(EditEarnestmoney->text()).toDouble());
    m_rec.AllPP = chkAllPP->isChecked();
    bool depositAccepted = false;
    // Loops because a differing deposit is a question and not a refusal. If the clerk accepts it,
    // `continue` runs the check again with the flag set, and that pass can still stop at another
    // problem, such as a missing paddle. On Ok, the inner break leaves only the switch and the one
    // after it leaves the loop.
    for (;;) {
        switch (Registration::check(m_rec, m_lots, depositAccepted)) {
        case Registration::Check::NoBidder:
            Prompt::warning(this, QStringLiteral("必须选择报名人！"));
            EditDvpName->setFocus();
            return false;
        case Registration::Check::NoAnnouncement:
            Prompt::warning(this, QStringLiteral("必须选择报名对应的公告！"));
            EditPubNo->setFocus();
            return false;
        case Registration::Check::NoLots:
            Prompt::warning(this, QStringLiteral("您取消了参与所有拍品竞价选项，至少需要选择一条竞价拍品记录！"));
            cmdSelRes->setFocus();
            return false;
        case Registration::Check::DepositDiffers:
            // Shows the largest deposit among the listed lots for comparison. Any answer but Yes
            // returns to the deposit box without saving.
            if (Prompt::question(
                    this, QStringLiteral("您输入的保证金金额可能不正确，请与保证金收费单据实物对照，确认报名资格！\r"
                                         "当前报名的保证金应为列举拍品最大保证金：") +
                              Registration::expectedDeposit(m_lots).format(QStringLiteral("0.00"), MoneyUnit::Wan) +
                              QStringLiteral("万元") + QStringLiteral("\r") + QStringLiteral("是否继续保存？")) !=
                QMessageBox::Yes) {
                EditEarnestmoney->setFocus();
                return false;
            }
            depositAccepted = true;
            continue;
        case Registration::Check::NoPaddle:
            Prompt::warning(this, QStringLiteral("竟价牌号必须指定！"));
            EditHPCode->setFocus();
            return false;
        case Registration::Check::Ok:
            break;
        }
        break;
    }

    if (m_isNew && m_rec.ID < 0) {
        // Another editor may have saved a registration of this month meanwhile.
        const QString code = Registration::GetNewRegCode();
        // An empty result is ignored, so the number given on opening is kept. A different one
        // replaces it in both the record and the box, which keeps the display equal to what is
        // saved.
        if (!code.isEmpty() && code != m_rec.BillID) {
            m_rec.BillID = code;
            EditBillID->setText(code);
        }
    }
    // The order is fixed: the first tab is picture 1 and the second is picture 2, as ReadyData
    // loads them.
    Registration::Pictures pictures{m_tabs[0].bytes, m_tabs[1].bytes};
    if (!Registration::save(m_rec, m_lots, m_unions, pictures)) {
        Prompt::critical(this, QStringLiteral("保存数据发生错误，可能与服务器的连接已经断开！"));
        return false;
    }
    // Both batches have been through the save, so the grids get their rows afresh.
    showLists();
    return true;
}

// `m_saved` is set before close(), otherwise closeEvent would ask about unsaved data. The notice
// is offered after the save because it needs the record's ID. The pointer is confined to the
// primary screen again, since cmdSelfSelectClick may have let it onto the second one.
void TfrmRegisterEdit::cmdSaveClick()
{
    if (!SaveData())
        return;
    m_saved = true;
    // Without a notice handler the left side is false and the question is not asked.
    if (m_openNotice && Prompt::question(this, QStringLiteral("是否立即打印报名资格确认通知书？")) == QMessageBox::Yes)
        m_openNotice(this, m_rec.ID);
    Registration::setRegistrationsChanged();
    ConfineCursor(Screens::primaryRect());
    close();
}

// Does not discard anything itself: close() leads to closeEvent, which may still ask the clerk and
// keep the window open.
void TfrmRegisterEdit::cmdCancelClick()
{
    ConfineCursor(Screens::primaryRect());
    close();
}

// Every way of closing the window passes through here. The question is asked for a new
// registration that was not saved. Ignoring the event keeps the window open with its timer still
// polling; otherwise polling stops before the second screen is reset, and the window is then
// deleted through WA_DeleteOnClose.
void TfrmRegisterEdit::closeEvent(QCloseEvent* event)
{
    if (m_isNew && !m_saved &&
        Prompt::question(this, QStringLiteral("您确认退出吗，可能有数据还没有保存？")) != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    TimerHP->stop();
    // The self-selection screen goes back to its idle picture; a lost write only leaves it as it is.
    Registration::writeDisplayWork(QStringLiteral("INIT"));
    event->accept();
}
