// The advert loop's transitions: every effect starts on the old picture and ends on the new one,
// the effects differ from each other, and the random choice reaches all of them.
#include "projection/Transitions.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

namespace {

// Pictures with detail everywhere, so that a moved, scaled or cut picture never equals an unmoved one.
QImage pattern(QSize size, int kind)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            line[x] = kind == 0 ? qRgb(x * 255 / size.width(), y * 255 / size.height(), (x * y) % 97)
                                : qRgb(255 - (x * 3 + y) % 256, 80 + (x ^ y) % 120, 160 + (x + 2 * y) % 90);
        }
    }
    return image;
}

QByteArray digest(const QImage& image)
{
    return QCryptographicHash::hash(QByteArrayView(image.constBits(), image.sizeInBytes()), QCryptographicHash::Sha1);
}

// Where the two images first differ, for the failure message.
QString firstDifference(const QImage& a, const QImage& b)
{
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("first differing pixel at (%1, %2)").arg(x).arg(y);
        }
    }
    return {};
}

} // namespace

class TestTransitions : public QObject
{
    Q_OBJECT
private slots:
    void framesStartOldAndEndNew_data();
    void framesStartOldAndEndNew();
    void effectsAreDistinct();
    void randomChoiceReachesEveryEffect();
};

void TestTransitions::framesStartOldAndEndNew_data()
{
    QTest::addColumn<int>("effect");
    QTest::addColumn<QSize>("size");
    // The page size, and an odd one where strips, cells and halves do not divide evenly.
    for (const QSize size : {QSize(1024, 768), QSize(301, 199)}) {
        for (int e = 0; e < TransitionRenderer::effectCount(); ++e) {
            const QByteArray row = QByteArray::number(e) + ' ' + TransitionRenderer::effectName(e).toUtf8() + ' ' +
                                   QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
            QTest::newRow(row.constData()) << e << size;
        }
    }
}

void TestTransitions::framesStartOldAndEndNew()
{
    QFETCH(int, effect);
    QFETCH(QSize, size);
    const QImage from = pattern(size, 0);
    const QImage to = pattern(size, 1);
    TransitionRenderer renderer;
    const int last = TransitionRenderer::frameCount() - 1;
    QImage frame;

    renderer.render(frame, from, to, effect, TransitionRenderer::frameProgress(0));
    QVERIFY2(frame == from, qPrintable(firstDifference(frame, from)));

    renderer.render(frame, from, to, effect, TransitionRenderer::frameProgress(last / 2));
    QVERIFY(frame != from);
    QVERIFY(frame != to);

    renderer.render(frame, from, to, effect, TransitionRenderer::frameProgress(last));
    QVERIFY2(frame == to, qPrintable(firstDifference(frame, to)));
}

void TestTransitions::effectsAreDistinct()
{
    QCOMPARE(TransitionRenderer::effectCount(), 100);
    const QImage from = pattern(QSize(320, 240), 0);
    const QImage to = pattern(QSize(320, 240), 1);
    TransitionRenderer renderer;
    QHash<QByteArray, int> seen;
    QSet<QString> names;
    QImage frame;
    for (int e = 0; e < TransitionRenderer::effectCount(); ++e) {
        // A third of the way: symmetric pairs (open and close, in and out) differ there as well.
        renderer.render(frame, from, to, e, 0.33);
        const QByteArray key = digest(frame);
        QVERIFY2(!seen.contains(key), qPrintable(TransitionRenderer::effectName(e) + QStringLiteral(" looks like ") +
                                                 TransitionRenderer::effectName(seen.value(key))));
        seen.insert(key, e);
        names << TransitionRenderer::effectName(e);
    }
    QCOMPARE(names.size(), TransitionRenderer::effectCount());
}

void TestTransitions::randomChoiceReachesEveryEffect()
{
    QRandomGenerator a(20240315);
    QRandomGenerator b(20240315);
    QSet<int> chosen;
    for (int i = 0; i < 3000; ++i) {
        const int e = pickTransition(a);
        QVERIFY(e >= 0 && e < TransitionRenderer::effectCount());
        QCOMPARE(pickTransition(b), e); // a seed repeats the sequence
        chosen << e;
    }
    QCOMPARE(chosen.size(), TransitionRenderer::effectCount());
}

QTEST_MAIN(TestTransitions)
#include "tst_transitions.moc"
