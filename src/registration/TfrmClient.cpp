/*
 * Edits one bidder and its contact persons in a modal dialog. ReadyData fills the widgets from the
 * stored record, or from an empty one for a new bidder, and keeps the contacts in m_contacts,
 * which the contact buttons change without touching the database. SaveData gathers the widgets
 * into a copy of the record, checks it and saves it together with the contacts. Signals and an
 * event filter keep the dependent fields in step: the name drives the code and the first contact,
 * the area class drives the area button.
 */
#include "registration/TfrmClient.h"

#include "common/Pinyin.h"
#include "registration/TfrmCustAreaSelect.h"
#include "registration/TfrmEditALinker.h"
#include "widgets/DataGrid.h"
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
#include <QTableView>
#include <QVBoxLayout>

namespace {
QLineEdit* namedEdit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

// An index into Bidder::editorAreaLabels, compared with the combo's current index. It has to
// follow that entry if the labels are ever reordered.
constexpr int kOtherProvinces = 1;
} // namespace

// The signals are connected last, so building the widgets runs no slot; the later fill in
// ReadyData does.
TfrmClient::TfrmClient(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmClient"));
    setWindowTitle(QStringLiteral("新增竟买人信息"));
    resize(920, 540);

    EditName = namedEdit(this, "EditName");
    EditName->setMaxLength(150);
    EditCode = namedEdit(this, "EditCode");
    cmbAreaClass = new QComboBox(this);
    cmbAreaClass->setObjectName(QStringLiteral("cmbAreaClass"));
    cmbAreaClass->addItems(Bidder::editorAreaLabels());
    EditCity = namedEdit(this, "EditCity");
    cmdSelectArea = namedButton(this, QStringLiteral("选择地区"), "cmdSelectArea");
    // Filling the combo selected its first entry before any signal was connected, so the button
    // state is set by hand. Both the combo and the button must exist by now. Index 0 differs from
    // kOtherProvinces, so the button starts disabled.
    cmbAreaClassChange();
    EditAddress = namedEdit(this, "EditAddress");
    EditAddress->setMaxLength(100);
    EditPostCode = namedEdit(this, "EditPostCode");
    EditHomePage = namedEdit(this, "EditHomePage");

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("竟买人名称"), this), 0, 0);
    grid->addWidget(EditName, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("竟买人简码"), this), 1, 0);
    grid->addWidget(EditCode, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("区域类别"), this), 1, 2);
    grid->addWidget(cmbAreaClass, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("总部所在地"), this), 2, 0);
    auto* cityRow = new QHBoxLayout;
    cityRow->addWidget(EditCity, 1);
    cityRow->addWidget(cmdSelectArea);
    grid->addLayout(cityRow, 2, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("联系地址"), this), 3, 0);
    grid->addWidget(EditAddress, 3, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("邮政编码"), this), 4, 0);
    grid->addWidget(EditPostCode, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("网址"), this), 4, 2);
    grid->addWidget(EditHomePage, 4, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* linkers = new QGroupBox(QStringLiteral("联系人信息"), this);
    DBGridLinker = new DataGrid(linkers);
    DBGridLinker->setObjectName(QStringLiteral("DBGridLinker"));
    DBGridLinker->setColumns({
        ColumnSpec::text(QStringLiteral("ID"), QStringLiteral("ID")).hide(),
        ColumnSpec::text(QStringLiteral("MainID"), QStringLiteral("MainID")).hide(),
        ColumnSpec::text(QStringLiteral("Name"), QStringLiteral("姓名"), 70),
        ColumnSpec::text(QStringLiteral("Duty"), QStringLiteral("职务"), 90),
        ColumnSpec::text(QStringLiteral("SFCode"), QStringLiteral("身份证"), 140),
        ColumnSpec::text(QStringLiteral("Email"), QStringLiteral("电子邮件"), 170),
        ColumnSpec::text(QStringLiteral("WorkTel"), QStringLiteral("办公电话"), 100),
        ColumnSpec::text(QStringLiteral("Mobile"), QStringLiteral("移动电话"), 100),
        ColumnSpec::text(QStringLiteral("Fax"), QStringLiteral("传真"), 100),
    });
    cmdAddLinker = namedButton(linkers, QStringLiteral("增加"), "cmdAddLinker");
    cmdEditLinker = namedButton(linkers, QStringLiteral("修改"), "cmdEditLinker");
    cmdDelLinker = namedButton(linkers, QStringLiteral("删除"), "cmdDelLinker");
    auto* linkerButtons = new QVBoxLayout;
    linkerButtons->addWidget(cmdAddLinker);
    linkerButtons->addWidget(cmdEditLinker);
    linkerButtons->addWidget(cmdDelLinker);
    linkerButtons->addStretch();
    auto* linkerLayout = new QHBoxLayout(linkers);
    linkerLayout->addWidget(DBGridLinker, 1);
    linkerLayout->addLayout(linkerButtons);

    const EditorButtons buttons = addEditorButtons(this, [this] { return SaveData(); });
    cmdSave = buttons.save;
    cmdCancel = buttons.cancel;

    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addWidget(linkers, 1);
    root->addLayout(buttons.layout);

    // QLineEdit has no signal for a double click, and its editingFinished also fires on Return, so
    // these two boxes are watched through eventFilter instead.
    EditName->installEventFilter(this);
    EditCity->installEventFilter(this);
    connect(EditName, &QLineEdit::textChanged, this, &TfrmClient::EditNameChange);
    connect(cmbAreaClass, &QComboBox::currentIndexChanged, this, &TfrmClient::cmbAreaClassChange);
    connect(cmdSelectArea, &QPushButton::clicked, this, &TfrmClient::cmdSelectAreaClick);
    connect(cmdAddLinker, &QPushButton::clicked, this, &TfrmClient::cmdAddLinkerClick);
    connect(cmdEditLinker, &QPushButton::clicked, this, &TfrmClient::cmdEditLinkerClick);
    connect(DBGridLinker, &DataGrid::rowActivated, this, &TfrmClient::cmdEditLinkerClick);
    connect(cmdDelLinker, &QPushButton::clicked, this, &TfrmClient::cmdDelLinkerClick);
}

