#pragma once

#include <QImage>
#include <QPointer>
#include <QRandomGenerator>
#include <QStringList>
#include <QWidget>

class ProjectionLink;
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;
class SelfSelectGrid;

// "竞买人主动选号窗口": the bidder picks his own paddle on the projector, from a grid of the
// announcement's free paddles or by a random draw; the registration editor asks for it through
// DisplayWork.Txt and gets the number back through HPSelected.txt. Borderless 1024 × 768 on the
// second screen; it stays open between registrations on its idle screen and frees itself on close.
class TfrmAutoSelectHP : public QWidget
{
    Q_OBJECT
public:
    // Marks the self-selection screen open on `link` until it closes; it closes with the link.
    explicit TfrmAutoSelectHP(ProjectionLink* link, QWidget* parent = nullptr);
    ~TfrmAutoSelectHP() override;

    // Makes the random draw repeatable (tests).
    void setRandomSeed(quint32 seed) { m_random.seed(seed); }

    bool idle() const { return m_idle; }
    qint64 pubId() const { return m_pubId; }
    int paddleCount() const { return int(m_paddles.size()); }
    bool drawing() const;

    // Every 200 ms: a request of the registration editor in DisplayWork.Txt.
    void TimerWorkTimer();
    // Every 250 ms while drawing: the next random paddle.
    void TimerRandomTimer();
    void cmdSelfClick();
    void cmdRandomClick();
    void cmdStopClick();
    void cmdOKClick();

    SelfSelectGrid* GridHP;
    QScrollArea* ScrollGrid;
    QLabel* LabelTitle;
    QLabel* LabelSubTitle;
    QLabel* LabelHint;
    QLabel* LabelNumber;
    QPushButton* cmdSelf;
    QPushButton* cmdRandom;
    QPushButton* cmdStop;
    QPushButton* cmdOK;
    QTimer* TimerWork;
    QTimer* TimerRandom;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showIdle();
    void showPaddles(qint64 pubId);
    void showCurrentHint();
    void stopDraw();
    void setButtonsVisible(bool visible);

    QPointer<ProjectionLink> m_link;
    QImage m_background;
    QRandomGenerator m_random;
    QStringList m_paddles;
    qint64 m_pubId = -1;
    bool m_idle = true;
};
