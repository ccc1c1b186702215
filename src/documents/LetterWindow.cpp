/*
 * Runs the dialog in which one letter is opened, generated from a template, edited, previewed,
 * printed and saved. ReadyData must come before run: it sets the id and reads the record whose
 * stamp the later file calls use, then loads the stored letter into the editor. Showing the window
 * can start generating by itself when no letter exists yet. Generating and saving work on the
 * editor's own document, and the dialog is accepted once a save has succeeded.
 */
#include "documents/LetterWindow.h"

#include "documents/LetterFiles.h"
#include "documents/LetterMaking.h"
#include "documents/RichTextEditor.h"
#include "documents/TfrmPreviewDoc.h"
#include "documents/TfrmWordModel.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

LetterWindow::LetterWindow(Kind kind, const QString& generateCaption, QWidget* parent) : QDialog(parent), m_kind(kind)
{
    resize(980, 760);
    sbAutoProduct = namedButton(this, generateCaption, "sbAutoProduct");
    RichViewEdit1 = named(new RichTextEditor(RichTextEditor::Mode::Letter, this), "RichViewEdit1");
    cmdSave = namedButton(this, QStringLiteral("保存(&S)"), "cmdSave");
    cmdCancel = namedButton(
        this, kind == Kind::HighestBid || kind == Kind::Sale ? QStringLiteral("取消(&X)") : QStringLiteral("退出(&X)"),
        "cmdCancel");
    cmdPreview = namedButton(this, QStringLiteral("打印预览"), "cmdPreview");
    cmdPrint = namedButton(this, QStringLiteral("打印"), "cmdPrint");

    m_header = new QFormLayout;
    m_header->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    auto* top = new QHBoxLayout;
    top->addLayout(m_header, 1);
    top->addWidget(sbAutoProduct, 0, Qt::AlignBottom);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPreview);
    buttons->addWidget(cmdPrint);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);

    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(RichViewEdit1, 1);
    root->addLayout(buttons);

    connect(sbAutoProduct, &QPushButton::clicked, this, &LetterWindow::sbAutoProductClick);
    connect(cmdSave, &QPushButton::clicked, this, &LetterWindow::cmdSaveClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdPreview, &QPushButton::clicked, this, &LetterWindow::cmdPreviewClick);
    connect(cmdPrint, &QPushButton::clicked, this, &LetterWindow::cmdPrintClick);
}

QString LetterWindow::letterPath() const
{
    return LetterFiles::path(m_kind, m_id);
}

bool LetterWindow::letterExists() const
{
    // The record's stamp is part of the question, so the answer is only meaningful after ReadyData
    // has read the record.
    return LetterFiles::exists(m_kind, m_id, m_record.stamp);
}

bool LetterWindow::ReadyData(qint64 id, bool generate)
{
    // Set before anything is read, because the path, load, save and generate calls all take the id
    // from here.
    m_id = id;
    m_generate = generate;
    if (!LetterValues::readRecord(m_kind, id, m_record)) {
        Prompt::critical(this, QStringLiteral("读取数据发生错误！"));
        return false;
    }
    // A record that is not there returns false without a message, unlike the read error above.
    if (!m_record.found)
        return false;
    showRecord();
    RichViewEdit1->clearDocument();
    // A file that is not a stored document opens as an empty letter; saving writes a good one.
    if (LetterFiles::load(*RichViewEdit1->document(), m_kind, m_id, m_record.stamp) != LetterFiles::Load::Loaded)
        RichViewEdit1->clearDocument();
    // Loading leaves the cursor after the last line; a letter is read from its top.
    RichViewEdit1->textEdit()->moveCursor(QTextCursor::Start);
    // Clearing and loading are not the clerk's edits, so the letter starts out as unmodified.
    RichViewEdit1->setModified(false);
    return true;
}

bool LetterWindow::run()
{
    return exec() == QDialog::Accepted;
}

void LetterWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once; the flag limits automatic generating to the first
    // time.
    if (m_activated)
        return;
    m_activated = true;
    // The zero timer puts the click off until the event loop runs again, so the template picker
    // does not open from inside the show event.
    if (m_generate && !letterExists())
        QTimer::singleShot(0, this, &LetterWindow::sbAutoProductClick);
}

bool LetterWindow::readInputs(LetterValues::Inputs&)
{
    // Nothing to ask for at this level: the inputs keep their defaults and generating goes on. A
    // false return would stop it before a template is picked.
    return true;
}

bool LetterWindow::lotTypeForTemplates(int& resType)
{
    if (LetterMaking::templateLotType(m_kind, m_id, m_record, resType))
        return true;
    Prompt::critical(this, QStringLiteral("读取数据库发生错误！"));
    return false;
}

void LetterWindow::sbAutoProductClick()
{
    LetterValues::Inputs inputs;
    // Each return up to the picker leaves the letter as it was, since the document is first
    // touched by generate.
    if (!readInputs(inputs))
        return;
    int resType = 0;
    if (!lotTypeForTemplates(resType))
        return;
    qint64 templateId = -1;
    QString name;
    if (!TfrmWordModel::PickTemplate(this, resType, m_kind, templateId, name))
        return;
    // Only the service-fee sheet needs one payer, and generate expects Ask to be settled by then.
    // Yes takes the buyer, and any other answer the consignor.
    if (m_kind == Kind::ServiceFee && inputs.payer == LetterValues::Payer::Ask)
        inputs.payer =
            Prompt::question(this, QStringLiteral("竞买人与提供方均需缴纳服务费！\r选择[Yes]按照竞买人生成核算单！"
                                                  "\r选择[No]按照提供方生成核算单！")) == QMessageBox::Yes
                ? LetterValues::Payer::Buyer
                : LetterValues::Payer::Consignor;
    if (LetterValues::generate(*RichViewEdit1->document(), templateId, m_kind, m_id, inputs) !=
        LetterValues::Generated::Filled)
        Prompt::critical(this, QStringLiteral("读取数据库发生错误！"));
    // Set after a failure as well: when the sources cannot be read, the template has already
    // replaced the letter's text.
    RichViewEdit1->setModified(true);
}

bool LetterWindow::SaveData()
{
    if (!LetterFiles::save(*RichViewEdit1->document(), m_kind, m_id, m_record.stamp)) {
        Prompt::critical(this, QStringLiteral("安装路径下生成临时文件发生错误，确认您有系统的写入权限！"));
        return false;
    }
    // Reached only after the file was written, so a failed save leaves the letter marked as
    // modified.
    RichViewEdit1->setModified(false);
    return true;
}

void LetterWindow::cmdSaveClick()
{
    // After a failed save the dialog stays open with the text still in the editor, so the clerk
    // can try again.
    if (SaveData())
        accept();
}

void LetterWindow::cmdPreviewClick()
{
    // Shows the editor's current document, including changes that have not been saved.
    TfrmPreviewDoc::PreviewDocument(this, RichViewEdit1->document());
}

void LetterWindow::cmdPrintClick()
{
    if (!TfrmPreviewDoc::PrintDocument(this, RichViewEdit1->document()))
        Prompt::critical(this, QStringLiteral("打印文档发生错误，请确认打印机可以使用！"));
}
