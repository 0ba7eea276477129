#pragma once
// A drawing read into memory as plain elements, so references can point forwards.

#include "host/svg/svg_error.h"

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gw::svg {

struct XmlElement;

// Either text or an element.
struct XmlNode {
    std::string text;
    std::unique_ptr<XmlElement> element;
};

struct XmlElement {
    // Prefix standing for a namespace we know: "" (SVG, or none at all), "xlink", "inkscape",
    // "sodipodi", "xml", "gw"; "?" for any other namespace.
    std::string prefix;
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes; // keys "name" or "prefix:name"
    std::vector<XmlNode> children;
    int line = 0;
    int column = 0;

    bool is(std::string_view elementName) const { return prefix.empty() && name == elementName; }
    const std::string* attribute(std::string_view key) const;
};

// The root element, or where and why the bytes are not well-formed XML (or declare entities).
std::variant<std::unique_ptr<XmlElement>, SvgError> readXml(std::string_view bytes,
                                                            std::string_view fileName);

} // namespace gw::svg
