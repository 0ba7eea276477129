#pragma once
// Session scripts for the display tests and the colours and icons their "draw" records hold.
// Every script opens a 400 x 400 pt drawing in kPageView, so view pixels are the drawing's own
// SVG coordinates.

#include "tests/support/draw_records.h"
#include "tests/support/session_scripts.h"

#include <string>

namespace gw::test {

constexpr long long kRed = 0xFF0000FF;
constexpr long long kPink = 0xFFC0C0FF;
constexpr long long kBlack = 0x000000FF;
constexpr long long kLightGrey = 0xC0C0C0FF;
constexpr long long kBlue = 0x0000FFFF;
constexpr long long kWhite = 1;
constexpr int kRingIcon = 16057;

// Runs: the preferences (lines "pref Gaugewren ..."), start, open `drawing` (an SVG text
// written as drawing.svg), the view, the tool, then body.
SessionRun RunOnDrawing(const std::string& drawing, const std::string& prefs,
                        const std::string& body);

// A drawing of 400 x 400 pt: "level" (50,100)-(250,100), "arch" (50,300) to (250,300) bulging
// up to (150,225), and "wave" with a smooth anchor between two curved segments at (340,250).
std::string ShapesDrawing();

} // namespace gw::test
