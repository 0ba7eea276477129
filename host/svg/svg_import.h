#pragma once
// Reading SVG drawings into documents. Never reads another file or address the drawing names
// and refuses DTD entity declarations; a drawing with an error yields no document at all.

#include "host/document/document.h"
#include "host/svg/svg_error.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace gw::svg {

struct ImportResult {
    std::unique_ptr<doc::Document> document; // null exactly when error is set
    std::optional<SvgError> error;
    explicit operator bool() const { return document != nullptr; }
};

ImportResult importSvgFile(const std::string& path);
// `fileName` only names the source in error messages.
ImportResult importSvg(std::string_view bytes, std::string_view fileName = "<memory>");

} // namespace gw::svg
