#pragma once

#include "catalogue/AttachmentData.h"

#include <QWidget>

class DataGrid;
class QPushButton;

// The lot editor's group box "显示附件": the attachment grid (name, type, main-picture mark) with its
// buttons; pictures open TfrmResFJ, documents TfrmResFJDocEdit. The rows stay in `attachments()`
// until the lot is saved.
class AttachmentPanel : public QWidget
{
    Q_OBJECT
public:
    explicit AttachmentPanel(QWidget* parent = nullptr);

    // The lot's attachments (-1: a new lot, none); false on a read error (no message).
    bool load(qint64 resId, QString* error = nullptr);
    LotAttachments& attachments() { return m_attachments; }
    const LotAttachments& attachments() const { return m_attachments; }
    DataGrid* grid() const { return gridFJ; }
    // Read-only: the buttons are off and a double click only shows the attachment.
    void setReadOnly(bool readOnly);

    void cmdFJAddClick();    // "新增(&A)": a new picture
    void cmdFJAddDocClick(); // "新增文档"
    void cmdFJEditClick();   // "修改(&E)", also a double click
    void cmdFJDelClick();    // "删除(&D)"

private:
    void showRows(int current);

    LotAttachments m_attachments;
    bool m_readOnly = false;
    DataGrid* gridFJ;
    QPushButton* cmdFJAdd;
    QPushButton* cmdFJEdit;
    QPushButton* cmdFJDel;
    QPushButton* cmdFJAddDoc;
};
