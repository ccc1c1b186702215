#pragma once

// A rich-text document laid out and painted by Qt as it stands, on the same page as DocumentPages
// uses (the device's page inside its margins, at its resolution): the reference that DocumentPages'
// own drawing is compared with, in the tests and the statement benchmark.

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>

#include <functional>
#include <memory>

// The number of pages printed; 0 when the device cannot be painted on. `layoutDone`, when given, is
// called between the layout and the painting (a benchmark's lap).
inline int printAsQtLaysItOut(const QTextDocument& source, QPagedPaintDevice* device,
                              const std::function<void()>& layoutDone = {})
{
    std::unique_ptr<QTextDocument> doc(source.clone());
    doc->setDocumentMargin(0);
    doc->documentLayout()->setPaintDevice(device);
    const QSizeF body(device->width(), device->height());
    doc->setPageSize(body);
    const int pages = doc->pageCount();
    if (layoutDone)
        layoutDone();
    QPainter painter;
    if (!painter.begin(device))
        return 0;
    for (int i = 0; i < pages; ++i) {
        if (i > 0 && !device->newPage())
            return 0;
        painter.save();
        const QRectF view(0, i * body.height(), body.width(), body.height());
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = view;
        ctx.palette.setColor(QPalette::Text, Qt::black);
        doc->documentLayout()->draw(&painter, ctx);
        painter.restore();
    }
    return painter.end() ? pages : 0;
}
