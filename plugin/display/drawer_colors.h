// The colours the on-screen display draws with: red, green and blue in the three high bytes,
// 0xFF in the low one; kDrawerWhite is the drawer's own white.
#pragma once

#include "hostapi/types.h"

constexpr DrawerColor kRedColor = 0xFF0000FF;
constexpr DrawerColor kPinkColor = 0xFFC0C0FF;
constexpr DrawerColor kBlackColor = 0x000000FF;
constexpr DrawerColor kLightGreyColor = 0xC0C0C0FF;
constexpr DrawerColor kBlueColor = 0x0000FFFF;
