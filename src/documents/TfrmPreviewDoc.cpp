/*
 * Previews a text document page by page in one window that is kept between calls, and prints it or
 * writes it to PDF. prepare() comes first in each case: it clones the document, lays the clone out
 * for the window's printer and reports the page count, where 0 stops the caller. Page navigation
 * goes by the count in RVPrint1, the layout last made. Printing and PDF output run
 * DocumentPages::print on the same clone and bypass the preview's own painting.
 */
#include "documents/TfrmPreviewDoc.h"

#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QComboBox>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

// A QPointer turns null when the window is deleted, for instance along with its parent, and
// instance() then builds a new one. It is returned by reference so that setInstance() can assign
// to it.
QPointer<TfrmPreviewDoc>& registered()
{
    static QPointer<TfrmPreviewDoc> window;
    return window;
}

// Used both as list entries and in the comparisons of applyZoomText(), so the two cannot drift
// apart.
const QString kFitWidth = QStringLiteral("自适应页宽");
const QString kWholePage = QStringLiteral("整页显示");

} // namespace

TfrmPreviewDoc::TfrmPreviewDoc(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPreviewDoc"));
    setWindowTitle(QStringLiteral("文档打印预览"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    // The preview lays pages out at the printer's resolution, so they look as they will print.
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setPageLayout(DocumentPages::defaultPageLayout());

    rvpp = named(new QPrintPreviewWidget(m_printer.get(), this), "rvpp");
    rvpp->setViewMode(QPrintPreviewWidget::SinglePageView);

    cmb = named(new QComboBox(this), "cmb");
    cmb->setEditable(true);
    // A typed percentage is applied but not added to the list.
    cmb->setInsertPolicy(QComboBox::NoInsert);
    cmb->addItems({QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("100%"), QStringLiteral("75%"),
                   QStringLiteral("50%"), QStringLiteral("25%"), QStringLiteral("10%"), kFitWidth, kWholePage});
    cmb->setMinimumWidth(110);
    cmdFirst = namedButton(this, QStringLiteral("第一页"), "cmdFirst");
    cmdPrior = namedButton(this, QStringLiteral("前一页"), "cmdPrior");
    cmdNext = namedButton(this, QStringLiteral("下一页"), "cmdNext");
    cmdLast = namedButton(this, QStringLiteral("末页"), "cmdLast");
    Label1 = named(new QLabel(this), "Label1");
    Label1->setMinimumWidth(70);
    Label1->setAlignment(Qt::AlignCenter);
    cmdPrint = namedButton(this, QStringLiteral("打印"), "cmdPrint");
    cmdSavePdf = namedButton(this, QStringLiteral("保存为PDF"), "cmdSavePdf");
    cmdClose = namedButton(this, QStringLiteral("关闭"), "cmdClose");

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("显示比例"), this));
    bar->addWidget(cmb);
    bar->addSpacing(12);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdFirst, cmdPrior, Label1, cmdNext, cmdLast})
        bar->addWidget(w);
    bar->addStretch(1);
    bar->addWidget(cmdPrint);
    bar->addWidget(cmdSavePdf);
    bar->addWidget(cmdClose);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    root->addLayout(bar);
    root->addWidget(rvpp, 1);

    connect(rvpp, &QPrintPreviewWidget::paintRequested, this, &TfrmPreviewDoc::paintPreview);
    // The preview changes the zoom itself while it fits the page to a resized window.
    connect(rvpp, &QPrintPreviewWidget::previewChanged, this, [this] {
        showZoom();
        updatePageLabel();
    });
    // activated and editingFinished come from the user's actions, not from setEditText(), so
    // showZoom() can update the box without applying the zoom again.
    connect(cmb, &QComboBox::activated, this, [this](int index) { applyZoomText(cmb->itemText(index)); });
    // Enter, and leaving the box after typing.
    connect(cmb->lineEdit(), &QLineEdit::editingFinished, this, [this] { applyZoomText(cmb->currentText()); });
    connect(cmdFirst, &QPushButton::clicked, this, [this] { goToPage(1); });
    connect(cmdPrior, &QPushButton::clicked, this, [this] { goToPage(currentPage() - 1); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { goToPage(currentPage() + 1); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { goToPage(pageCount()); });
    connect(cmdPrint, &QPushButton::clicked, this, &TfrmPreviewDoc::cmdPrintClick);
    connect(cmdSavePdf, &QPushButton::clicked, this, &TfrmPreviewDoc::cmdSavePdfClick);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    if (auto* view = rvpp->findChild<QGraphicsView*>())
        connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &TfrmPreviewDoc::updatePageLabel);

    // A page at 100 % with room around it; the clerk's first view.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    resize(std::min(960, avail.width() * 9 / 10), avail.height() * 9 / 10);
    rvpp->setZoomFactor(1.0);
    showZoom();
    updatePageLabel();
}

