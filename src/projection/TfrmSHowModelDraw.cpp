// Drawing the projection page: an off-screen picture in two layers, copied to the screen.

#include "projection/TfrmSHowModel.h"

#include "common/Clock.h"
#include "display/ProjectionLink.h"
#include "projection/LabelPainter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

// Keeps the page as two images: m_base holds the background and grid, and m_page is a copy of it
// with the labels painted on top. redraw() brings both up to date and schedules a widget update;
// the paint event then comes back through ShowModelPage to paintPage(), which copies the exposed
// part and adds the drag outline. The page widget makes no decisions about content and hands its
// mouse input to the owner. A change to labels, background or grid therefore shows only after
// redraw().
ShowModelPage::ShowModelPage(TfrmSHowModel* owner) : QWidget(owner), m_owner(owner)
{
    // Every pixel comes from the off-screen picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(false);
}

void ShowModelPage::paintEvent(QPaintEvent* event)
{
    // The painter is ended before pagePainted() is emitted, so a connected slot does not run while
    // a painter is still active on this widget.
    QPainter p(this);
    m_owner->paintPage(p, event->rect());
    p.end();
    emit m_owner->pagePainted();
}

void ShowModelPage::mousePressEvent(QMouseEvent* event)
{
    m_owner->pageMousePress(event);
}

// With mouse tracking off, moves arrive only while a button is held down.
void ShowModelPage::mouseMoveEvent(QMouseEvent* event)
{
    m_owner->pageMouseMove(event);
}

void ShowModelPage::mouseReleaseEvent(QMouseEvent* event)
{
    m_owner->pageMouseRelease(event);
}

void ShowModelPage::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_owner->pageDoubleClick();
}

void ShowModelPage::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_owner->mode() == ProjectionMode::Design)
        m_owner->pageMenu(event->globalPos());
}

void TfrmSHowModel::rebuildBaseLayer()
{
    const QSize size = m_pageView->size();
    m_base = QImage(size, QImage::Format_RGB32);
    m_base.fill(QColor(250, 250, 250));
    QPainter p(&m_base);
    if (!m_background.isNull()) {
        // The scale is capped at 1, so a small picture is centred at its own size. On a 1024 × 768
        // page a 2048 × 1536 background gets 0.5 and fills it, while an 800 × 600 one stays as it
        // is at (112, 84).
        const double s =
            qMin(1.0, qMin(double(size.width()) / m_background.width(), double(size.height()) / m_background.height()));
        const QSize fitted(qRound(m_background.width() * s), qRound(m_background.height() * s));
        const QRect target(QPoint((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2), fitted);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, m_background);
    }
    if (m_grid) {
        p.setPen(QColor(240, 240, 240));
        for (int x = 0; x < size.width(); x += 10)
            p.drawLine(x, 0, x, size.height());
        for (int y = 0; y < size.height(); y += 10)
            p.drawLine(0, y, size.width(), y);
    }
    m_baseDirty = false;
}

void TfrmSHowModel::redraw(bool labelsOnly)
{
    // An empty page would give a null image, on which no painter can be opened.
    if (m_pageView->size().isEmpty())
        return;
    // A cached layer of another size cannot be reused, so after a resize even a labels-only call
    // becomes a full redraw.
    if (!labelsOnly || m_base.size() != m_pageView->size())
        m_baseDirty = true;
    // Must be read before rebuildBaseLayer() clears m_baseDirty; afterwards a rebuilt background
    // would be copied to the screen only around the labels.
    const bool full = !labelsOnly || m_baseDirty;
    if (m_baseDirty)
        rebuildBaseLayer();

    // The labels go onto a fresh copy of the cached layer; only where they were and are now is then
    // copied to the screen.
    m_page = m_base;
    QPainter p(&m_page);
    p.setRenderHint(QPainter::TextAntialiasing);
    const bool design = m_mode == ProjectionMode::Design;
    LabelPainter::LiveValues live;
    live.designMode = design;
    if (m_link) {
        live.progressLines = m_link->progressLines();
        live.countdownActive = m_link->countdownActive();
        live.countdownCaption = m_link->countdownCaption();
        live.countdownTarget = m_link->countdownTarget();
    }
    live.now = Clock::now();
    LabelPainter::Options options;
    options.k = m_k;
    options.pageWidth = m_pageView->width();
    options.shadowOffset = m_k > 1 ? 1 : 2;

    QRegion drawn;
    for (TDisplayText& label : m_labels) {
        if (label.LabelType != 0)
            continue;
        if (design) {
            // The designer shows the live clock and countdown but keeps the placeholder it saves.
            TDisplayText shown = label;
            if (!LabelPainter::applyLiveText(shown, live))
                continue;
            drawn += LabelPainter::paintLabel(p, shown, options);
            // The extent found on the copy goes back to the stored label, so the selection marks
            // and the drag outline fit the text on screen.
            label.Right = shown.Right;
            label.Bottom = shown.Bottom;
            if (label.Selected)
                drawn += LabelPainter::paintSelection(p, label);
        } else {
            if (!LabelPainter::applyLiveText(label, live))
                continue;
            drawn += LabelPainter::paintLabel(p, label, options);
        }
    }
    p.end();
    if (full)
        m_pageView->update();
    else
        m_pageView->update(drawn | m_labelRegion);
    m_labelRegion = drawn;
}

void TfrmSHowModel::paintPage(QPainter& painter, const QRect& rect)
{
    // A paint event may come before the first redraw(). If redraw() still leaves no page, because
    // the widget had no size, plain background is painted instead.
    if (m_page.isNull())
        redraw();
    if (m_page.isNull()) {
        painter.fillRect(rect, QColor(250, 250, 250));
        return;
    }
    painter.drawImage(rect, m_page, rect);
    if (m_dragging && m_current >= 0 && m_current < m_labels.size()) {
        // The outline follows the pointer in inverting ink, as a drag rectangle does.
        const TDisplayText& l = m_labels.at(m_current);
        // A label spanning (100, 50) to (300, 90), pressed at (120, 60) and dragged to (150, 80),
        // gets its outline at (130, 70) to (330, 110). The label itself is not moved here.
        const QPoint d = m_dragPos - m_pressPos;
        const QRect outline = QRect(QPoint(l.Left, l.Top), QPoint(l.Right, l.Bottom)).normalized().translated(d);
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(outline);
    }
}

bool TfrmSHowModel::saveCapture(const QString& path)
{
    // What the audience sees: the page with the lot picture and any panel on it.
    const QImage shot = m_pageView->grab().toImage();
    const QString temp = path + QStringLiteral(".part");
    QFile::remove(temp);
    // The format is named because the .part suffix does not tell QImage which one to write. A
    // failed write returns before the earlier capture at the path is touched.
    if (!shot.save(temp, "BMP"))
        return false;
    // QFile::rename() refuses to overwrite, so the earlier capture has to go first.
    QFile::remove(path);
    if (!QFile::rename(temp, path)) {
        QFile::remove(temp);
        return false;
    }
    return true;
}
