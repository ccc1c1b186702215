/*
 * Edits one attachment in a modal dialog: a display name in EditPath and a rich-text document in
 * RichViewEdit1. Execute runs the whole cycle: ReadyData fills the controls and settles
 * m_fileName, setReadOnly adjusts them, and the caller's strings are changed only after the dialog
 * is accepted. Saving goes through cmdSaveClick, which closes the window only when SaveData
 * succeeds. ReadyData has to run before SaveData, because m_fileName decides which file is
 * written.
 */
#include "catalogue/TfrmResFJDocEdit.h"

#include "catalogue/AttachmentData.h"
#include "documents/RichTextEditor.h"
#include "documents/TfrmPreviewDoc.h"
#include "widgets/Prompt.h"

#include <QAction>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

TfrmResFJDocEdit::TfrmResFJDocEdit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmResFJDocEdit"));
    setWindowTitle(QStringLiteral("拍品文档附件编辑"));

    EditPath = new QLineEdit(this);
    EditPath->setObjectName(QStringLiteral("EditPath"));
    RichViewEdit1 = new RichTextEditor(RichTextEditor::Mode::Template, this);
    RichViewEdit1->setObjectName(QStringLiteral("RichViewEdit1"));
    // This window's own caption for the background picture command.
    if (auto* back = RichViewEdit1->findChild<QAction*>(QStringLiteral("actBackPicture"))) {
        back->setText(QStringLiteral("设置背景图"));
        back->setToolTip(QStringLiteral("设置背景图"));
    }

    cmdSave = new QPushButton(QStringLiteral("保存(&S)"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel = new QPushButton(QStringLiteral("取消(&X)"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdPrint = new QPushButton(QStringLiteral("打印"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdExportDoc = new QPushButton(QStringLiteral("导出为Doc"), this);
    cmdExportDoc->setObjectName(QStringLiteral("cmdExportDoc"));
    // Push buttons in a QDialog are auto-default, so Enter in the name field would press one of
    // them. Switching that off leaves saving and closing to a deliberate click or shortcut.
    for (QPushButton* b : {cmdSave, cmdCancel, cmdPrint, cmdExportDoc})
        b->setAutoDefault(false);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("附件名称"), this));
    nameRow->addWidget(EditPath, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdExportDoc);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);

    auto* root = new QVBoxLayout(this);
    root->addLayout(nameRow);
    root->addWidget(new QLabel(QStringLiteral("附件文档内容："), this));
    root->addWidget(RichViewEdit1, 1);
    root->addLayout(buttons);
    resize(860, 640);

    connect(cmdSave, &QPushButton::clicked, this, &TfrmResFJDocEdit::cmdSaveClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdPrint, &QPushButton::clicked, this, &TfrmResFJDocEdit::cmdPrintClick);
    connect(cmdExportDoc, &QPushButton::clicked, RichViewEdit1, &RichTextEditor::exportDoc);
    // The document area takes Enter as a line break, so Enter-to-next-field is not used here.
}

// On cancel, both reference parameters keep the values the caller passed in. A new file name made
// by ReadyData therefore reaches the caller only together with a saved document.
bool TfrmResFJDocEdit::Execute(QWidget* parent, qint64 id, QString& name, QString& fileName, bool readOnly)
{
    TfrmResFJDocEdit dlg(parent);
    dlg.ReadyData(id, name, fileName);
    dlg.setReadOnly(readOnly);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    name = dlg.name();
    fileName = dlg.fileName();
    return true;
}

void TfrmResFJDocEdit::ReadyData(qint64 id, const QString& name, const QString& fileName)
{
    EditPath->setText(name);
    m_fileName = fileName;
    // Cleared before the early return below, so a new attachment starts from an empty page.
    RichViewEdit1->clearDocument();
    const QString path = Attachment::filePath(m_fileName);
    // Two cases get a fresh name and a blank document: a new attachment (for example id -1 with an
    // empty file name), and a file name for which no path can be formed. Otherwise the existing
    // name is kept, and saving writes back to the same file.
    if ((id < 0 && m_fileName.isEmpty()) || path.isEmpty()) {
        m_fileName = Attachment::newFileName(QStringLiteral(".RVF"));
        return;
    }
    // A file that is gone or unreadable opens as an empty document.
    if (!RichViewEdit1->loadFromFile(path))
        RichViewEdit1->clearDocument();
}

// Save is hidden rather than disabled, while Print and export stay usable. The toolbar is disabled
// separately because the text widget's read-only flag does not cover its commands.
void TfrmResFJDocEdit::setReadOnly(bool readOnly)
{
    cmdSave->setVisible(!readOnly);
    EditPath->setReadOnly(readOnly);
    RichViewEdit1->textEdit()->setReadOnly(readOnly);
    RichViewEdit1->toolBar()->setEnabled(!readOnly);
}

QString TfrmResFJDocEdit::name() const
{
    return EditPath->text().trimmed();
}

bool TfrmResFJDocEdit::SaveData()
{
    // name() is trimmed, so a name of blanks alone counts as empty.
    if (name().isEmpty()) {
        Prompt::warning(this, QStringLiteral("请输入附件名称。"));
        EditPath->setFocus();
        return false;
    }
    // The folder may not exist before the first attachment is saved. The result is not tested
    // here; if the folder is missing, the write below reports the failure.
    QDir().mkpath(Attachment::folder());
    if (!RichViewEdit1->saveToFile(Attachment::filePath(m_fileName))) {
        Prompt::warning(this, QStringLiteral("存储数据发生错误！"));
        return false;
    }
    // Reached only after a successful write, so a failed save leaves the document marked as
    // modified and the dialog open for another try.
    RichViewEdit1->setModified(false);
    return true;
}

void TfrmResFJDocEdit::cmdSaveClick()
{
    if (SaveData())
        accept();
}

void TfrmResFJDocEdit::cmdPrintClick()
{
    // Hands over the live document, so the preview includes edits that have not been saved.
    TfrmPreviewDoc::PreviewDocument(this, RichViewEdit1->document());
}
