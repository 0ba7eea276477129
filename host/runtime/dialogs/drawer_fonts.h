#pragma once
// The drawer's fonts: two sizes of one face, each regular and bold. Their pixel sizes fit
// the 12 and 14 pixel line pitches that the module lays its labels out with.

#include <QColor>
#include <QFont>

#include "hostapi/types.h"

namespace gw::dialogs {

QFont drawerFont(int fontCode);
// 0 and 1 are the predefined black and white; anything else is 0xRRGGBBxx.
QColor drawerColor(DrawerColor color);

} // namespace gw::dialogs
