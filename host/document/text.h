#pragma once
// The minimal text engine: character styles by name, text ranges of a frame.

#include <cstddef>
#include <optional>
#include <string>

namespace gw::doc {

class Art;

// A feature that is not assigned falls back to the normal character style.
struct CharFeatures {
    std::optional<float> fontSize; // points
    std::optional<float> leading;  // points
    bool operator==(const CharFeatures&) const = default;
};

struct CharStyle {
    std::string name;
    CharFeatures features;
    bool operator==(const CharStyle&) const = default;
};

inline constexpr const char* kNormalCharStyleName = "Normal Character Style";
inline constexpr float kNormalFontSize = 12;
inline constexpr float kNormalLeading = 14.4f;

// Failing text-engine calls return one of these; Ok is zero so it maps to a host error code.
enum class TextStatus : int {
    Ok = 0,
    NotText = 1,     // the art is not a live text frame
    NoSuchStyle = 2, // no character style of that name
    StyleExists = 3, // a character style of that name is already there
    EmptyName = 4,
    BadRange = 5, // range beyond the frame's text
};

// A span of a frame's text in bytes of its UTF-8 contents; [start, end).
struct TextRange {
    Art* frame = nullptr;
    std::size_t start = 0;
    std::size_t end = 0;
};

} // namespace gw::doc
