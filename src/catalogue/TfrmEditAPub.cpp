/*
 * Edits one announcement together with its template bindings and its attachment. Execute() loads
 * the data through ReadyData() and then runs the dialog. Template changes stay in `m_models` until
 * the save writes them with the announcement, whereas attachment files are copied as soon as they
 * are chosen. `m_saved` therefore decides at closing whether those copies stay or go, and replaced
 * files are removed only after the database write has succeeded.
 */
#include "catalogue/TfrmEditAPub.h"

#include "catalogue/CatalogueLinks.h"
#include "catalogue/TfrmPubSelect.h"
#include "common/Clock.h"
#include "platform/Shell.h"
#include "widgets/DataGrid.h"
#include "widgets/EditorButtons.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmEditAPub::TfrmEditAPub(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEditAPub"));
    setWindowTitle(QStringLiteral("新增/修改公告（批次）信息"));
    resize(680, 560);

    auto* info = new QGroupBox(QStringLiteral("公告信息"), this);
    auto* grid = new QGridLayout(info);
    EditPubCode = named(new QLineEdit(info), "EditPubCode");
    EditPubTitle = named(new QLineEdit(info), "EditPubTitle");
    dtSaleDate = named(new QDateTimeEdit(info), "dtSaleDate");
    dtSaleDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
    dtSaleDate->setCalendarPopup(true);
    // The proposal for a new announcement; ReadyData() overwrites it only with a valid stored
    // date.
    dtSaleDate->setDateTime(Clock::now());
    cmdSaleAddress = named(new QComboBox(info), "cmdSaleAddress");
    cmdSaleAddress->setEditable(true);
    // Without this, pressing Enter in the box would add the typed place to the list.
    cmdSaleAddress->setInsertPolicy(QComboBox::NoInsert);
    EditPMHName = named(new QLineEdit(info), "EditPMHName");
    EditFJ = named(new QLineEdit(info), "EditFJ");
    EditFJ->setReadOnly(true);
    // The field is read-only, so its text changes only through the program. The filter lets a
    // double click on it open the file choice.
    EditFJ->installEventFilter(this);
    cmdSelFJ = named(new QPushButton(QStringLiteral("重新选择"), info), "cmdSelFJ");
    cmdViewFJ = named(new QPushButton(QStringLiteral("查看"), info), "cmdViewFJ");
    EditPubContent = named(new QPlainTextEdit(info), "EditPubContent");
    EditPubContent->setMaximumHeight(90);

    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("公告编号"), info), row, 0);
    grid->addWidget(EditPubCode, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("拍卖日期"), info), row, 2);
    grid->addWidget(dtSaleDate, row, 3);
    ++row;
    grid->addWidget(new QLabel(QStringLiteral("公告标题"), info), row, 0);
    grid->addWidget(EditPubTitle, row, 1, 1, 3);
    ++row;
    grid->addWidget(new QLabel(QStringLiteral("拍卖会名称"), info), row, 0);
    grid->addWidget(EditPMHName, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("拍卖地点"), info), row, 2);
    grid->addWidget(cmdSaleAddress, row, 3);
    ++row;
    grid->addWidget(new QLabel(QStringLiteral("公告附件"), info), row, 0);
    auto* fj = new QHBoxLayout;
    fj->addWidget(EditFJ, 1);
    fj->addWidget(cmdSelFJ);
    fj->addWidget(cmdViewFJ);
    grid->addLayout(fj, row, 1, 1, 3);
    ++row;
    grid->addWidget(new QLabel(QStringLiteral("公告说明"), info), row, 0, Qt::AlignTop);
    grid->addWidget(EditPubContent, row, 1, 1, 3);
    ++row;
    auto* note = new QLabel(QStringLiteral("提示：公告说明仅作为备注信息"), info);
    note->setObjectName(QStringLiteral("LabelNote"));
    grid->addWidget(note, row, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* tpl = new QGroupBox(QStringLiteral("启用数据模板"), this);
    auto* tplLay = new QVBoxLayout(tpl);
    DBGridEh1 = named(new DataGrid(tpl), "DBGridEh1");
    // UseStep holds a number and the grid shows the stage name for it, so the order of
    // stageNames() must match the stored values.
    DBGridEh1->setColumns({ColumnSpec::picked(QStringLiteral("UseStep"), QStringLiteral("应用步骤"),
                                              ColumnSpec::indexedPickList(Pub::stageNames()), 120),
                           ColumnSpec::text(QStringLiteral("ModelName"), QStringLiteral("模板名称"), 360)});
    tplLay->addWidget(DBGridEh1, 1);
    auto* tplButtons = new QHBoxLayout;
    cmdSelModel = named(new QPushButton(QStringLiteral("重选数据模板"), tpl), "cmdSelModel");
    cmdImportHis = named(new QPushButton(QStringLiteral("从历史批次导入"), tpl), "cmdImportHis");
    tplButtons->addWidget(cmdSelModel);
    tplButtons->addWidget(cmdImportHis);
    tplButtons->addStretch(1);
    tplLay->addLayout(tplButtons);

    // The lambda hands back whether the save succeeded.
    const EditorButtons buttons = addEditorButtons(
        this, [this] { return cmdSaveClick(); }, QStringLiteral("保存(&S)"), "cmdSave", QStringLiteral("关闭(&X)"),
        "cmdClose");
    cmdSave = buttons.save;
    cmdClose = buttons.cancel;

    auto* root = new QVBoxLayout(this);
    root->addWidget(info);
    root->addWidget(tpl, 1);
    root->addLayout(buttons.layout);

    connect(cmdSelFJ, &QPushButton::clicked, this, &TfrmEditAPub::cmdSelFJClick);
    connect(cmdViewFJ, &QPushButton::clicked, this, &TfrmEditAPub::cmdViewFJClick);
    connect(cmdSelModel, &QPushButton::clicked, this, &TfrmEditAPub::cmdSelModelClick);
    connect(cmdImportHis, &QPushButton::clicked, this, &TfrmEditAPub::cmdImportHisClick);
}