// The preview has to be deleted by hand: members such as m_printer are destroyed right after this
// body, but child widgets only later, in the base class destructor.
TfrmPreviewDoc::~TfrmPreviewDoc()
{
    delete rvpp; // it draws through the printer, which goes next
    rvpp = nullptr;
}

// The owner counts only when a window has to be created: its top-level window becomes the parent.
// Later calls return the existing window whatever owner they pass.
TfrmPreviewDoc* TfrmPreviewDoc::instance(QWidget* owner)
{
    QPointer<TfrmPreviewDoc>& window = registered();
    if (!window)
        window = new TfrmPreviewDoc(owner ? owner->window() : nullptr);
    return window;
}

// The window registered before is not deleted. After nullptr, the next instance() call creates a
// new one.
void TfrmPreviewDoc::setInstance(TfrmPreviewDoc* window)
{
    registered() = window;
}

// On 0 the new clone is already stored, but the preview and m_caller are left as they were, so the
// caller must neither show nor print.
int TfrmPreviewDoc::prepare(QWidget* caller, const QTextDocument& doc)
{
    // The clone keeps the pages stable while the original is edited or deleted. Layout follows at
    // once, so that RVPrint1 describes the document now held.
    m_source.reset(doc.clone());
    const int pages = RVPrint1.layout(*m_source, m_printer.get());
    if (pages == 0)
        return 0;
    m_caller = caller;
    // The window is reused and may still stand on a later page of the previous document, hence the
    // return to page 1 after the refresh.
    rvpp->updatePreview();
    goToPage(1);
    return pages;
}

void TfrmPreviewDoc::PreviewDocument(QWidget* caller, const QTextDocument* doc)
{
    if (!doc)
        return;
    TfrmPreviewDoc* window = instance(caller);
    if (window->prepare(caller, *doc) == 0)
        return;
    // Over the caller, also when that is a dialog above the window that owns the preview.
    if (caller && caller->window()->windowHandle()) {
        // windowHandle() is null until the native window exists; winId() forces its creation.
        window->winId();
        window->windowHandle()->setTransientParent(caller->window()->windowHandle());
    }
    window->exec();
    window->m_caller = nullptr;
}

bool TfrmPreviewDoc::PrintDocument(QWidget* caller, const QTextDocument* doc)
{
    // False is kept for a print run that failed: a null or empty document, or one that yields no
    // pages, counts as done.
    if (!doc || doc->isEmpty())
        return true; // nothing to print is not a failure
    TfrmPreviewDoc* window = instance(caller);
    if (window->prepare(caller, *doc) == 0)
        return true;
    const bool printed = window->printShown();
    window->m_caller = nullptr;
    return printed;
}

void TfrmPreviewDoc::paintPreview(QPrinter* printer)
{
    // The preview can ask for pages before prepare() has stored a document. Otherwise the layout
    // is made again for the printer passed in, since its page setup may have changed.
    if (!m_source || RVPrint1.layout(*m_source, printer) == 0)
        return;
    QPainter painter(printer);
    for (int i = 0; i < RVPrint1.pageCount(); ++i) {
        // Starts a page before each one but the first, so three pages take two calls and no blank
        // page is left at the end.
        if (i > 0)
            printer->newPage();
        RVPrint1.drawPage(&painter, i);
        // The margins, on screen only.
        painter.save();
        // Width 0 is a cosmetic pen, one pixel wide at any zoom. The save and restore around it
        // keep the dotted pen out of the next page's drawing.
        QPen pen(Qt::gray, 0, Qt::DotLine);
        painter.setPen(pen);
        // One less than the size keeps the right and bottom lines inside the area: a width of 1000
        // is drawn from 0 to 999.
        painter.drawRect(QRectF(0, 0, printer->width() - 1, printer->height() - 1));
        painter.restore();
    }
}

