#pragma once

#include "projection/Transitions.h"

#include <QImage>
#include <QRandomGenerator>
#include <QStringList>
#include <QWidget>

class QTimer;

enum class AdvertTarget
{
    BigScreen,  // the projector, the second screen
    ThisScreen, // the clerk's screen
};

// "广告动画循环播放": the pictures of a folder one after another, each arriving with a transition
// chosen at random. Borderless 1024 × 768, black; a click anywhere closes it. Frees itself on close.
class TfrmShowGGFlash : public QWidget
{
    Q_OBJECT
public:
    TfrmShowGGFlash(AdvertTarget target, int intervalSeconds, const QString& folder, const QStringList& pictures,
                    QWidget* parent = nullptr);

    // Makes the choice of effects repeatable (tests).
    void setRandomSeed(quint32 seed);

    AdvertTarget target() const { return m_target; }
    int position() const { return m_position; }
    QString currentFile() const; // the picture at the position
    int currentEffect() const { return m_effect; }
    bool transitionRunning() const;
    // What the window shows now: the current transition frame, or the page at rest.
    QImage shownImage() const;

    // The loop: the next picture, with a transition.
    void Timer1Timer();
    // One transition frame.
    void TimerFrameTimer();

    QTimer* Timer1;
    QTimer* TimerFrame;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void placeWindow();
    void finishTransition();

    AdvertTarget m_target;
    int m_intervalMs;
    QString m_folder;
    QStringList m_pictures;
    int m_position = 0;
    bool m_started = false;

    QRandomGenerator m_random;
    TransitionRenderer m_renderer;
    QImage m_page;  // the page at rest
    QImage m_next;  // the page the running transition arrives at
    QImage m_frame; // the transition frame on screen
    int m_effect = -1;
    int m_frameIndex = -1; // -1 while no transition runs
};