// `savedId` is written only after the dialog was accepted. The value comes from m_rec, which
// SaveData replaces after a successful save.
bool TfrmClient::EditBidder(QWidget* parent, qint64 id, qint64* savedId)
{
    TfrmClient dlg(parent);
    if (!dlg.ReadyData(id))
        return false;
    if (dlg.exec() != QDialog::Accepted)
        return false;
    if (savedId)
        *savedId = dlg.savedId();
    return true;
}

// Loads into locals first, so a read error leaves the members as they were. An id without a
// record, such as -1, starts an empty bidder under the "new" title.
bool TfrmClient::ReadyData(qint64 id)
{
    Bidder::Record rec;
    RowSet contacts;
    switch (Bidder::load(id, rec, contacts)) {
    case Bidder::LoadResult::Error:
        Prompt::critical(this, QStringLiteral("读取数据发生错误！"));
        return false;
    case Bidder::LoadResult::NotFound:
        setWindowTitle(QStringLiteral("新增竟买人信息"));
        m_rec = Bidder::Record();
        break;
    case Bidder::LoadResult::Found:
        setWindowTitle(QStringLiteral("查看/修改竟买人信息"));
        m_rec = rec;
        break;
    }
    // Has to happen before the name box can lose focus: EditNameExit adds a contact whenever it
    // finds none.
    m_contacts.load(std::move(contacts));
    // The name first: its change refills the code, which then gets the stored value.
    EditName->setText(m_rec.Name);
    EditCode->setText(m_rec.Code);
    // Clamps the stored class to the entries of the combo: with three entries, 5 selects 2 and -1
    // selects 0. SaveData reads the combo, so the clamped index is the one a save would store.
    cmbAreaClass->setCurrentIndex(qBound(0, m_rec.AreaClass, int(cmbAreaClass->count()) - 1));
    // The combo emits no change signal when its index stays the same, so the call settles the
    // button state in either case.
    cmbAreaClassChange();
    EditCity->setText(m_rec.City);
    EditAddress->setText(m_rec.Address);
    EditPostCode->setText(m_rec.PostCode);
    EditHomePage->setText(m_rec.HomePage);
    showContacts();
    EditName->setFocus();
    return true;
}

