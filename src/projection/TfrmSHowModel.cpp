/*
 * Drives the audience window from files dropped into the work folder, and hosts the same window as
 * a template designer. A 50 ms timer and a folder watcher both lead to pollDisplayWork(), which
 * takes a template update or one attachment file, changes the template, label and picture members
 * and redraws. A one-second timer redraws the labels and then answers a pending capture request of
 * the link. m_applying and m_closing keep an update from starting inside a running one or after
 * the close. The designer shares the page and the one-second redraw, but has neither poll nor
 * watcher.
 */
#include "projection/TfrmSHowModel.h"

#include "common/AppPaths.h"
#include "display/DeskPlace.h"
#include "display/DisplayUpdate.h"
#include "display/HandOffFiles.h"
#include "display/ProjectionLink.h"
#include "platform/PathCase.h"
#include "platform/Screens.h"
#include "projection/DisplayApply.h"
#include "projection/LabelLayout.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>

QPointer<TfrmSHowModel> TfrmSHowModel::s_current;

namespace {

constexpr int kPageWidth = 1024;
constexpr int kPageHeight = 768;
// A third of the page, 1024 / 3 = 341 and 768 / 3 = 256, in step with the m_k of 3 that the
// constructor sets for the small window.
constexpr int kSmallWidth = 341;
constexpr int kSmallHeight = 256;

const QString kReadError = QStringLiteral("读取数据库发生错误！");

QString workFile(const QString& folder, const char* name)
{
    return QDir(folder).filePath(QLatin1String(name));
}

} // namespace

TfrmSHowModel::TfrmSHowModel(ProjectionMode mode, qint64 modelId, ProjectionLink* link, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint), m_mode(mode), m_link(link), m_modelId(modelId)
{
    setObjectName(QStringLiteral("frmSHowModel"));
    setWindowTitle(QStringLiteral("拍卖现场"));
    m_k = mode == ProjectionMode::SmallWindow ? 3 : 1;
    if (m_link)
        m_link->cancelCapture();
    // The designer lives on the stack in Execute(), so deletion on close is for the display
    // windows only.
    if (m_mode != ProjectionMode::Design) {
        setWindowFlag(Qt::WindowStaysOnTopHint);
        setAttribute(Qt::WA_DeleteOnClose);
    }

    m_pageView = new ShowModelPage(this);
    m_pageView->setObjectName(QStringLiteral("PageView"));
    buildPictureArea();
    buildPanels();
    if (m_mode == ProjectionMode::Design)
        buildDesignTools();
    placeWindow();

    m_secondTimer = new QTimer(this);
    m_secondTimer->setInterval(1000);
    connect(m_secondTimer, &QTimer::timeout, this, &TfrmSHowModel::onSecondTick);
    m_secondTimer->start();

    // In the designer m_pollTimer and m_watcher stay null, so code that uses them must check the
    // mode or the pointer first.
    if (m_mode == ProjectionMode::Design)
        return;

    s_current = this;

    m_pollTimer = new QTimer(this);
    m_pollTimer->setInterval(50);
    connect(m_pollTimer, &QTimer::timeout, this, &TfrmSHowModel::pollDisplayWork);
    m_pollTimer->start();

    if (m_link) {
        connect(m_link, &ProjectionLink::closeRequested, this, &QWidget::close);
        connect(m_link, &ProjectionLink::changed, this, [this] { redraw(true); });
    }

    // The poll stays as the fallback; the watcher applies an update as soon as it lands.
    const QString folder = displayWorkFolder();
    // The folder must exist first, since addPath() fails for a missing path. Without a watch the
    // poll still finds updates at its next tick.
    QDir().mkpath(folder);
    m_watcher = new QFileSystemWatcher(this);
    if (m_watcher->addPath(folder))
        connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &TfrmSHowModel::pollDisplayWork);
}

TfrmSHowModel::~TfrmSHowModel() = default;

// Mutes the watcher but keeps its path, so switching it on again needs no new addPath(). A change
// that comes while it is muted is not reported later; the poll picks it up.
void TfrmSHowModel::setFolderWatch(bool on)
{
    if (m_watcher)
        m_watcher->blockSignals(!on);
}

TfrmSHowModel* TfrmSHowModel::current()
{
    return s_current.data();
}

// Returns wasSaved() and not the dialog's result, because the menu and Ctrl+S save without
// closing: a save followed by the exit button rejects the dialog but still counts.
bool TfrmSHowModel::Execute(QWidget* parent, qint64 modelId, bool readOnly)
{
    TfrmSHowModel dlg(ProjectionMode::Design, modelId, nullptr, parent);
    dlg.setReadOnly(readOnly);
    if (!dlg.ReadyData())
        return false;
    dlg.exec();
    return dlg.wasSaved();
}

