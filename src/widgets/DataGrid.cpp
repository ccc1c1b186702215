/*
 * Shows a RowSet in a table with an optional footer and a horizontal scroll bar of its own below
 * both. The model holds the rows, the header holds widths and order, and the footer reads both
 * whenever it paints, so it needs no more than a repaint when they change. Loading, clearing and
 * sorting keep the current row, the column layout and the sort marker in step. While m_loading is
 * set, row changes from the selection model are held back, and the loading method reports the
 * final row once itself.
 */
#include "widgets/DataGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QVBoxLayout>

#include "widgets/SortToggle.h"

// The footer row. It lives outside the table's scroll area, between the table and the horizontal
// scroll bar, and paints each cell at its column's current viewport position, so resizing and
// horizontal scrolling move it with the columns.
class GridFooter : public QWidget
{
public:
    // Keeps plain pointers and owns neither object, so the view and the model must exist before
    // the footer does.
    GridFooter(QTableView* view, RowSetModel* model, QWidget* parent) : QWidget(parent), m_view(view), m_model(model)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // The fixed vertical policy makes this hint the real height: one line of text plus 8 pixels,
    // the same sum the constructor uses for the table rows.
    QSize sizeHint() const override { return {100, fontMetrics().height() + 8}; }

    // The cell of a column in footer coordinates, clipped to the visible part of the table.
    QRect cellRect(int column) const
    {
        const QHeaderView* header = m_view->horizontalHeader();
        if (column < 0 || column >= header->count() || header->isSectionHidden(column))
            return {};
        const QRect vp = m_view->viewport()->geometry();
        // Section positions count from the viewport's left edge, so its offset is added. With the
        // viewport at 1 and 300 wide, a column at -20 with width 80 covers -19 to 60 and is
        // clipped to 1 to 60. A column scrolled out of sight gives an empty rectangle.
        const int left = vp.left() + header->sectionViewportPosition(column);
        const QRect cell(left, 0, header->sectionSize(column), height());
        return cell.intersected(QRect(vp.left(), 0, vp.width(), height()));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRect vp = m_view->viewport()->geometry();
        p.fillRect(rect(), palette().window());
        // Without the clip, a column that is partly scrolled out would paint beyond the table's
        // viewport.
        p.setClipRect(QRect(vp.left(), 0, vp.width(), height()));
        const QHeaderView* header = m_view->horizontalHeader();
        for (int visual = 0; visual < header->count(); ++visual) {
            // The loop runs in screen order, while the model and the hidden flags go by logical
            // column; the two differ once a column has been moved.
            const int column = header->logicalIndex(visual);
            if (header->isSectionHidden(column))
                continue;
            const int left = vp.left() + header->sectionViewportPosition(column);
            const QRect cell(left, 0, header->sectionSize(column), height());
            if (cell.right() < vp.left() || cell.left() > vp.right())
                continue;
            QStyleOptionHeader opt;
            opt.initFrom(this);
            opt.rect = cell;
            opt.section = column;
            opt.position = QStyleOptionHeader::Middle;
            // Drawn before the text is looked at, so a column without a footer text still gets its
            // empty cell.
            style()->drawControl(QStyle::CE_HeaderSection, &opt, &p, this);
            const QString text = m_model->footerText(column);
            if (text.isEmpty())
                continue;
            // The column's own horizontal alignment wins. Without one, a footer of kind Text goes
            // to the left and other kinds to the right.
            Qt::Alignment a = m_model->column(column).alignment & Qt::AlignHorizontal_Mask;
            if (!a) {
                const FooterKind kind = m_model->column(column).footer;
                a = kind == FooterKind::Text ? Qt::AlignLeft : Qt::AlignRight;
            }
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(cell.adjusted(4, 0, -4, 0), int(a | Qt::AlignVCenter), text);
        }
    }

private:
    QTableView* m_view;
    RowSetModel* m_model;
};