// Prints without a dialog and not through paintPreview(), so the dotted margins stay off the
// paper. The settings are reset on each run to a single copy without a document name.
bool TfrmPreviewDoc::printShown()
{
    if (!m_source)
        return false;
    m_printer->setCopyCount(1);
    m_printer->setCollateCopies(false);
    m_printer->setDocName(QString());
    return DocumentPages::print(*m_source, m_printer.get());
}

void TfrmPreviewDoc::cmdPrintClick()
{
    if (!printShown())
        Prompt::critical(this, QStringLiteral("打印文档发生错误，请确认打印机可以使用！"));
}

void TfrmPreviewDoc::cmdSavePdfClick()
{
    if (!m_source)
        return;
    const QString path = Prompt::saveFile(this, QStringLiteral("保存为PDF"), QStringLiteral("文档.pdf"),
                                          QStringLiteral("PDF 文件|*.pdf"), QStringLiteral("pdf"));
    if (path.isEmpty())
        return;
    // The page and resolution of the printer, so the file has the pages the preview shows.
    QPdfWriter writer(path);
    writer.setPageLayout(m_printer->pageLayout());
    writer.setResolution(m_printer->resolution());
    writer.setCreator(QStringLiteral("Arvellin"));
    if (!DocumentPages::print(*m_source, &writer))
        Prompt::warning(this, QStringLiteral("无法写入文件：%1").arg(path));
}

// A percentage may be typed with or without the sign: " 75% " becomes "75" and sets a factor of
// 0.75. 10 and 500 are accepted; 9, 501, "abc" and "12.5%" are refused, the last two because
// toInt() gives 0.
void TfrmPreviewDoc::applyZoomText(const QString& text)
{
    const QString t = text.trimmed();
    if (t == kFitWidth) {
        rvpp->fitToWidth();
    } else if (t == kWholePage) {
        rvpp->fitInView();
    } else {
        QString number = t;
        if (number.endsWith(QLatin1Char('%')))
            number.chop(1);
        const int percent = number.toInt(); // not a number reads as 0
        if (percent < 10 || percent > 500) {
            Prompt::critical(this, QStringLiteral("请输入数值 10 到 500"), QStringLiteral("比例"));
            // Puts the zoom still in force back in place of the refused text.
            showZoom();
            return;
        }
        rvpp->setZoomFactor(percent / 100.0);
    }
    // After a fit the box shows the percentage it came to, not the name of the choice.
    showZoom();
}

int TfrmPreviewDoc::zoomPercent() const
{
    // Rounded because the product can fall just short: 0.29 * 100 gives 28.999… and would be cut
    // to 28.
    return int(std::lround(rvpp->zoomFactor() * 100));
}

void TfrmPreviewDoc::showZoom()
{
    const QString text = QString::number(zoomPercent()) + QLatin1Char('%');
    // Setting the same text again would move the caret while the clerk is in the box.
    if (cmb->currentText() != text)
        cmb->setEditText(text);
}

int TfrmPreviewDoc::currentPage() const
{
    return rvpp->currentPage();
}

int TfrmPreviewDoc::pageCount() const
{
    // Taken from the layout and not from the preview widget, so it holds as soon as prepare() has
    // laid the document out.
    return RVPrint1.pageCount();
}

void TfrmPreviewDoc::goToPage(int page)
{
    // With 4 pages, 5 becomes 4 and 0 becomes 1. The inner max gives std::clamp a valid range when
    // there are no pages.
    rvpp->setCurrentPage(std::clamp(page, 1, std::max(1, pageCount())));
    updatePageLabel();
}

void TfrmPreviewDoc::updatePageLabel()
{
    // Without pages this reads "0 / 0", whatever page the preview reports.
    Label1->setText(QStringLiteral("%1 / %2").arg(pageCount() == 0 ? 0 : currentPage()).arg(pageCount()));
}