void TfrmSHowModel::placeWindow()
{
    const QRect primary = Screens::primaryRect();
    const int screenWidth = primary.width();
    QRect r;
    switch (m_mode) {
    case ProjectionMode::Design:
        // Centred at the top: a width of 1920 gives (1920 - 1024) / 2 = 448, and a screen narrower
        // than the page gives 0 instead of a negative x.
        r = QRect(qMax(0, (screenWidth - kPageWidth) / 2), 0, kPageWidth, kPageHeight);
        break;
    case ProjectionMode::SmallWindow: {
        // Top right of the primary screen unless the clerk has dragged it elsewhere before.
        QList<QRect> screens;
        for (const QScreen* s : QGuiApplication::screens())
            screens << s->geometry();
        r = Desk::smallProjectionRect(primary, screens, QSize(kSmallWidth, kSmallHeight), Desk::smallProjectionPos());
        break;
    }
    case ProjectionMode::Screen2:
        // On the projector's own geometry, wherever the desktop puts it.
        PlaceOnScreen(this, Screens::secondScreen(), QSize(kPageWidth, kPageHeight));
        m_pageView->setGeometry(rect());
        return;
    }
    setFixedSize(r.size());
    setGeometry(r);
    m_pageView->setGeometry(rect());
}

void TfrmSHowModel::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    m_pageView->setGeometry(rect());
    if (PanelResult)
        PanelResult->setGeometry(m_pageView->rect());
    if (DocViewer)
        DocViewer->setGeometry(m_pageView->rect());
    m_baseDirty = true;
    redraw();
}

void TfrmSHowModel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_mode == ProjectionMode::Design)
        return;
    if (m_link)
        m_link->setProjectionShown(true);
    // Whatever waits in DisplayWork/ is shown without waiting for the first tick.
    QTimer::singleShot(0, this, &TfrmSHowModel::pollDisplayWork);
}

void TfrmSHowModel::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    if (!event->isAccepted() || m_mode == ProjectionMode::Design)
        return;
    // Deletion on close is deferred to the event loop, so a watcher signal or the single shot of
    // showEvent() can still arrive; the flag makes pollDisplayWork() ignore it.
    m_closing = true;
    m_pollTimer->stop();
    m_secondTimer->stop();
    if (m_link)
        m_link->setProjectionShown(false);
}

