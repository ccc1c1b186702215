#pragma once

#include <QTextEdit>

class QImage;

// The text area of RichTextEditor. It decides how pasted content arrives (plain text in the base
// style for letters, as it comes for templates, pictures embedded) and marks page breaks with a
// dashed line, since a text area on screen has no pages to show them by.
class RichTextEditArea : public QTextEdit
{
public:
    explicit RichTextEditArea(QWidget* parent = nullptr);

    void setPlainPaste(bool on) { m_plainPaste = on; }
    bool plainPaste() const { return m_plainPaste; }

    // Inserts an embedded picture at the cursor, shown no wider than a printed page's text.
    void insertPicture(QTextCursor& cursor, const QString& dataUri, const QImage& image);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_plainPaste = false;
};
