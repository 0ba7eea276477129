#pragma once
// The tool's four monochrome cursors, written as the packer's text source.

#include <string>

namespace gw::draw {

enum class CursorSign { None, Distance, Angle, AngleAndDistance };

// 16000 is the plain cross-hair (hot spot 15, 15); the others are a small cross (hot spot
// 3, 3) with the sign of what a finished measure copies to the host's preferences below it.
std::string cursorSource(CursorSign sign);

} // namespace gw::draw
