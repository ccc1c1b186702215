#include "documents/DocumentPages.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>

DocumentPages::DocumentPages() = default;
DocumentPages::~DocumentPages() = default;

QPageLayout DocumentPages::defaultPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

int DocumentPages::layout(const QTextDocument& source, QPagedPaintDevice* device)
{
    m_pages = 0;
    m_doc.reset();
    if (!device || source.isEmpty())
        return 0;
    // A copy, so that the caller's editor keeps its own layout and can go away meanwhile.
    m_doc.reset(source.clone());
    // The margins are the page's; the document adds none of its own.
    m_doc->setDocumentMargin(0);
    // Measured with the device's fonts at its resolution; lengths given in screen pixels (pictures,
    // table widths) are scaled to it by the layout.
    m_doc->documentLayout()->setPaintDevice(device);
    m_body = QSizeF(device->width(), device->height());
    m_doc->setPageSize(m_body);
    m_pages = m_doc->pageCount();
    return m_pages;
}

void DocumentPages::drawPage(QPainter* painter, int index) const
{
    if (!m_doc || index < 0 || index >= m_pages)
        return;
    painter->save();
    const QRectF view(0, index * m_body.height(), m_body.width(), m_body.height());
    painter->translate(0, -view.top());
    painter->setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = view;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    m_doc->documentLayout()->draw(painter, ctx);
    painter->restore();
}

bool DocumentPages::print(const QTextDocument& source, QPagedPaintDevice* device)
{
    DocumentPages pages;
    if (pages.layout(source, device) == 0)
        return false;
    QPainter painter;
    if (!painter.begin(device))
        return false;
    for (int i = 0; i < pages.pageCount(); ++i) {
        if (i > 0 && !device->newPage())
            return false;
        pages.drawPage(&painter, i);
    }
    return painter.end();
}
