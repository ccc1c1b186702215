#pragma once

// The drawing of the demo pictures, shared by the files of DemoPictures: the page, the variation dice,
// the common strokes, and one painter per kind.

#include "demo/DemoPictures.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>

#include <random>

namespace DemoPaint {

constexpr double W = DemoPictures::kWidth;
constexpr double H = DemoPictures::kHeight;

// Small deterministic variation: the same seed always draws the same picture.
class Dice
{
public:
    explicit Dice(int seed) : m_gen(std::uint32_t(seed) * 2654435761u + 12345u) {}
    double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_gen); }
    int whole(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_gen); }

private:
    std::mt19937 m_gen;
};

QFont chineseFont(double pixelSize, bool bold = false);
void verticalGradient(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom);
// A soft studio backdrop with a floor line and a spot of light behind the object.
void studio(QPainter& p, const QColor& wall, const QColor& floor);
void groundShadow(QPainter& p, double cx, double y, double halfWidth);
void redSeal(QPainter& p, const QRectF& r, const QString& text);

using Spec = DemoPictures::Spec;
// DemoPictures.cpp
void drawVase(QPainter& p, const Spec& s, Dice& dice);
void drawJade(QPainter& p, const Spec& s, Dice& dice);
// DemoPicturesArt.cpp
void drawLandscape(QPainter& p, const Spec& s, Dice& dice);
void drawCalligraphy(QPainter& p, const Spec& s, Dice& dice);
void drawOil(QPainter& p, const Spec& s, Dice& dice);
// DemoPicturesPlaces.cpp
void drawCar(QPainter& p, const Spec& s, Dice& dice);
void drawLand(QPainter& p, const Spec& s, Dice& dice);
void drawBuilding(QPainter& p, const Spec& s, Dice& dice);
void drawShop(QPainter& p, const Spec& s, Dice& dice);

} // namespace DemoPaint
