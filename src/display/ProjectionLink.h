#pragma once

#include <QDateTime>
#include <QObject>
#include <QStringList>

#include <functional>

// What the floor, the audience window, the key-information dialog and the paddle self-selection
// screen share while the program runs: what the room must see, whether the room's windows are up, and
// the requests that pass between them. The main window owns the one link and hands it to the floor page and to each
// projection window; nothing here is stored. Everything lives on the one UI thread.
class ProjectionLink : public QObject
{
    Q_OBJECT
public:
    explicit ProjectionLink(QObject* parent = nullptr);

    // Everything back at rest (no announcement, no lot, no window, no countdown, no request).
    void reset();

    // --- the floor's announcement and lot ---
    qint64 currentPubId() const { return m_pubId; } // -1 when none
    void setCurrentPubId(qint64 id) { m_pubId = id; }
    qint64 currentLotId() const { return m_lotId; }  // the lot selected in the floor's queue, -1 when none
    void setCurrentLotId(qint64 id);                 // emits currentLotChanged when it changes
    int currentLotSort() const { return m_lotSort; } // PMSort of the lot last started
    void setCurrentLotSort(int sort) { m_lotSort = sort; }
    const QString& mainMapFile() const { return m_mainMapFile; } // the current lot's main picture, or empty
    void setMainMapFile(const QString& path) { m_mainMapFile = path; }

    // --- what the room sees besides the display updates ---
    const QStringList& progressLines() const { return m_progressLines; } // "[<拍卖进度表>]"
    void setProgressLines(const QStringList& lines);
    bool countdownActive() const { return m_countdownActive; }
    const QString& countdownCaption() const { return m_countdownCaption; }
    const QDateTime& countdownTarget() const { return m_countdownTarget; }
    void startCountdown(const QString& caption, const QDateTime& target);
    void stopCountdown();

    // --- the audience window ---
    bool projectionShown() const { return m_shown; }
    void setProjectionShown(bool shown); // emits shownChanged when it changes
    // The floor's button: the open window closes itself.
    void requestClose();
    // A picture of the page to `path` at the window's next once-a-second redraw; `done(ok)` runs once it
    // has been written (or failed). A new request replaces one not served yet; cancelCapture drops it.
    void requestCapture(const QString& path, std::function<void(bool ok)> done = {});
    bool capturePending() const { return !m_capturePath.isEmpty(); }
    const QString& capturePath() const { return m_capturePath; }
    void captureSaved(bool ok); // the window, after writing the picture
    void cancelCapture();

    // --- the paddle self-selection screen ---
    bool selfSelectionShown() const { return m_selfSelectionShown; }
    void setSelfSelectionShown(bool shown) { m_selfSelectionShown = shown; }

    // --- the key-information dialog ---
    // A new announcement: an open key-information dialog closes itself.
    void requestLotInfoClose();

signals:
    // The progress lines or the countdown changed: the room's page is drawn again.
    void changed();
    void currentLotChanged(qint64 lotId);
    void shownChanged(bool shown);
    void closeRequested();
    void lotInfoCloseRequested();

private:
    qint64 m_pubId = -1;
    qint64 m_lotId = -1;
    int m_lotSort = 0;
    QString m_mainMapFile;
    QStringList m_progressLines;
    bool m_countdownActive = false;
    QString m_countdownCaption;
    QDateTime m_countdownTarget;
    bool m_shown = false;
    bool m_selfSelectionShown = false;
    QString m_capturePath;
    std::function<void(bool)> m_captureDone;
};