// The loss of focus is only observed and still passed on, as the line edit needs it itself. The
// double click is consumed, so the box does not also select a word. While the area button is
// disabled, a double click does only its normal work.
bool TfrmClient::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditName && event->type() == QEvent::FocusOut)
        EditNameExit();
    else if (watched == EditCity && event->type() == QEvent::MouseButtonDblClick && cmdSelectArea->isEnabled()) {
        cmdSelectAreaClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Runs on typing and on setText alike, so a code entered by hand lasts only until the name changes
// again.
void TfrmClient::EditNameChange()
{
    EditCode->setText(HanziInitialsUpper(EditName->text()));
}

void TfrmClient::EditNameExit()
{
    // Every bidder needs a contact; most often it is the bidder itself.
    const QString name = EditName->text().trimmed();
    // Focus is also lost when the window is deactivated, so this can run many times; the row count
    // keeps it to one added contact. Once the last contact has been deleted, leaving the name box
    // adds one again under the current name.
    if (name.isEmpty() || m_contacts.rowCount() > 0)
        return;
    m_contacts.append({{QStringLiteral("MainID"), m_rec.ID},
                       {QStringLiteral("Name"), name},
                       {QStringLiteral("SFCode"), QStringLiteral(" ")}});
    showContacts();
}

// The button's state also governs the double click on the city box, which eventFilter checks. The
// city box itself stays open for typing in every class.
void TfrmClient::cmbAreaClassChange()
{
    SetEnabledWithHint(cmdSelectArea, cmbAreaClass->currentIndex() == kOtherProvinces,
                       QStringLiteral("地区类别选“其他省市”时可选择地区"));
}

void TfrmClient::cmdSelectAreaClick()
{
    const QString area = TfrmCustAreaSelect::PickArea(this);
    // An empty result means no area was picked and keeps the city already entered.
    if (!area.isEmpty())
        EditCity->setText(area);
}

// Needed after every change to m_contacts. Callers set the current row afterwards, because the
// index refers to the refilled grid.
void TfrmClient::showContacts()
{
    DBGridLinker->setRowSet(m_contacts.rows());
}

void TfrmClient::cmdAddLinkerClick()
{
    if (!TfrmEditALinker::EditContact(this, m_contacts, false))
        return;
    // Relies on the accepted contact being the last row: with two contacts before, the count is
    // now 3 and the row is 2. The bidder's ID is then written into it, for a new bidder the one
    // from the empty record.
    const int row = m_contacts.rowCount() - 1;
    m_contacts.setValue(row, QStringLiteral("MainID"), m_rec.ID);
    showContacts();
    DBGridLinker->setCurrentRow(row);
}

void TfrmClient::cmdEditLinkerClick()
{
    // Taken before the editor opens, so that the same row can be selected again after the refill.
    // Editing does not move a contact, so the index still fits. Activating a row in the grid also
    // arrives here.
    const int row = DBGridLinker->currentRow();
    if (!TfrmEditALinker::EditContact(this, m_contacts, true, row))
        return;
    showContacts();
    DBGridLinker->setCurrentRow(row);
}

// Removes the contact from memory only; cancelling the dialog leaves the stored one in place.
// Without a current row nothing happens.
void TfrmClient::cmdDelLinkerClick()
{
    const int row = DBGridLinker->currentRow();
    if (row < 0)
        return;
    m_contacts.remove(row);
    showContacts();
    // Stays at the same position, or moves to the new last row. Deleting row 2 of three gives
    // min(2, 1) = 1, deleting row 0 gives 0, and deleting the only row gives min(0, -1) = -1, no
    // selection.
    DBGridLinker->setCurrentRow(qMin(row, m_contacts.rowCount() - 1));
}

bool TfrmClient::SaveData()
{
    // Works on a copy of m_rec, so the ID, which no widget holds, is carried along and a refused
    // or failed save leaves m_rec untouched.
    Bidder::Record rec = m_rec;
    rec.Name = EditName->text();
    rec.Code = EditCode->text();
    rec.City = EditCity->text();
    rec.AreaClass = cmbAreaClass->currentIndex();
    rec.Address = EditAddress->text();
    rec.PostCode = EditPostCode->text();
    rec.HomePage = EditHomePage->text();
    // Each refusal puts the focus where the clerk has to act. NoContacts can still occur although
    // EditNameExit adds a contact, for instance when that row is deleted just before saving.
    switch (Bidder::check(rec, m_contacts.rowCount())) {
    case Bidder::Check::NameEmpty:
        Prompt::warning(this, QStringLiteral("受让人名称不能为空！"));
        EditName->setFocus();
        return false;
    case Bidder::Check::NoContacts:
        Prompt::warning(this, QStringLiteral("至少需要录入一条联系人记录！"));
        DBGridLinker->view()->setFocus();
        return false;
    case Bidder::Check::Ok:
        break;
    }
    if (!Bidder::save(rec, m_contacts)) {
        Prompt::critical(this, QStringLiteral("保存数据发生错误，可能与服务器的连接已经断开！"));
        return false;
    }
    // Taken over only after the save succeeded, since savedId() reports the ID from m_rec to
    // EditBidder.
    m_rec = rec;
    return true;
}
