#pragma once
// Lines of session scripts that many tests write: the module's settings, the tool, a view whose
// pixels are page points, two-click measurements.

#include <string>
#include <string_view>

namespace gw::test {

inline constexpr char kGaugewrenTool[] = "tool \"Gaugewren Tool\"\n";
// A 400 x 400 pixel view at zoom 1, the page's top-left corner at the view's: view pixel (h, v)
// is page point (h, v), y down.
inline constexpr char kPageView[] = "view 400 400 zoom 1 origin 0 0\n";

// A module setting stored before `start` reads it: type is bool, int or real.
std::string ModulePref(std::string_view key, std::string_view type, std::string_view value);
std::string ModulePref(std::string_view key, int value);

// The pointer to (h, v) and a click there.
std::string ClickAt(int h, int v);
// A two-click measurement from (h1, v1) to (h2, v2).
std::string Measure(int h1, int v1, int h2, int v2);

} // namespace gw::test
