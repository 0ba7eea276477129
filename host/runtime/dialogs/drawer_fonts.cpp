/*
 * Turns font codes and packed drawer colours into Qt fonts and colours.
 */
#include "host/runtime/dialogs/drawer_fonts.h"

namespace gw::dialogs {
namespace {

constexpr int kLargerPixelSize = 12;
constexpr int kSmallerPixelSize = 10;

} // namespace

QFont drawerFont(int fontCode) {
    QFont font(QStringLiteral("DejaVu Sans"));
    // Any code but the two palette ones gets the larger size, so an unknown code gives regular 12
    // pixel text.
    const bool smaller = fontCode == kPaletteFont || fontCode == kBoldPaletteFont;
    font.setPixelSize(smaller ? kSmallerPixelSize : kLargerPixelSize);
    font.setBold(fontCode == kBoldDialogFont || fontCode == kBoldPaletteFont);
    return font;
}

QColor drawerColor(DrawerColor color) {
    if (color == kDrawerBlack) return QColor(0, 0, 0);
    if (color == kDrawerWhite) return QColor(255, 255, 255);
    // 0xFF800000 gives red 255, green 128, blue 0.
    return QColor(int(color >> 24 & 0xFF), int(color >> 16 & 0xFF), int(color >> 8 & 0xFF));
}

} // namespace gw::dialogs
