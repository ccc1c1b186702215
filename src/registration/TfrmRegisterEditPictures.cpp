// The registration editor's identity-document pictures: two tabs, each a scroll box with its
// picture, and the buttons that choose, scan, fit and open it.
#include "registration/TfrmRegisterEdit.h"

#include "common/AppPaths.h"
#include "common/FileUtil.h"
#include "platform/Scanner.h"
#include "platform/Shell.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QPushButton* button(const QString& caption, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Inside a QDialog a push button is auto-default unless told otherwise, so Enter pressed in a
    // field could set off one of the picture buttons.
    b->setAutoDefault(false);
    return b;
}

// The files keep the name .JPG whatever was chosen; anything else is stored as JPEG.
QByteArray asJpeg(const QByteArray& bytes, const QImage& image)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    // The reader detects the format from the content, not from a file name. Bytes that are JPEG
    // already go back unchanged, so they lose nothing to a second encoding.
    if (QImageReader(&in).format() == "jpeg")
        return bytes;
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return out;
}
} // namespace

QWidget* TfrmRegisterEdit::buildPictures()
{
    // The tab widget must exist before buildPictureTab runs, because each page is created as its
    // child. Pages are added in the order of m_tabs, which lets cmdScanClick use the current page
    // index directly as an index into m_tabs.
    PageControlPic = new QTabWidget(this);
    PageControlPic->setObjectName(QStringLiteral("PageControlPic"));
    m_tabs[0] = buildPictureTab(0);
    m_tabs[1] = buildPictureTab(1);
    PageControlPic->addTab(m_tabs[0].page, QStringLiteral("附件1(正面/照片面)"));
    PageControlPic->addTab(m_tabs[1].page, QStringLiteral("附件2(反面/国徽面)"));
    return PageControlPic;
}

TfrmRegisterEdit::PictureTab TfrmRegisterEdit::buildPictureTab(int which)
{
    // Object names count from 1 while m_tabs counts from 0: `which` 0 gives TabPic1, ScrollBox1
    // and so on.
    const QString n = QString::number(which + 1);
    PictureTab t;
    t.page = new QWidget(PageControlPic);
    t.page->setObjectName(QStringLiteral("TabPic") + n);
    t.box = new QScrollArea(t.page);
    t.box->setObjectName(QStringLiteral("ScrollBox") + n);
    // The canvas keeps the size that showOriginal or fitPicture gives it; a resizable scroll area
    // would stretch it to the viewport instead.
    t.box->setWidgetResizable(false);
    t.box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    t.canvas = new QWidget;
    t.canvas->setObjectName(QStringLiteral("Canvas") + n);
    t.image = new QLabel(t.canvas);
    t.image->setObjectName(QStringLiteral("Image") + n);
    // The label scales its pixmap to its own geometry, so fitting only has to change the geometry
    // and the pixmap keeps its full resolution.
    t.image->setScaledContents(true);
    t.canvas->resize(0, 0);
    t.box->setWidget(t.canvas);

    t.cmdOpen = button(QStringLiteral("选择文件"), QStringLiteral("cmdOpenPic") + n, t.page);
    t.cmdScan = button(QStringLiteral("获取图象"), QStringLiteral("cmdScan") + n, t.page);
    t.cmdFit = button(QStringLiteral("适应大小"), QStringLiteral("cmdFit") + n, t.page);
    t.cmdView = button(QStringLiteral("查看原图"), QStringLiteral("cmdViewPic") + n, t.page);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {t.cmdOpen, t.cmdScan, t.cmdFit, t.cmdView})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* lay = new QVBoxLayout(t.page);
    lay->addWidget(t.box, 1);
    lay->addLayout(buttons);

    // `which` is captured by value because the handlers outlive this call.
    connect(t.cmdOpen, &QPushButton::clicked, this, [this, which] { cmdOpenPicClick(which); });
    connect(t.cmdScan, &QPushButton::clicked, this, [this, which] { cmdScanClick(which); });
    connect(t.cmdFit, &QPushButton::clicked, this, [this, which] { fitPicture(which); });
    connect(t.cmdView, &QPushButton::clicked, this, [this, which] { cmdViewPicClick(which); });
    return t;
}

QImage TfrmRegisterEdit::picture(int which) const
{
    // The three public getters take 1 or 2, unlike setPicture and the click handlers, which take
    // the array index 0 or 1. Another number gives an empty result instead of reading outside
    // m_tabs.
    return which == 1 || which == 2 ? m_tabs[which - 1].picture : QImage();
}

QByteArray TfrmRegisterEdit::pictureBytes(int which) const
{
    return which == 1 || which == 2 ? m_tabs[which - 1].bytes : QByteArray();
}

