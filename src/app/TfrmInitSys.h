#pragma once

#include <QDialog>
#include <QImage>

class QTimer;

struct SplashTiming
{
    int closeMs = 2000; // Timer1
    int fadeMs = 15;    // tmrShowBitmap
};

// The start-up splash ("企业形象展示终端"): a borderless picture that fades in over the desktop and
// closes itself. The house may replace the picture with Img/Spash.BMP; the window keeps the size
// of the built-in one.
class TfrmInitSys : public QDialog
{
    Q_OBJECT
public:
    using Timing = SplashTiming;

    explicit TfrmInitSys(QWidget* parent = nullptr, Timing timing = {});

    // The picture built into the program, painted on first use.
    static const QImage& builtInPicture();

    const QImage& picture() const { return m_imgSrc; }
    int fadeCounter() const { return m_counter; }
    // The window's opacity after `counter` fade ticks, each blending the picture at alpha
    // (tick & 0xFF) over the previous result.
    static qreal opacityFor(int counter);

    // One fade step (tmrShowBitmap).
    void tmrShowBitmapTimer();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Timer1Timer();

    QImage m_imgSrc;
    int m_counter = 0;
    QTimer* Timer1;
    QTimer* tmrShowBitmap;
};
