// The advert loop's transition frames at the page size, 1024 × 768.
//
// Every effect runs its whole transition (35 frames) several times between two composed advert
// pages; each frame is timed as the slide show draws it (TransitionRenderer::render into the frame
// buffer). In the same run the same frames are timed as a plain QPainter::drawImage of one page into
// the same buffer, the least any frame costs. Prints each effect's median and worst frame, then p50 /
// p99 / max over all effects next to the plain drawImage. Goal: p99 within one 60 Hz frame (16.7 ms).
// Usage: bench_advert [repetitions per effect, default 3]

#include "projection/AdvertLoop.h"
#include "projection/Transitions.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

// Two pictures of the kind a house shows: a wide poster and a tall photograph, so both pages carry
// black borders and a scaled picture like the real ones.
QImage poster()
{
    QImage image(1600, 900, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 1600, 900);
    g.setColorAt(0, QColor(140, 20, 30));
    g.setColorAt(1, QColor(30, 10, 60));
    p.fillRect(image.rect(), g);
    p.setPen(QColor(250, 215, 120));
    for (int i = 0; i < 40; ++i)
        p.drawLine(i * 40, 0, 1600 - i * 40, 900);
    return image;
}

QImage photograph()
{
    QImage image(900, 1200, QImage::Format_RGB32);
    QPainter p(&image);
    QRadialGradient g(450, 600, 700);
    g.setColorAt(0, QColor(120, 170, 200));
    g.setColorAt(1, QColor(20, 60, 110));
    p.fillRect(image.rect(), g);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int reps = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    const QImage from = AdvertLoop::composePage(poster());
    const QImage to = AdvertLoop::composePage(photograph());
    TransitionRenderer renderer;
    QImage frame(from.size(), QImage::Format_RGB32);
    const int frames = TransitionRenderer::frameCount();

    std::vector<double> all;
    std::vector<double> plain;
    QElapsedTimer clock;
    std::printf("transition frames at %dx%d, %d frames x %d runs per effect (ms)\n", from.width(), from.height(),
                frames, reps);
    std::printf("%-4s %-32s %8s %8s\n", "no.", "effect", "median", "max");
    for (int e = 0; e < TransitionRenderer::effectCount(); ++e) {
        std::vector<double> times;
        for (int r = 0; r < reps; ++r) {
            for (int i = 0; i < frames; ++i) {
                clock.start();
                renderer.render(frame, from, to, e, TransitionRenderer::frameProgress(i));
                times.push_back(double(clock.nsecsElapsed()) / 1e6);

                clock.start();
                {
                    QPainter p(&frame);
                    p.drawImage(0, 0, (i % 2) ? to : from);
                }
                plain.push_back(double(clock.nsecsElapsed()) / 1e6);
            }
        }
        std::printf("%-4d %-32s %8.3f %8.3f\n", e, qPrintable(TransitionRenderer::effectName(e)),
                    percentile(times, 0.5), percentile(times, 1.0));
        all.insert(all.end(), times.begin(), times.end());
    }

    std::printf("\nover all %zu frames of %d effects:\n", all.size(), TransitionRenderer::effectCount());
    std::printf("  transition frame   p50 %7.3f ms  p99 %7.3f ms  max %7.3f ms\n", percentile(all, 0.5),
                percentile(all, 0.99), percentile(all, 1.0));
    std::printf("  plain drawImage    p50 %7.3f ms  p99 %7.3f ms  max %7.3f ms\n", percentile(plain, 0.5),
                percentile(plain, 0.99), percentile(plain, 1.0));
    std::printf("  goal: transition p99 <= 16.7 ms (one 60 Hz frame); frames follow every %d ms\n",
                TransitionRenderer::kFrameMs);
    return 0;
}
