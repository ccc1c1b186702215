/*
 * Keeps what the room's windows share in plain members and announces changes through signals. The
 * current lot and the window's visibility are announced only when the value differs, while
 * progress lines and countdown announce each call. A capture takes two steps: requestCapture
 * stores path and callback, then captureSaved or cancelCapture clears both.
 */
#include "display/ProjectionLink.h"

ProjectionLink::ProjectionLink(QObject* parent) : QObject(parent) {}

// Assigns the members directly, so no signal goes out, and a pending capture is dropped without
// its callback running.
void ProjectionLink::reset()
{
    m_pubId = -1;
    m_lotId = -1;
    m_lotSort = 0;
    m_mainMapFile.clear();
    m_progressLines.clear();
    m_countdownActive = false;
    m_countdownCaption.clear();
    m_countdownTarget = QDateTime();
    m_shown = false;
    cancelCapture();
}

void ProjectionLink::setCurrentLotId(qint64 id)
{
    if (id == m_lotId)
        return;
    m_lotId = id;
    emit currentLotChanged(id);
}

void ProjectionLink::setProgressLines(const QStringList& lines)
{
    m_progressLines = lines;
    emit changed();
}

void ProjectionLink::startCountdown(const QString& caption, const QDateTime& target)
{
    m_countdownCaption = caption;
    m_countdownTarget = target;
    m_countdownActive = true;
    emit changed();
}

void ProjectionLink::stopCountdown()
{
    m_countdownActive = false;
    emit changed();
}

void ProjectionLink::setProjectionShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownChanged(shown);
}

void ProjectionLink::requestClose()
{
    emit closeRequested();
}

void ProjectionLink::requestCapture(const QString& path, std::function<void(bool ok)> done)
{
    m_capturePath = path;
    m_captureDone = std::move(done);
}

void ProjectionLink::captureSaved(bool ok)
{
    // Taken before the call: the callback may ask for the next picture.
    auto done = std::move(m_captureDone);
    // A moved-from std::function has an unspecified value, hence the explicit emptying.
    m_captureDone = {};
    m_capturePath.clear();
    if (done)
        done(ok);
}

void ProjectionLink::cancelCapture()
{
    m_capturePath.clear();
    m_captureDone = {};
}

void ProjectionLink::requestLotInfoClose()
{
    emit lotInfoCloseRequested();
}
