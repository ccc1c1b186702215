/*
 * Runs the slide show on two timers: Timer1 loads the next picture and TimerFrame steps the
 * transition that brings it in. The images pass from m_next to m_page when a transition ends, with
 * m_frame holding the steps between, and m_frameIndex decides which one is on screen. The first
 * showEvent() starts Timer1; after that the timer handlers prepare images and call update(), while
 * paintEvent() only copies the current one.
 */
#include "projection/TfrmShowGGFlash.h"

#include "platform/Screens.h"
#include "projection/AdvertLoop.h"
#include "widgets/WidgetHelpers.h"

#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

TfrmShowGGFlash::TfrmShowGGFlash(AdvertTarget target, int intervalSeconds, const QString& folder,
                                 const QStringList& pictures, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_target(target),
      m_intervalMs(1000 * qBound(AdvertLoop::kMinInterval, intervalSeconds, AdvertLoop::kMaxInterval)),
      m_folder(folder), m_pictures(pictures), m_random(QRandomGenerator::global()->generate())
{
    setObjectName(QStringLiteral("frmShowGGFlash"));
    setWindowTitle(QStringLiteral("广告动画循环播放"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A slide show left running does not keep the program alive once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);

    // The first transition starts from this page, so it must exist before Timer1 fires.
    m_page = AdvertLoop::emptyPage();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    TimerFrame = new QTimer(this);
    TimerFrame->setObjectName(QStringLiteral("TimerFrame"));
    TimerFrame->setInterval(TransitionRenderer::kFrameMs);
    connect(Timer1, &QTimer::timeout, this, &TfrmShowGGFlash::Timer1Timer);
    connect(TimerFrame, &QTimer::timeout, this, &TfrmShowGGFlash::TimerFrameTimer);
    placeWindow();
}

void TfrmShowGGFlash::setRandomSeed(quint32 seed)
{
    m_random.seed(seed);
}

QString TfrmShowGGFlash::currentFile() const
{
    return m_position < m_pictures.size() ? m_pictures.at(m_position) : QString();
}

bool TfrmShowGGFlash::transitionRunning() const
{
    return m_frameIndex >= 0;
}

QImage TfrmShowGGFlash::shownImage() const
{
    return transitionRunning() ? m_frame : m_page;
}

void TfrmShowGGFlash::placeWindow()
{
    // On the screen's own geometry: the projector's top left, or the clerk's screen's.
    PlaceOnScreen(this, m_target == AdvertTarget::BigScreen ? Screens::secondScreen() : nullptr, AdvertLoop::kPageSize);
}

void TfrmShowGGFlash::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window can be shown again after being hidden; the flag keeps that from restarting the
    // sequence.
    if (m_started)
        return;
    m_started = true;
    m_position = 0;
    Timer1->start(AdvertLoop::kFirstDelayMs);
}

void TfrmShowGGFlash::Timer1Timer()
{
    // The first tick comes after the short starting delay and switches to the regular interval.
    // Later ticks skip this, since start() would begin the count again.
    if (Timer1->interval() != m_intervalMs)
        Timer1->start(m_intervalMs);
    if (m_pictures.isEmpty())
        return;
    m_position = AdvertLoop::nextPosition(m_position, int(m_pictures.size()));
    const QString path = QDir(QDir::fromNativeSeparators(m_folder)).filePath(m_pictures.at(m_position));
    // The position has already moved on, so a picture that fails to load is not retried on the
    // next tick.
    QImage next = AdvertLoop::loadPage(path, size());
    // A picture that is gone or unreadable leaves the one before on screen.
    if (next.isNull())
        return;
    // Must come before m_next is replaced: the running transition jumps to its end, and the new
    // one then starts from that picture.
    if (transitionRunning())
        finishTransition();
    m_next = std::move(next);
    m_effect = pickTransition(m_random);
    m_frameIndex = 0;
    // Frame 0 is rendered at once because shownImage() returns m_frame as soon as m_frameIndex
    // reaches 0.
    m_renderer.render(m_frame, m_page, m_next, m_effect, 0);
    TimerFrame->start();
    update();
}

void TfrmShowGGFlash::TimerFrameTimer()
{
    if (!transitionRunning()) {
        TimerFrame->stop();
        return;
    }
    ++m_frameIndex;
    // The last frame is not rendered, since it would equal the new picture: with 35 frames, index
    // 33 is the last one drawn, and at 34 m_page takes over.
    if (m_frameIndex >= TransitionRenderer::frameCount() - 1)
        finishTransition();
    else
        m_renderer.render(m_frame, m_page, m_next, m_effect, TransitionRenderer::frameProgress(m_frameIndex));
    update();
}

void TfrmShowGGFlash::finishTransition()
{
    TimerFrame->stop();
    m_page = std::move(m_next);
    m_next = QImage();
    m_frameIndex = -1;
}

void TfrmShowGGFlash::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter p(this);
    p.drawImage(0, 0, shownImage());
}

void TfrmShowGGFlash::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    close();
}