void TfrmSHowModel::keyPressEvent(QKeyEvent* event)
{
    // A borderless audience window must not vanish on Esc; the designer closes through its buttons.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    if (m_mode == ProjectionMode::Design) {
        const bool ctrl = event->modifiers() & Qt::ControlModifier;
        if (event->key() == Qt::Key_Delete) {
            deleteCurrentLabel();
            return;
        }
        if (ctrl) {
            int dx = 0;
            int dy = 0;
            switch (event->key()) {
            case Qt::Key_Left:
                dx = -1;
                break;
            case Qt::Key_Right:
                dx = 1;
                break;
            case Qt::Key_Up:
                dy = -1;
                break;
            case Qt::Key_Down:
                dy = 1;
                break;
            default:
                break;
            }
            if (dx || dy) {
                LabelLayout::moveSelected(m_labels, dx, dy);
                labelsChanged();
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}

void TfrmSHowModel::onSecondTick()
{
    redraw(true);
    if (m_mode == ProjectionMode::Design)
        return;
    // A picture asked for since the last tick is taken now, after the redraw.
    if (m_link && m_link->capturePending())
        m_link->captureSaved(saveCapture(m_link->capturePath()));
}

void TfrmSHowModel::askToLeave()
{
    if (Prompt::question(this, QStringLiteral("您确认退出拍卖显示吗？")) != QMessageBox::Yes)
        return;
    // Only a window narrower than half the primary screen closes: 341 is under 1920 / 2 = 960,
    // while a page of 1024 would stay open there even after a Yes.
    const QRect primary = Screens::primaryRect();
    if (width() < primary.width() / 2)
        close();
}

void TfrmSHowModel::loadTemplateForDisplay()
{
    // Collects failures, so the remaining parts are still loaded and one message at the end covers
    // them.
    bool ok = true;
    DisplayTemplateRow row;
    bool found = false;
    if (DisplayTemplateStore::loadRow(m_modelId, row, found)) {
        // An unknown ID shows as an empty template and the window keeps going.
        m_row = found ? row : DisplayTemplateRow{};
        if (!found)
            m_row.picArea = LabelLayout::kDefaultPictureArea;
    } else {
        ok = false;
    }

    // When neither lot nor template changed, the area is left alone and the picture stays on
    // screen. After a change it is hidden until applyUpdate() has dealt with the new picture.
    if (!m_row.includePic) {
        PanelPic->hide();
    } else if (m_reloadPicture) {
        PanelPic->hide();
        placePictureArea(m_row.picArea);
    }

    QImage background;
    switch (DisplayTemplateStore::loadBackground(m_modelId, background, &m_bgCacheKey)) {
    case DisplayTemplateStore::Background::Loaded:
        m_background = std::move(background);
        m_baseDirty = true;
        break;
    case DisplayTemplateStore::Background::Broken:
        ok = false;
        break;
    case DisplayTemplateStore::Background::None:
    case DisplayTemplateStore::Background::Unchanged:
        break;
    }

    m_labels.clear();
    m_current = -1;
    if (!DisplayTemplateStore::loadLabels(m_modelId, m_labels))
        ok = false;
    if (!ok)
        Prompt::warning(this, kReadError);
}

void TfrmSHowModel::pollDisplayWork()
{
    if (m_mode == ProjectionMode::Design || m_applying || m_closing)
        return;
    // Polling pauses while an update is applied (a message box may run its own event loop).
    m_applying = true;
    const QString folder = displayWorkFolder();
    // ModelID.txt marks a template update, which goes before attachments; those wait for a poll
    // that finds no such file.
    if (!QFileInfo::exists(workFile(folder, "ModelID.txt"))) {
        pollAttachments(folder);
    } else {
        DisplayUpdateRead update;
        // Half-written or unreadable files stay where they are for the next poll.
        if (readDisplayUpdate(folder, update))
            applyUpdate(update);
    }
    m_applying = false;
}

void TfrmSHowModel::applyUpdate(const DisplayUpdateRead& update)
{
    hidePanels();
    // A repeat for the same template and lot, such as a new price, keeps the picture; a change of
    // either asks for a reload. The flag stays set until an update carries a main picture line, so
    // one without that line does not use it up.
    if (update.modelId != m_modelId || update.lotId != m_lotId) {
        m_reloadPicture = true;
        PanelPic->hide();
    }
    m_modelId = update.modelId;
    m_lotId = update.lotId;

    // The labels are read afresh from the template before the update's lines go in, so no values
    // of the previous update remain in them.
    loadTemplateForDisplay();
    m_paraList = update.lines;
    applyParameters(m_labels, m_paraList);
    bool hasMap = false;
    const QString map = mainMapValue(m_paraList, &hasMap);
    if (hasMap && m_reloadPicture) {
        m_reloadPicture = false;
        QImage img;
        const QString path = map.isEmpty() ? QString() : FindPathNoCase(map);
        // A missing or unreadable picture leaves the previous one in the area.
        if (!path.isEmpty() && img.load(path))
            m_picture = std::move(img);
        showPicture(m_picture, true);
        PanelPic->setVisible(!map.isEmpty() && m_row.includePic && !m_picture.isNull());
    }
    applyLotIndicators(m_labels, m_paraList, m_lotId);
    applyCalculatedParameters(m_labels, m_paraList);
    removeDisplayUpdate(displayWorkFolder());
    ++m_applied;
    redraw(true);
}

// Takes at most one file per call, in the order picture, document, results table. A file that
// cannot be read yet stays and also holds back those after it, as the method returns at once. With
// a picture and a document both waiting, the picture is shown first and a later poll replaces it
// with the document.
bool TfrmSHowModel::pollAttachments(const QString& folder)
{
    QString line;
    const QString fj = workFile(folder, kAttachmentPictureFile);
    if (QFileInfo::exists(fj)) {
        if (!readHandOffLine(fj, line))
            return false;
        PanelResult->hide();
        DocViewer->hide();
        PanelPic->hide();
        // No template is on screen now. With -1 here the next update for a stored template counts
        // as a change, so applyUpdate() asks for the lot picture again.
        m_modelId = -1;
        m_labels.clear();
        m_current = -1;
        QImage img;
        // If the picture cannot be loaded, the old background stays and the file is still removed,
        // so it is not tried again at every poll.
        if (img.load(FindPathNoCase(Arv::appPath(QStringLiteral("DB/FJImage/") + line)))) {
            m_background = std::move(img);
            // The key belongs to the template background just replaced. If it stayed, a return to
            // the same template could report Unchanged and leave the attachment on screen.
            m_bgCacheKey.clear();
            m_baseDirty = true;
        }
        QFile::remove(fj);
        redraw();
        return true;
    }
    const QString doc = workFile(folder, kAttachmentDocumentFile);
    if (QFileInfo::exists(doc)) {
        if (!readHandOffLine(doc, line))
            return false;
        DocViewer->hide();
        PanelPic->hide();
        m_modelId = -1;
        m_labels.clear();
        m_current = -1;
        showDocument(line);
        QFile::remove(doc);
        redraw();
        return true;
    }
    const QString pmcg = workFile(folder, kResultsTableFile);
    if (QFileInfo::exists(pmcg)) {
        if (!readHandOffLine(pmcg, line))
            return false;
        bool isNumber = false;
        const qint64 pubId = line.trimmed().toLongLong(&isNumber);
        // A whole file whose line is no number can never be shown; it is dropped, not retried.
        if (isNumber) {
            DocViewer->hide();
            PanelPic->hide();
            showResultsTable(pubId);
        }
        QFile::remove(pmcg);
        return true;
    }
    return false;
}
