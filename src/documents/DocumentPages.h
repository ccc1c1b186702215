#pragma once

#include <QPageLayout>
#include <QSizeF>

#include <memory>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

// A rich-text document laid out on the pages of one paint device (printer, PDF writer), at that
// device's resolution, so that what a preview of the device shows is what it prints. A collapsed-border
// table with a heading row is drawn as the same grid of plain cell lines, which Qt lays out and paints
// about three times faster (a long statement).
class DocumentPages
{
public:
    static constexpr qreal kMarginMm = 20;

    DocumentPages();
    ~DocumentPages();
    DocumentPages(const DocumentPages&) = delete;
    DocumentPages& operator=(const DocumentPages&) = delete;

    // A4 portrait with 20 mm on every side: the page of every letter and template.
    static QPageLayout defaultPageLayout();

    // Lays out a copy of `source` on the page of `device` (its page layout and resolution). A document
    // without content has no page. Returns the number of pages.
    int layout(const QTextDocument& source, QPagedPaintDevice* device);
    int pageCount() const { return m_pages; }

    // Draws page `index` (from 0) with a painter open on the device the layout was made for; the
    // painter's origin is the top left corner inside the margins.
    void drawPage(QPainter* painter, int index) const;

    // Lays out `source` for `device` and paints every page. False when there is no page or the device
    // cannot be painted on (no printer, a file that cannot be written).
    static bool print(const QTextDocument& source, QPagedPaintDevice* device);

private:
    std::unique_ptr<QTextDocument> m_doc;
    QSizeF m_body; // the area inside the margins, in device pixels
    int m_pages = 0;
};