TfrmEditAPub::~TfrmEditAPub() = default;

// Returning true consumes the double click, so the line edit does not also select a word.
bool TfrmEditAPub::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditFJ && event->type() == QEvent::MouseButtonDblClick) {
        cmdSelFJClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Fills the dialog for an existing announcement or a new one. A negative ID skips the record query
// and counts as not found. An ID without a row is handled the same way: the dialog then starts
// from an empty record with ID -1, which a save inserts.
bool TfrmEditAPub::ReadyData(qint64 pubId)
{
    Pub::Record rec;
    const Pub::LoadResult found = pubId >= 0 ? Pub::load(pubId, rec) : Pub::LoadResult::NotFound;
    RowSet models;
    QStringList places;
    // All three reads come before the first widget is changed, so a failure leaves the dialog as
    // it was.
    if (found == Pub::LoadResult::Error || !Pub::loadModels(pubId, models) || !Pub::loadPlaces(places)) {
        Prompt::critical(this, QStringLiteral("读取数据库发生错误！"));
        return false;
    }
    cmdSaleAddress->clear();
    cmdSaleAddress->addItems(places);
    // Filling an empty combo box selects its first entry. Without this reset a new announcement
    // would start with the first known place already entered.
    cmdSaleAddress->setCurrentIndex(-1);
    cmdSaleAddress->setEditText(QString());
    if (found == Pub::LoadResult::Found) {
        // Kept whole because SaveData() starts from it, and the ID in it decides between update
        // and insert.
        m_rec = rec;
        EditPubCode->setText(rec.PubCode);
        EditPubTitle->setText(rec.PubTitle);
        EditPubContent->setPlainText(rec.PubContent);
        if (rec.SaleDate.isValid())
            dtSaleDate->setDateTime(rec.SaleDate);
        cmdSaleAddress->setEditText(rec.SaleAddress);
        EditPMHName->setText(rec.PMHName);
        EditFJ->setText(rec.FJFileName);
    } else {
        m_rec = Pub::Record{};
    }
    // Starts the file bookkeeping from the stored attachment, so `m_rec` must be set by now in
    // both branches.
    m_files = Pub::AttachmentFiles(m_rec.FJFileName);
    m_models.load(std::move(models));
    showModels();
    return true;
}

// Has to be called after each change to the batch, since the grid is handed the rows here and
// nowhere else in the dialog.
void TfrmEditAPub::showModels()
{
    DBGridEh1->setRowSet(m_models.rows());
}

void TfrmEditAPub::cmdSelModelClick()
{
    // The link may be unset, in which case the button does nothing. The chooser works directly on
    // the batch, and its return value tells whether the grid needs refreshing.
    const auto& choose = catalogueLinks().chooseDisplayTemplates;
    if (choose && choose(this, m_models))
        showModels();
}

void TfrmEditAPub::cmdImportHisClick()
{
    qint64 id = -1;
    QString code;
    QString title;
    // Code and title are filled by the picker but not needed; only the ID is used.
    if (!TfrmPubSelect::Execute(this, id, code, title))
        return;
    // Errors leave the list as it was.
    if (Pub::copyModelsFrom(m_models, id))
        showModels();
}

void TfrmEditAPub::cmdSelFJClick()
{
    const QString source = Prompt::openFile(this, QStringLiteral("选择公告附件文件(一般为公告的红头PDF文件或Word文件)"),
                                            QString(), QStringLiteral("Word,PDF附件文件(*.Doc;*.PDF)|*.Doc;*.PDF"));
    if (source.isEmpty())
        return;
    // The copy is made now, before anything is saved. If it fails, the field keeps the previous
    // name.
    if (!m_files.attach(source)) {
        Prompt::warning(this, QStringLiteral("从您指定的位置：\r") + source + QStringLiteral("\r") +
                                  QStringLiteral("复制文件失败！"));
        return;
    }
    // Shows the name of the copy in the attachment folder, not that of the chosen file, because
    // SaveData() stores this text.
    EditFJ->setText(m_files.fileName());
}

void TfrmEditAPub::cmdViewFJClick()
{
    // The path is empty for names that are not plain file names, and nothing is opened then.
    const QString path = Pub::attachmentPath(EditFJ->text());
    if (!path.isEmpty())
        ShellOpen(path);
}

bool TfrmEditAPub::SaveData()
{
    // Works on a copy, so a failed check or write leaves `m_rec` as loaded.
    Pub::Record rec = m_rec;
    rec.PubCode = EditPubCode->text();
    rec.PubTitle = EditPubTitle->text();
    rec.PubContent = EditPubContent->toPlainText();
    rec.SaleDate = dtSaleDate->dateTime();
    rec.SaleAddress = cmdSaleAddress->currentText();
    rec.PMHName = EditPMHName->text();
    rec.FJFileName = EditFJ->text();
    switch (Pub::check(rec)) {
    case Pub::Check::Ok:
        break;
    case Pub::Check::CodeEmpty:
        // On a failed check the focus moves to the field to be filled in, and false keeps the save
        // from going further.
        Prompt::warning(this, QStringLiteral("请输入公告编号！\r比如：2010-01 具体按照各单位需要自定义风格！"));
        EditPubCode->setFocus();
        return false;
    case Pub::Check::TitleEmpty:
        Prompt::warning(this, QStringLiteral("请输入公告标题！"));
        EditPubTitle->setFocus();
        return false;
    }
    if (!Pub::save(rec, m_models)) {
        Prompt::critical(this, QStringLiteral("存储数据发生错误！"));
        return false;
    }
    // Takes over the ID given to a new announcement; saving again from this record updates that
    // row instead of inserting a second one.
    m_rec = rec;
    return true;
}

// The order matters: until the write has succeeded, the stored row still names the old file, so
// replaced files are removed only afterwards. Setting `m_saved` keeps done() from discarding the
// new copies.
bool TfrmEditAPub::cmdSaveClick()
{
    if (!SaveData())
        return false;
    m_saved = true;
    m_files.saved();
    return true;
}

void TfrmEditAPub::done(int result)
{
    // However the dialog closes without saving, the copies it made go with it.
    if (!m_saved)
        m_files.discard();
    QDialog::done(result);
}

// Returns true only when the dialog was accepted; a failed read and a cancelled dialog both give
// false. `savedId` may be null and is written only after a save, so the caller's value otherwise
// stays unchanged.
bool TfrmEditAPub::Execute(QWidget* parent, qint64 pubId, qint64* savedId)
{
    TfrmEditAPub dlg(parent);
    if (!dlg.ReadyData(pubId))
        return false;
    const bool saved = dlg.exec() == QDialog::Accepted;
    if (saved && savedId)
        *savedId = dlg.pubId();
    return saved;
}
