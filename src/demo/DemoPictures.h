#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Lot pictures of the demo house, drawn rather than shipped: porcelain, ink paintings, calligraphy,
// jade, oil paintings, vehicles, land plots, buildings and shop fronts. Each kind has a few variants
// chosen by `seed`; the same kind, style, seed and text always give the same picture.
namespace DemoPictures {

constexpr int kWidth = 1024; // the size the picture dialog asks houses to prepare
constexpr int kHeight = 768;

struct Spec
{
    QString kind;        // one of kinds()
    QString style;       // kind-specific variant (the glaze of a vase), may be empty
    int seed = 0;        // variant within the kind and style
    QString text;        // plate number, plot code, characters of a calligraphy…
    bool detail = false; // a close-up ("局部") of the same picture
};

QStringList kinds();
// A null image for an unknown kind.
QImage draw(const Spec& spec);

} // namespace DemoPictures
