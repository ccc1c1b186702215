#pragma once

#include <QIcon>

// Line icons of the top-bar buttons, drawn by code so that no picture files ship with them.
namespace TopBarIcons {

enum class Glyph
{
    Catalogue,
    Gavel,
    Chart,
    Register,
    BuyerPay,
    SellerPay,
    Database,
    Gear,
    Grid,
    Help,
    Update
};

QIcon icon(Glyph glyph, const QColor& color = Qt::white);

} // namespace TopBarIcons
