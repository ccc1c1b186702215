/*
 * Turns an on-screen grid into a TablePrintJob and shows it in a modal preview that can print it
 * or save it as PDF. The static entry points convert the grid first and then open the window on
 * its own copy of the job, so the grid is not read again while the window is up. One QPrinter
 * carries the page setup: the orientation buttons and the print dialog change it, and the preview
 * and the PDF writer follow it. Screen, paper and PDF all draw through a TablePrinter built from
 * the same job.
 */
#include "documents/TfrmPreview.h"

#include "documents/TablePrinter.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"

#include <QAction>
#include <QActionGroup>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Tests single flags, so vertical flags do no harm: AlignRight | AlignVCenter gives AlignRight.
// With no horizontal flag, or with justify, the result is left.
int alignmentCode(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return TablePrintJob::AlignRight;
    if (alignment & Qt::AlignHCenter)
        return TablePrintJob::AlignCenter;
    return TablePrintJob::AlignLeft;
}

// A pick-list column prints the item's text for a listed key and the value itself otherwise
// (on screen an unlisted key shows nothing, but on paper the value is worth more than a gap).
QString printedText(const ColumnSpec& spec, const QVariant& value)
{
    const QString shown = RowSetModel::formatValue(spec, value);
    // A null value stays blank; only a non-null value that the pick list turned into nothing goes
    // on to the second attempt.
    if (spec.pickList.isEmpty() || !shown.isEmpty() || value.isNull())
        return shown;
    // Works on a copy because the spec belongs to the model. Everything but the pick list is kept,
    // so the value is still formatted by the column's other settings.
    ColumnSpec plain = spec;
    plain.pickList.clear();
    return RowSetModel::formatValue(plain, value);
}

} // namespace

TfrmPreview::TfrmPreview(const TablePrintJob& job, QWidget* parent) : QDialog(parent), m_job(job)
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("打印预览窗口"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    // The page layout is set before the preview and the tool bar exist, because buildToolBar()
    // reads the orientation from this printer.
    m_printer = new QPrinter(QPrinter::HighResolution);
    m_printer->setPageLayout(TablePrinter::defaultPageLayout(m_job));
    m_printer->setDocName(m_job.title);

    m_preview = new QPrintPreviewWidget(m_printer, this);
    m_preview->setObjectName(QStringLiteral("previewWidget"));
    m_preview->setZoomMode(QPrintPreviewWidget::FitToWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Needs the layout installed above, since it adds the bar through layout(). It runs before the
    // preview is added so that the bar sits on top, and before the signals are connected because
    // updatePageLabel() writes to the label it creates.
    buildToolBar();
    layout->addWidget(m_preview, 1);

    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &TfrmPreview::paintPages);
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &TfrmPreview::updatePageLabel);
    // The current page also changes while the clerk scrolls through the pages.
    if (auto* view = m_preview->findChild<QGraphicsView*>())
        connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &TfrmPreview::updatePageLabel);

    // Big enough to read a portrait page across its width without scrolling sideways.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    // On the fallback area of 1280 × 800, nine tenths of the width is 1152, capped to 1000, and
    // the height becomes 720.
    resize(std::min(1000, avail.width() * 9 / 10), avail.height() * 9 / 10);
}

TfrmPreview::~TfrmPreview()
{
    delete m_preview; // draws through the printer until it is gone
    // QPrinter is not a QObject and has no parent to free it, so the window does.
    delete m_printer;
}