DataGrid::DataGrid(QWidget* parent) : QWidget(parent)
{
    m_model = new RowSetModel(this);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("view"));
    // Setting the model gives the view its selection model, so this must come before the
    // connection to selectionModel() further down.
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setWordWrap(false);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The table's own horizontal bar would sit between the rows and the footer; ours sits below both.
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 8);
    m_view->horizontalHeader()->setSectionsClickable(true);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    m_footer = new GridFooter(m_view, m_model, this);
    m_footer->setObjectName(QStringLiteral("footer"));
    m_footer->hide();
    m_hbar = new QScrollBar(Qt::Horizontal, this);
    m_hbar->setObjectName(QStringLiteral("hbar"));
    m_hbar->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);
    layout->addWidget(m_hbar);

    QScrollBar* inner = m_view->horizontalScrollBar();
    connect(inner, &QScrollBar::rangeChanged, this, [this] { syncScrollBar(); });
    // The table's own bar is hidden but still does the scrolling, and the two bars drive each
    // other. This ends by itself, because setting a bar to the value it already has emits nothing.
    connect(inner, &QScrollBar::valueChanged, this, [this](int v) {
        m_hbar->setValue(v);
        m_footer->update();
    });
    connect(m_hbar, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);

    QHeaderView* header = m_view->horizontalHeader();
    header->installEventFilter(this); // titles are measured again when the skin changes
    connect(header, &QHeaderView::sectionClicked, this, &DataGrid::onTitleClicked);
    // Cell positions are worked out while painting, so a repaint is enough after a resize, a move
    // or a new header geometry.
    connect(header, &QHeaderView::sectionResized, m_footer, [this] { m_footer->update(); });
    connect(header, &QHeaderView::sectionMoved, m_footer, [this] { m_footer->update(); });
    connect(header, &QHeaderView::geometriesChanged, m_footer, [this] { m_footer->update(); });
    connect(m_model, &RowSetModel::footersChanged, this, &DataGrid::updateFooter);
    connect(m_view, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit rowActivated(index.row());
    });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // During a load the selection passes through states that no listener should see;
                // setRowSet() and clear() set m_lastRow and emit the signal when they are done.
                if (m_loading)
                    return;
                m_lastRow = current.isValid() ? current.row() : -1;
                emit currentRowChanged(m_lastRow);
            });
}

DataGrid::~DataGrid() = default;

// Copies the inner bar to the visible one. The range goes before the value, since setValue()
// clamps to the range in force. The bar shows only when there is something to scroll.
void DataGrid::syncScrollBar()
{
    const QScrollBar* inner = m_view->horizontalScrollBar();
    m_hbar->setRange(inner->minimum(), inner->maximum());
    m_hbar->setPageStep(inner->pageStep());
    m_hbar->setSingleStep(inner->singleStep());
    m_hbar->setValue(inner->value());
    m_hbar->setVisible(inner->maximum() > inner->minimum());
    m_footer->update();
}

void DataGrid::updateFooter()
{
    m_footer->setVisible(m_model->hasFooter());
    m_footer->update();
}

// Starts the layout afresh: the columns' own widths and hidden flags replace what the user had
// chosen.
void DataGrid::setColumns(const QList<ColumnSpec>& columns)
{
    m_model->setColumns(columns);
    m_hidden.clear();
    for (const ColumnSpec& c : columns)
        m_hidden.append(c.hidden);
    applyColumnLayout({});
    m_view->horizontalHeader()->setSortIndicatorShown(false);
}

// A kept width counts only if the list has one for each column and it is above zero; otherwise the
// column's own width is used, and if that is not set the section stays as it is. Kept widths {120,
// 0} with own widths {80, 60} give 120 and 60, before titles are measured.
void DataGrid::applyColumnLayout(const QList<int>& keepWidths)
{
    QHeaderView* header = m_view->horizontalHeader();
    const int n = m_model->columnCount();
    for (int c = 0; c < n; ++c) {
        const ColumnSpec& spec = m_model->column(c);
        if (keepWidths.size() == n && keepWidths[c] > 0)
            header->resizeSection(c, keepWidths[c]);
        else if (spec.width > 0)
            header->resizeSection(c, spec.width);
        // The grid's own flag goes before the column's, so a column the user has shown or hidden
        // stays that way.
        header->setSectionHidden(c, c < m_hidden.size() ? m_hidden[c] : spec.hidden);
    }
    widenToTitles();
    m_footer->update();
}

