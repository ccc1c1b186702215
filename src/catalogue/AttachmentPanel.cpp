/*
 * Shows a lot's attachment rows in a grid and turns button clicks into changes of those rows. A
 * handler opens a dialog or a question, passes a confirmed result to the LotAttachments member,
 * and showRows() then hands the whole row set back to the grid and sets the edit and delete
 * buttons. Nothing is saved here: the owner of the panel does that through attachments().
 */
#include "catalogue/AttachmentPanel.h"

#include "catalogue/TfrmResFJ.h"
#include "catalogue/TfrmResFJDocEdit.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

AttachmentPanel::AttachmentPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AttachmentPanel"));
    auto* box = new QGroupBox(QStringLiteral("显示附件"), this);
    box->setObjectName(QStringLiteral("GroupBoxFJ"));

    gridFJ = new DataGrid(box);
    gridFJ->setObjectName(QStringLiteral("gridFJ"));
    // The pick list follows the order of Attachment::Type, "图片" for 0 and "文档" for 1, so a new
    // type needs its text at the matching position.
    gridFJ->setColumns({
        ColumnSpec::text(QStringLiteral("FJName"), QStringLiteral("附件名称"), 260),
        ColumnSpec::picked(QStringLiteral("FJType"), QStringLiteral("附件类型"),
                           ColumnSpec::indexedPickList({QStringLiteral("图片"), QStringLiteral("文档")}), 90),
        ColumnSpec::picked(QStringLiteral("AsMainMap"), QStringLiteral("是否竞价主图"),
                           {{QStringLiteral("1"), QStringLiteral("√")}}, 110)
            .align(Qt::AlignCenter),
    });
    // The name takes the width the other two leave.
    gridFJ->view()->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    auto button = [box](const char* name, const QString& text) {
        auto* b = new QPushButton(text, box);
        b->setObjectName(QLatin1String(name));
        // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter in
        // another field could then click one of them.
        b->setAutoDefault(false);
        return b;
    };
    cmdFJAdd = button("cmdFJAdd", QStringLiteral("新增(&A)"));
    cmdFJEdit = button("cmdFJEdit", QStringLiteral("修改(&E)"));
    cmdFJDel = button("cmdFJDel", QStringLiteral("删除(&D)"));
    cmdFJAddDoc = button("cmdFJAddDoc", QStringLiteral("新增文档"));

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {cmdFJAdd, cmdFJEdit, cmdFJDel, cmdFJAddDoc})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->addWidget(gridFJ, 1);
    boxLayout->addLayout(buttons);
    auto* root = new QVBoxLayout(this);
    root->addWidget(box);

    connect(cmdFJAdd, &QPushButton::clicked, this, &AttachmentPanel::cmdFJAddClick);
    connect(cmdFJEdit, &QPushButton::clicked, this, &AttachmentPanel::cmdFJEditClick);
    connect(cmdFJDel, &QPushButton::clicked, this, &AttachmentPanel::cmdFJDelClick);
    connect(cmdFJAddDoc, &QPushButton::clicked, this, &AttachmentPanel::cmdFJAddDocClick);
    connect(gridFJ, &DataGrid::rowActivated, this, [this] { cmdFJEditClick(); });
    // No lot is loaded yet; this brings the edit and delete buttons in line with the row count
    // from the start.
    showRows(-1);
}

bool AttachmentPanel::load(qint64 resId, QString* error)
{
    // On a failed read the grid is not refilled and keeps showing what it had.
    if (!m_attachments.load(resId, error))
        return false;
    showRows(0);
    return true;
}

void AttachmentPanel::setReadOnly(bool readOnly)
{
    // The flag is kept besides the button states, because showRows() sets cmdFJDel again after
    // each change and the click handlers test the flag themselves.
    m_readOnly = readOnly;
    for (QPushButton* b : {cmdFJAdd, cmdFJDel, cmdFJAddDoc})
        b->setEnabled(!readOnly);
    // In the details view "修改" only shows the attachment.
    cmdFJEdit->setText(readOnly ? QStringLiteral("查看(&E)") : QStringLiteral("修改(&E)"));
}

// Refills the grid after a change. A `current` outside the rows, such as -1 or 0 in an empty list,
// selects nothing here.
void AttachmentPanel::showRows(int current)
{
    gridFJ->setRowSet(m_attachments.rows());
    if (current >= 0 && current < m_attachments.rowCount())
        gridFJ->setCurrentRow(current);
    const bool any = m_attachments.rowCount() > 0;
    cmdFJEdit->setEnabled(any);
    cmdFJDel->setEnabled(any && !m_readOnly);
}

void AttachmentPanel::cmdFJAddClick()
{
    if (m_readOnly)
        return;
    QString name, fileName;
    bool asMain = false;
    // The -1 stands for an attachment without a stored row. The dialog fills the variables by
    // reference, and a cancel adds no row.
    if (!TfrmResFJ::Execute(window(), -1, name, fileName, asMain))
        return;
    showRows(m_attachments.addPicture(name, fileName, asMain));
}

void AttachmentPanel::cmdFJAddDocClick()
{
    if (m_readOnly)
        return;
    QString name, fileName;
    if (!TfrmResFJDocEdit::Execute(window(), -1, name, fileName))
        return;
    showRows(m_attachments.addDocument(name, fileName));
}

void AttachmentPanel::cmdFJEditClick()
{
    const int row = gridFJ->currentRow();
    if (row < 0 || row >= m_attachments.rowCount())
        return;
    // The dialog works on copies, so cancelling it leaves the row as it was.
    QString name = m_attachments.name(row);
    QString fileName = m_attachments.fileName(row);
    const qint64 id = m_attachments.id(row);
    // Types other than Document all open the picture dialog.
    if (m_attachments.type(row) == Attachment::Document) {
        // The second test of m_readOnly keeps a viewed row unchanged even when the dialog reports
        // a confirm.
        if (TfrmResFJDocEdit::Execute(window(), id, name, fileName, m_readOnly) && !m_readOnly) {
            m_attachments.updateDocument(row, name, fileName);
            showRows(row);
        }
        return;
    }
    bool asMain = m_attachments.isMainPicture(row);
    if (TfrmResFJ::Execute(window(), id, name, fileName, asMain, m_readOnly) && !m_readOnly) {
        m_attachments.updatePicture(row, name, fileName, asMain);
        showRows(row);
    }
}

void AttachmentPanel::cmdFJDelClick()
{
    const int row = gridFJ->currentRow();
    if (m_readOnly || row < 0 || row >= m_attachments.rowCount())
        return;
    if (Prompt::question(this, QStringLiteral("您确认删除选定的附件吗？")) != QMessageBox::Yes)
        return;
    m_attachments.remove(row);
    // The row that moved up becomes current, or the new last one: of three rows, deleting 2
    // selects 1 and deleting 0 selects 0. Deleting the only row gives -1, no selection.
    showRows(std::min(row, m_attachments.rowCount() - 1));
}
