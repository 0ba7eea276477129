#pragma once
// Reading SVG drawings into documents. Never reads another file or address the drawing names
// and expands only entities the file declares itself. An element that cannot be read is left
// out with a warning; a file that is no SVG drawing or no well-formed XML yields no document.

#include "host/document/document.h"
#include "host/svg/svg_error.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw::svg {

// What was read past, or what is kept but not shown.
struct ImportWarning {
    std::string feature; // what it concerns: "path-data", "transform", "reference", "filter", ...
    std::string element; // the element's name
    int line = 0;
    int column = 0;
    std::string message;

    std::string text(const std::string& file) const; // "file:line:column: <element>: message"
};

struct ImportResult {
    std::unique_ptr<doc::Document> document; // null exactly when error is set
    std::optional<SvgError> error;
    std::vector<ImportWarning> warnings;
    explicit operator bool() const { return document != nullptr; }
};

// `origin`: the page corner artwork coordinates count from.
ImportResult importSvgFile(const std::string& path,
                           doc::PageOrigin origin = doc::PageOrigin::BottomLeft);
// `fileName` only names the source in messages. Pictures in files are read from
// `pictureFolder` and below only; with none given, from nowhere.
ImportResult importSvg(std::string_view bytes, std::string_view fileName = "<memory>",
                       doc::PageOrigin origin = doc::PageOrigin::BottomLeft,
                       const std::filesystem::path& pictureFolder = {});

// The features the warnings name, each once, for a status line ("filter, mask").
std::string warnedFeatures(const std::vector<ImportWarning>& warnings);

} // namespace gw::svg
