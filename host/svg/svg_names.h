#pragma once
// Namespaces the SVG reader and writer know by name.

namespace gw::svg::ns {

inline constexpr const char* kSvg = "http://www.w3.org/2000/svg";
inline constexpr const char* kXlink = "http://www.w3.org/1999/xlink";
inline constexpr const char* kInkscape = "http://www.inkscape.org/namespaces/inkscape";
inline constexpr const char* kSodipodi = "http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd";
inline constexpr const char* kXml = "http://www.w3.org/XML/1998/namespace";
// Our own attributes and metadata: what the model holds that SVG has no word for.
inline constexpr const char* kGaugewren = "urn:gaugewren:svg:1";

} // namespace gw::svg::ns