// Only ever widens: with a title that needs 75, a column of 60 grows to 75 and one of 90 stays.
// Hidden columns are passed over, so setColumnVisible() calls this again when one is shown.
void DataGrid::widenToTitles()
{
    QHeaderView* header = m_view->horizontalHeader();
    // The size hint would count the room of a sort marker that a reload is about to take away.
    const bool marker = header->isSortIndicatorShown();
    header->setSortIndicatorShown(false);
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        const int title = header->sectionSizeHint(c);
        if (header->sectionSize(c) < title)
            header->resizeSection(c, title);
    }
    header->setSortIndicatorShown(marker);
}

// Looks on without consuming the event; the header still gets it.
bool DataGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->horizontalHeader() &&
        (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange))
        widenToTitles();
    return QWidget::eventFilter(watched, event);
}

void DataGrid::setRowSet(RowSet rowSet)
{
    QVariant key;
    const int before = currentRow();
    const bool keep = !m_keyField.isEmpty() && before >= 0;
    // The key must be read now, because the old rows are gone once the model takes the new set.
    if (keep)
        key = m_model->value(before, m_keyField);

    // A reload would otherwise throw away widths the user has dragged.
    QList<int> widths;
    const QHeaderView* header = m_view->horizontalHeader();
    // The header reports 0 for a hidden column, which applyColumnLayout() takes as no kept width.
    for (int c = 0; c < header->count(); ++c)
        widths.append(header->sectionSize(c));

    m_loading = true;
    const int oldColumns = m_model->columnCount();
    m_model->setRowSet(std::move(rowSet));
    // The flags are rebuilt only when the number of columns changes, so an ordinary reload keeps
    // the user's choice. The kept widths below depend on the same count.
    if (m_hidden.size() != m_model->columnCount()) {
        m_hidden.clear();
        for (const ColumnSpec& c : m_model->columns())
            m_hidden.append(c.hidden);
    }
    applyColumnLayout(oldColumns == m_model->columnCount() ? widths : QList<int>());
    // The rows come back in query order; a marker left from the last sort would now be wrong.
    m_view->horizontalHeader()->setSortIndicatorShown(false);

    // Goes back to the record with the same key, or to the first row if it is gone or no key field
    // is set. With no rows at all, -1 clears the selection.
    int row = keep ? m_model->findRow(m_keyField, key) : -1;
    if (row < 0 && m_model->rowCount() > 0)
        row = 0;
    setCurrentRow(row);
    m_loading = false;
    m_lastRow = row;
    // Emitted even if the row number is the same as before, since the record behind it may be
    // another.
    emit currentRowChanged(row);
}

// Follows the same pattern as setRowSet(): silent while the model empties, then one signal with
// -1.
void DataGrid::clear()
{
    m_loading = true;
    m_model->clear();
    m_view->horizontalHeader()->setSortIndicatorShown(false);
    m_loading = false;
    m_lastRow = -1;
    emit currentRowChanged(-1);
}

bool DataGrid::isLoaded() const
{
    return m_model->isLoaded();
}

// Switching off takes the marker away but leaves the rows in their present order.
void DataGrid::setSortingEnabled(bool on)
{
    m_sortingEnabled = on;
    if (!on)
        m_view->horizontalHeader()->setSortIndicatorShown(false);
}

void DataGrid::onTitleClicked(int column)
{
    // Leaves before flip() is called, so a click while sorting is off asks for no new direction.
    if (!m_sortingEnabled)
        return;
    sortByColumn(column, SortToggle::flip());
}

