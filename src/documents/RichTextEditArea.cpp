/*
 * Handles pasted content and pictures for the editor and draws the page break marks. Pasting
 * passes through the two mime data overrides, which must agree: the first says what is accepted,
 * the second inserts it. Pasted bitmaps take the same path as insertPicture(), so they carry their
 * own data: URI as name.
 */
#include "documents/RichTextEditArea.h"

#include "documents/RichTextDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

namespace {

// The text width of an A4 page with 2 cm margins at 96 dpi.
constexpr int kMaxPictureWidth = 642;

} // namespace

RichTextEditArea::RichTextEditArea(QWidget* parent) : QTextEdit(parent) {}

void RichTextEditArea::insertPicture(QTextCursor& cursor, const QString& dataUri, const QImage& image)
{
    // Registering the decoded picture under its URI lets the layout find it by the name in the
    // format.
    document()->addResource(QTextDocument::ImageResource, QUrl(dataUri), image);
    QTextImageFormat format;
    format.setName(dataUri);
    // A picture of 1284 x 900 is shown at 642 x 450. Narrower ones get no size and appear at their
    // own; the embedded data stays at full size either way.
    if (image.width() > kMaxPictureWidth) {
        format.setWidth(kMaxPictureWidth);
        format.setHeight(qRound(double(image.height()) * kMaxPictureWidth / image.width()));
    }
    cursor.insertImage(format);
    setTextCursor(cursor);
}

bool RichTextEditArea::canInsertFromMimeData(const QMimeData* source) const
{
    if (m_plainPaste)
        return source->hasText();
    return source->hasImage() || QTextEdit::canInsertFromMimeData(source);
}

void RichTextEditArea::insertFromMimeData(const QMimeData* source)
{
    QTextCursor cursor = textCursor();
    if (m_plainPaste) {
        // Letters: the words only, in the document's base style.
        if (source->hasText())
            cursor.insertText(source->text(), QTextCharFormat());
        setTextCursor(cursor);
        return;
    }
    // Content that also offers HTML goes to the base class, so text copied together with a picture
    // of itself stays text.
    if (source->hasImage() && !source->hasHtml()) {
        const QImage image = qvariant_cast<QImage>(source->imageData());
        if (!image.isNull()) {
            insertPicture(cursor, RichDocument::imageDataUri(image), image);
            return;
        }
    }
    QTextEdit::insertFromMimeData(source);
}

void RichTextEditArea::paintEvent(QPaintEvent* event)
{
    QTextEdit::paintEvent(event);
    QPainter p(viewport());
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1, Qt::DashLine));
    const int dx = horizontalScrollBar()->value();
    const int dy = verticalScrollBar()->value();
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    // Only paragraphs of the page itself: a break inside a table cell has no effect on paper.
    for (QTextFrame::iterator it = document()->rootFrame()->begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        if (!block.isValid())
            continue;
        const auto policy = block.blockFormat().pageBreakPolicy();
        if (!(policy & (QTextFormat::PageBreak_AlwaysBefore | QTextFormat::PageBreak_AlwaysAfter)))
            continue;
        // The layout works in document coordinates; taking off the scroll positions gives those of
        // the viewport. Paragraphs outside the visible height are skipped.
        const QRectF r = layout->blockBoundingRect(block).translated(-dx, -dy);
        if (r.bottom() < 0 || r.top() > viewport()->height())
            continue;
        if (policy & QTextFormat::PageBreak_AlwaysBefore)
            p.drawLine(QPointF(0, r.top() - 0.5), QPointF(viewport()->width(), r.top() - 0.5));
        if (policy & QTextFormat::PageBreak_AlwaysAfter)
            p.drawLine(QPointF(0, r.bottom() + 0.5), QPointF(viewport()->width(), r.bottom() + 0.5));
    }
}
