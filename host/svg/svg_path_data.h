#pragma once
// SVG path data read into a lib2geom path sink.

#include <2geom/path-sink.h>

#include <string_view>

namespace gw::svg {

// Reads `d` into the sink as lib2geom's own parser does (its grammar, its segments and the
// values it reports, its implicit lines after a moveto, its skipped zero-length arcs), without
// that parser's per-character string building and a curve allocated for every segment: on a
// large drawing it was most of the time spent opening it. False at the first thing that cannot
// be read; every complete segment before it has then reached the sink (lib2geom loses the last
// one, which it holds back until the next command comes), and the sink is not flushed.
bool readSvgPathData(std::string_view d, Geom::PathSink& sink);

} // namespace gw::svg