// Does not look at m_sortingEnabled, which governs title clicks alone; code can sort a grid whose
// titles do nothing.
void DataGrid::sortByColumn(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_model->columnCount())
        return;
    m_model->sort(column, order);
    QHeaderView* header = m_view->horizontalHeader();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, order);
    // Read after the sort, so this is the record's new row, and the table scrolls to follow it.
    const int row = currentRow();
    if (row >= 0)
        m_view->scrollTo(m_model->index(row, m_view->currentIndex().column()));
    emit sorted(column, order);
    // The current record stays current, but at another row number.
    if (row != m_lastRow) {
        // If the record went from row 2 to row 7, listeners that keep the number are told 7.
        // Comparing with m_lastRow avoids a second signal for a row already reported.
        m_lastRow = row;
        emit currentRowChanged(row);
    }
}

int DataGrid::currentRow() const
{
    const QModelIndex idx = m_view->selectionModel()->currentIndex();
    return idx.isValid() ? idx.row() : -1;
}

bool DataGrid::setCurrentRow(int row)
{
    QItemSelectionModel* sel = m_view->selectionModel();
    if (row < 0 || row >= m_model->rowCount()) {
        // Clears the current index along with the selection, so currentRow() gives -1 afterwards.
        sel->clear();
        return false;
    }
    // Stays in the current column, so that scrolling to the row does not jump sideways. If that
    // column is hidden or there is none, the first visible one on screen is taken.
    int column = sel->currentIndex().isValid() ? sel->currentIndex().column() : -1;
    if (column < 0 || m_view->isColumnHidden(column)) {
        const QList<int> visible = visibleColumns();
        column = visible.isEmpty() ? 0 : visible.first();
    }
    const QModelIndex idx = m_model->index(row, column);
    sel->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_view->scrollTo(idx);
    return true;
}

// A failed search leaves the current row alone; passing -1 on to setCurrentRow() would clear it.
bool DataGrid::locate(const QString& field, const QVariant& value)
{
    const int row = m_model->findRow(field, value);
    return row >= 0 && setCurrentRow(row);
}

// Without a current row the result is an invalid variant.
QVariant DataGrid::currentValue(const QString& field) const
{
    const int row = currentRow();
    return row < 0 ? QVariant() : m_model->value(row, field);
}

int DataGrid::rowCount() const
{
    return m_model->rowCount();
}

bool DataGrid::isColumnVisible(int column) const
{
    return column >= 0 && column < m_model->columnCount() && !m_view->isColumnHidden(column);
}

// The choice is also stored in m_hidden, from which the next reload sets the columns again. Flags
// added by the resize are false, meaning visible.
void DataGrid::setColumnVisible(int column, bool visible)
{
    if (column < 0 || column >= m_model->columnCount())
        return;
    if (m_hidden.size() <= column)
        m_hidden.resize(m_model->columnCount());
    m_hidden[column] = !visible;
    m_view->setColumnHidden(column, !visible);
    if (visible)
        widenToTitles();
    m_footer->update();
}

// Logical column numbers in the order seen on screen, so the first entry is the leftmost visible
// column even after columns have been moved.
QList<int> DataGrid::visibleColumns() const
{
    QList<int> out;
    const QHeaderView* header = m_view->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column))
            out.append(column);
    }
    return out;
}

int DataGrid::columnWidth(int column) const
{
    return m_view->columnWidth(column);
}

// Moves the cell from footer to grid coordinates. isHidden() asks about the footer itself, so the
// result does not depend on the window being shown yet. A hidden or scrolled-out column gives a
// null rectangle.
QRect DataGrid::footerCellRect(int column) const
{
    if (m_footer->isHidden())
        return {};
    const QRect r = m_footer->cellRect(column);
    return r.isEmpty() ? QRect() : r.translated(m_footer->pos());
}

// The grid remains the owner; callers get the footer as a plain widget.
QWidget* DataGrid::footer() const
{
    return m_footer;
}