QRect TfrmRegisterEdit::pictureGeometry(int which) const
{
    // The label's place on the canvas as it stands now: full picture size after showOriginal,
    // reduced or enlarged after fitPicture.
    return which == 1 || which == 2 ? m_tabs[which - 1].image->geometry() : QRect();
}

bool TfrmRegisterEdit::setPicture(int tab, const QByteArray& bytes)
{
    QImage image;
    // Decoding comes before any member is touched, so bytes that are no picture leave the tab with
    // what it had.
    if (!image.loadFromData(bytes))
        return false;
    PictureTab& t = m_tabs[tab];
    // `bytes` holds the JPEG form and `picture` the image decoded from the input. For a source
    // that was not JPEG the two can differ slightly, as the encoding is lossy.
    t.bytes = asJpeg(bytes, image);
    t.picture = image;
    showOriginal(tab);
    return true;
}

void TfrmRegisterEdit::showOriginal(int tab)
{
    PictureTab& t = m_tabs[tab];
    t.image->setPixmap(QPixmap::fromImage(t.picture));
    t.image->setGeometry(QRect(QPoint(0, 0), t.picture.size()));
    t.canvas->resize(t.picture.size());
    // A replaced picture counts as not fitted, so the next showEvent fits it unless the caller
    // already has.
    t.fitted = false;
}

void TfrmRegisterEdit::fitPicture(int tab)
{
    PictureTab& t = m_tabs[tab];
    if (t.picture.isNull())
        return;
    // The whole area inside the box's frame: once fitted no scroll bar is needed.
    const QSize area = t.box->contentsRect().size();
    // Label and canvas are set together: the label takes the computed rectangle, the canvas the
    // whole area, which leaves the scroll area nothing to scroll.
    t.image->setGeometry(Registration::fitPicture(t.picture.size(), area));
    t.canvas->resize(area);
    t.fitted = true;
}

void TfrmRegisterEdit::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Pictures loaded with the registration are shown whole at first.
    if (!event->spontaneous()) {
        for (int tab = 0; tab < 2; ++tab)
            if (!m_tabs[tab].picture.isNull() && !m_tabs[tab].fitted)
                fitPicture(tab);
    }
}

void TfrmRegisterEdit::cmdOpenPicClick(int tab)
{
    const QString path = Prompt::openFile(this, QStringLiteral("选择附件图片文件"), QString(),
                                          QStringLiteral("JPEG图片文件 (*.jpg *.jpeg)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    // The || order matters: the file is read only once it is open, and a failure of either step
    // leaves the old picture in place.
    if (!file.open(QIODevice::ReadOnly) || !setPicture(tab, file.readAll()))
        return;
    fitPicture(tab);
}

void TfrmRegisterEdit::cmdViewPicClick(int tab)
{
    const PictureTab& t = m_tabs[tab];
    if (t.bytes.isEmpty())
        return;
    const QString path = Arv::appPath(QStringLiteral("tmp.JPG"));
    QSaveFile out(path);
    // QSaveFile puts the data under the target name only at commit, so the viewer must not be
    // started before it. A short write counts as failure too.
    if (!out.open(QIODevice::WriteOnly) || out.write(t.bytes) != t.bytes.size() || !out.commit())
        return;
    ShellOpen(path);
}

void TfrmRegisterEdit::cmdScanClick(int)
{
    // The picture goes to the tab on top, as the scanner hands it over.
    const int tab = PageControlPic->currentIndex();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Scanner::Acquisition scan = Scanner::acquireFromFirstDevice({}, [this](int count) {
        LabelBillID->setText(QStringLiteral("应用程序可接收的图片数量为：") + QString::number(count));
    });
    // The wait cursor is taken off before any message box can appear.
    QApplication::restoreOverrideCursor();
    if (scan.outcome == Scanner::Outcome::NoSource)
        return;
    if (scan.outcome != Scanner::Outcome::Acquired) {
        Prompt::information(this, Registration::scanMessage(scan.outcome));
        return;
    }
    const QString bmp = Arv::appPath(QStringLiteral("tmp.BMP"));
    const QString jpg = Arv::appPath(QStringLiteral("tmp.JPG"));
    QFile file(jpg);
    // Each step needs the one before: the BMP is written, converted to the JPEG, and only then can
    // `file` be opened and read. The first failure stops the chain, and all of them end in the
    // same message.
    if (!scan.image.save(bmp, "BMP") || !BmpToJpeg(bmp, jpg) || !file.open(QIODevice::ReadOnly) ||
        !setPicture(tab, file.readAll())) {
        Prompt::information(this, Registration::scanMessage(Scanner::Outcome::TransferFailed));
        return;
    }
    fitPicture(tab);
}
