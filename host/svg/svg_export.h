#pragma once
// Writing documents as SVG that browsers and other editors open; reading the result back gives
// the same document (selection states are not written: they belong to the session).

#include "host/document/document.h"
#include "host/svg/svg_error.h"

#include <filesystem>
#include <optional>
#include <string>

namespace gw::svg {

class PictureRelink;

// With `relink`, picture hrefs are written as it has them.
std::string exportSvg(const doc::Document& document, PictureRelink* relink = nullptr);
// Written atomically: an existing file is replaced only by a complete drawing. Saved into
// another folder than its pictures were read from, they are relinked or embedded so they still
// show; `picturesEmbedded` then tells whether any were embedded.
std::optional<SvgError> exportSvgFile(const doc::Document& document, const std::string& path,
                                      bool* picturesEmbedded = nullptr);

} // namespace gw::svg