void TfrmPreview::buildToolBar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout()->addWidget(bar);
    // Returns the action so that the orientation buttons can be kept and made checkable.
    // SP_CustomBase stands for "no icon" here and is never looked up in the style.
    const auto add = [&](const char* name, const QString& text, QStyle::StandardPixmap icon, auto slot) {
        QAction* action = bar->addAction(icon == QStyle::SP_CustomBase ? QIcon() : style()->standardIcon(icon), text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    constexpr auto noIcon = QStyle::SP_CustomBase;

    add("actFitWidth", QStringLiteral("自适应页宽"), noIcon, [this] { m_preview->fitToWidth(); });
    add("actFitPage", QStringLiteral("整页显示"), noIcon, [this] { m_preview->fitInView(); });
    add("actZoomIn", QStringLiteral("放大"), noIcon, [this] { m_preview->zoomIn(); });
    add("actZoomOut", QStringLiteral("缩小"), noIcon, [this] { m_preview->zoomOut(); });
    bar->addSeparator();

    // An action group is exclusive by default, so checking one orientation unchecks the other;
    // syncOrientation() relies on that and checks just one.
    auto* orientation = new QActionGroup(this);
    QAction* portrait =
        add("actPortrait", QStringLiteral("纵向"), noIcon, [this] { m_preview->setPortraitOrientation(); });
    QAction* landscape =
        add("actLandscape", QStringLiteral("横向"), noIcon, [this] { m_preview->setLandscapeOrientation(); });
    for (QAction* a : {portrait, landscape}) {
        a->setCheckable(true);
        orientation->addAction(a);
    }
    m_portrait = portrait;
    m_landscape = landscape;
    // Both members must be set by now, as this call dereferences one of them.
    syncOrientation();
    bar->addSeparator();

    // Clamps, so the buttons need no disabling at either end: with 5 pages, "next" on page 5 asks
    // for 6 and stays on 5, and "previous" on page 1 asks for 0 and stays on 1. The inner max
    // keeps the range valid for std::clamp when there are no pages. The label is refreshed
    // directly because the scroll bar sends no signal when its value does not change.
    const auto goTo = [this](int page) {
        m_preview->setCurrentPage(std::clamp(page, 1, std::max(1, m_preview->pageCount())));
        updatePageLabel();
    };
    // The slots take goTo by value, since the local lambda is gone once this method returns.
    add("actFirst", QStringLiteral("第一页"), QStyle::SP_MediaSkipBackward, [goTo] { goTo(1); });
    add("actPrior", QStringLiteral("前一页"), QStyle::SP_MediaSeekBackward,
        [this, goTo] { goTo(m_preview->currentPage() - 1); });
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setObjectName(QStringLiteral("Label1"));
    m_pageLabel->setContentsMargins(6, 0, 6, 0);
    bar->addWidget(m_pageLabel);
    add("actNext", QStringLiteral("下一页"), QStyle::SP_MediaSeekForward,
        [this, goTo] { goTo(m_preview->currentPage() + 1); });
    add("actLast", QStringLiteral("末页"), QStyle::SP_MediaSkipForward, [this, goTo] { goTo(m_preview->pageCount()); });
    bar->addSeparator();

    add("actPrint", QStringLiteral("打印"), noIcon, [this] { cmdPrintClick(); });
    add("actSavePdf", QStringLiteral("保存为PDF"), noIcon, [this] { cmdSavePdfClick(); });
    add("actClose", QStringLiteral("关闭"), noIcon, [this] { close(); });
}

// Lays the table out anew for the printer it is given, so a change of paper or orientation gives
// new page breaks.
void TfrmPreview::paintPages(QPrinter* printer)
{
    TablePrinter(m_job).print(printer);
}

// Runs on previewChanged as well as on scrolling, which is how the orientation buttons catch up
// with a layout chosen in the print dialog.
void TfrmPreview::updatePageLabel()
{
    syncOrientation();
    m_pageLabel->setText(QStringLiteral("%1 / %2").arg(m_preview->currentPage()).arg(m_preview->pageCount()));
}

void TfrmPreview::cmdPrintClick()
{
    // The dialog writes its choices into m_printer, the same object the preview prints through, so
    // print() needs no arguments. That call comes back to paintPages() by way of paintRequested.
    QPrintDialog dialog(m_printer, this);
    dialog.setWindowTitle(QStringLiteral("打印"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_preview->print();
    m_preview->updatePreview(); // the paper chosen in the dialog is what the preview shows from now on
}

// setChecked() does not emit triggered, so marking the button does not set the orientation again
// and cannot loop through previewChanged.
void TfrmPreview::syncOrientation()
{
    const bool landscape = m_printer->pageLayout().orientation() == QPageLayout::Landscape;
    (landscape ? m_landscape : m_portrait)->setChecked(true);
}

void TfrmPreview::cmdSavePdfClick()
{
    // Path separators would turn part of the title into a folder: "入库/出库" is suggested as
    // "入库_出库.pdf". A blank title falls back to "打印.pdf".
    QString suggested = m_job.title.trimmed();
    suggested.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (suggested.isEmpty())
        suggested = QStringLiteral("打印");
    const QString path = Prompt::saveFile(this, QStringLiteral("保存为PDF"), suggested + QStringLiteral(".pdf"),
                                          QStringLiteral("PDF 文件|*.pdf"), QStringLiteral("pdf"));
    if (path.isEmpty())
        return;
    // The page as set up in this window (orientation included) is the page written.
    QPdfWriter writer(path);
    // Layout and resolution are set before print() starts, because it breaks the pages by them.
    // The layout carries paper size and margins in physical units, so it holds at 300 dpi too.
    writer.setPageLayout(m_printer->pageLayout());
    writer.setResolution(300);
    writer.setTitle(m_job.title);
    writer.setCreator(QStringLiteral("Arvellin"));
    if (!TablePrinter(m_job).print(&writer))
        Prompt::warning(this, QStringLiteral("无法写入文件：%1").arg(path));
}

// Below, c is a column of the model and k its place on paper; order[k] leads from one to the
// other. The grid must not be null here: PrintDataGrid() checks that, a direct caller has to do it
// itself.
TablePrintJob TfrmPreview::jobFromDataGrid(const QString& title, const DataGrid* grid)
{
    const RowSetModel* model = grid->model();
    TablePrintJob job;
    job.title = title;
    const int rowHeight = grid->view()->verticalHeader()->defaultSectionSize();
    job.rowHeight = rowHeight > 0 ? rowHeight : 16;

    // Screen order; hidden columns go last with no width, so they take no room on paper.
    QList<int> order = grid->visibleColumns();
    // With four model columns of which 2 and 0 are shown in that order, order becomes 2, 0, 1, 3.
    for (int c = 0; c < model->columnCount(); ++c)
        if (!order.contains(c))
            order.append(c);

    const int rows = model->rowCount();
    job.setColumnCount(int(order.size()));
    QStringList captions;
    for (int k = 0; k < order.size(); ++k) {
        const int c = order[k];
        const ColumnSpec& spec = model->column(c);
        // A width of 0 means hidden in the job, so a visible column gets at least 1 pixel.
        job.setColumnWidth(k, grid->isColumnVisible(c) ? std::max(1, grid->columnWidth(c)) : 0);
        // The column's own horizontal alignment wins. Without one, the first row's cell decides;
        // in an empty table a column with a format and no pick list goes right, and the rest end
        // up left.
        Qt::Alignment alignment = spec.alignment & Qt::AlignHorizontal_Mask;
        if (!alignment && rows > 0)
            alignment = model->data(model->index(0, c), Qt::TextAlignmentRole).value<Qt::Alignment>();
        else if (!alignment && spec.pickList.isEmpty() && !spec.format.isEmpty())
            alignment = Qt::AlignRight;
        job.setColumnAlignment(k, alignmentCode(alignment));
        captions.append(model->headerData(c, Qt::Horizontal, RowSetModel::CaptionRole).toString());
    }
    // Set in one go after the loop, because the longest caption decides the number of header rows:
    // a single "成交|单价" makes two rows for all columns.
    job.setCaptions(captions);

    job.setDataRowCount(rows);
    // Takes the raw value rather than the display text, since printedText() has to tell a null
    // from a key that is not listed.
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < order.size(); ++k)
            job.setDataCell(k, r, printedText(model->column(order[k]), model->value(r, order[k])));
    if (model->hasFooter()) {
        job.setFooterShown(true);
        for (int k = 0; k < order.size(); ++k)
            job.setFooterCell(k, model->footerText(order[k]));
    }
    return job;
}

// Both kinds of grid leave here with their headings as row 0 of the cells, the form fromTextGrid()
// expects. The grid must not be null.
TablePrintJob TfrmPreview::jobFromStringGrid(const QString& title, const QTableWidget* grid)
{
    // Text grids keep their headings in row 0 and hide the header. A QTableWidget that carries
    // horizontal header items has its headings there instead, and every row of it is data.
    bool headerItems = false;
    // One header item is enough to decide; columns without an item then get an empty heading.
    for (int c = 0; c < grid->columnCount() && !headerItems; ++c)
        headerItems = grid->horizontalHeaderItem(c) != nullptr;

    QList<QStringList> cells;
    if (headerItems) {
        QStringList headings;
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QTableWidgetItem* item = grid->horizontalHeaderItem(c);
            headings.append(item ? item->text() : QString());
        }
        cells.append(headings);
    }
    // Three grid rows give four lists when there are header items, otherwise three, the first
    // being the headings. A cell without an item adds an empty string, so later cells keep their
    // columns.
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QTableWidgetItem* item = grid->item(r, c);
            row.append(item ? item->text() : QString());
        }
        cells.append(row);
    }

    // A column is aligned as its first data cell is.
    const int firstData = headerItems ? 0 : 1;
    QList<int> widths;
    QList<int> alignments;
    for (int c = 0; c < grid->columnCount(); ++c) {
        // As with data grids, 0 is kept for hidden columns.
        widths.append(grid->isColumnHidden(c) ? 0 : std::max(1, grid->columnWidth(c)));
        const QTableWidgetItem* item = grid->item(firstData, c);
        // A missing item, be it an empty cell or a grid with no data rows, leaves the column at
        // the left.
        alignments.append(item ? alignmentCode(Qt::Alignment(item->textAlignment())) : TablePrintJob::AlignLeft);
    }
    return TablePrintJob::fromTextGrid(title, cells, widths, alignments, grid->verticalHeader()->defaultSectionSize());
}

void TfrmPreview::PrintDataGrid(QWidget* parent, const QString& title, const DataGrid* grid)
{
    // A null grid gets the same message as one that is not loaded.
    if (!grid || !grid->isLoaded()) {
        Prompt::information(parent, QStringLiteral("无查询结果！"));
        return;
    }
    PrintJob(parent, jobFromDataGrid(title, grid));
}

void TfrmPreview::PrintStringGrid(QWidget* parent, const QString& title, const QTableWidget* grid)
{
    // A null grid is passed over without a message.
    if (grid)
        PrintJob(parent, jobFromStringGrid(title, grid));
}

void TfrmPreview::PrintJob(QWidget* parent, const TablePrintJob& job)
{
    // The window copies the job, so a temporary may be passed in. exec() blocks until the window
    // is closed, and leaving the scope then frees the preview and the printer.
    TfrmPreview window(job, parent);
    window.exec();
}
