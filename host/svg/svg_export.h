#pragma once
// Writing documents as SVG that browsers and other editors open; reading the result back gives
// the same document (selection states are not written: they belong to the session).

#include "host/document/document.h"
#include "host/svg/svg_error.h"

#include <optional>
#include <string>

namespace gw::svg {

std::string exportSvg(const doc::Document& document);
// Written atomically: an existing file is replaced only by a complete drawing.
std::optional<SvgError> exportSvgFile(const doc::Document& document, const std::string& path);

} // namespace gw::svg
