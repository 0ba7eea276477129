/*
 * Document's resource setters and its small text engine. A resource change copies the whole set,
 * edits the copy and hands it to changeResources(), so one undo record holds the complete former
 * set and listeners hear of it once. Setters return early when nothing would change, which avoids
 * an empty undo record. Text edits go to the frame instead, and font size and leading are worked
 * out on request from the frame, its character style and the normal style.
 */
#include "host/document/document_internal.h"

#include <algorithm>

namespace gw::doc {

using E = DocumentEdit;

void Document::setResources(const DocumentResources& resources) {
    if (resources == resources_) return;
    DocumentResources next = resources;
    // The normal character style is always there and always first.
    auto normal = std::find_if(next.charStyles.begin(), next.charStyles.end(),
                               [](const CharStyle& s) { return s.name == kNormalCharStyleName; });
    // A set that lacks the normal style inherits the present one with its features, which the same
    // rule keeps at the front.
    if (normal == next.charStyles.end())
        next.charStyles.insert(next.charStyles.begin(), resources_.charStyles.front());
    else
        std::rotate(next.charStyles.begin(), normal, normal + 1);
    E::changeResources(*this, next);
}

// The pointer leads into resources_, so don't hold it across a resource change.
const NamedGraphicStyle* Document::graphicStyle(std::string_view name) const {
    for (auto& style : resources_.graphicStyles)
        if (style.name == name) return &style;
    return nullptr;
}

bool Document::addGraphicStyle(const NamedGraphicStyle& style) {
    // Refusing a taken name matters because lookup stops at the first match and would not reach a
    // second style.
    if (style.name.empty() || graphicStyle(style.name)) return false;
    auto next = resources_;
    next.graphicStyles.push_back(style);
    E::changeResources(*this, next);
    return true;
}

bool Document::applyGraphicStyle(Art* art, std::string_view name) {
    const NamedGraphicStyle* style = graphicStyle(name);
    if (!style || !contains(art)) return false;
    // Only the paint is passed on, not the style's name.
    setStyle(art, style->style);
    return true;
}

// newArt() gives this style to new paths, compound paths and text frames; existing art is left as
// it is.
void Document::setCurrentPathStyle(const PathStyle& style) {
    if (style == resources_.currentPathStyle) return;
    auto next = resources_;
    next.currentPathStyle = style;
    E::changeResources(*this, next);
}

void Document::setRulerUnits(RulerUnits units) {
    if (units == resources_.rulerUnits) return;
    auto next = resources_;
    next.rulerUnits = units;
    E::changeResources(*this, next);
}

// ---- text engine ----------------------------------------------------------------------------

const CharStyle* Document::charStyle(std::string_view name) const {
    for (auto& style : resources_.charStyles)
        if (style.name == name) return &style;
    return nullptr;
}

TextStatus Document::createCharStyle(std::string_view name) {
    if (name.empty()) return TextStatus::EmptyName;
    if (charStyle(name)) return TextStatus::StyleExists;
    auto next = resources_;
    // Appending keeps the normal style first. The new style has no features set, so sizes fall
    // through to the normal style until setCharFeatures() is called.
    next.charStyles.push_back({std::string(name), {}});
    E::changeResources(*this, next);
    return TextStatus::Ok;
}

TextStatus Document::setCharFeatures(std::string_view name, const CharFeatures& features) {
    const CharStyle* style = charStyle(name);
    if (!style) return TextStatus::NoSuchStyle;
    if (style->features == features) return TextStatus::Ok;
    auto next = resources_;
    // The style found lies in resources_, so its position there is used to reach the same entry in
    // the copy.
    next.charStyles[static_cast<std::size_t>(style - resources_.charStyles.data())].features =
        features;
    E::changeResources(*this, next);
    return TextStatus::Ok;
}

TextRange Document::textRange(Art* frame) const {
    if (!contains(frame) || frame->type() != ArtType::TextFrame) return {};
    return {frame, 0, frame->text().contents.size()};
}

namespace {

// Latin-1 codes equal the first 256 Unicode code points, so two bytes are enough for the upper
// half: 0xE9 becomes 0xC3 0xA9.
std::string latin1ToUtf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

TextStatus Document::insertUtf8(TextRange& range, std::string_view utf8) {
    if (!contains(range.frame) || range.frame->type() != ArtType::TextFrame)
        return TextStatus::NotText;
    const std::string& contents = range.frame->text().contents;
    // Together the two tests also keep start within the text.
    if (range.start > range.end || range.end > contents.size()) return TextStatus::BadRange;
    std::string next = contents;
    next.insert(range.end, utf8);
    setTextContents(range.frame, next);
    // Text goes in at the end of the range, which then grows to cover it, so repeated calls append
    // in order. Three bytes added to [0, 5) give [0, 8).
    range.end += utf8.size();
    return TextStatus::Ok;
}

// The range grows by the converted length, so a single 0xE9 moves its end by two bytes.
TextStatus Document::insertLatin1(TextRange& range, std::string_view latin1) {
    return insertUtf8(range, latin1ToUtf8(latin1));
}

// A frame holds one style name, so the range is only checked and the style takes effect on the
// whole frame.
TextStatus Document::applyCharStyle(const TextRange& range, std::string_view name) {
    if (!contains(range.frame) || range.frame->type() != ArtType::TextFrame)
        return TextStatus::NotText;
    if (range.start > range.end || range.end > range.frame->text().contents.size())
        return TextStatus::BadRange;
    if (!charStyle(name)) return TextStatus::NoSuchStyle;
    if (range.frame->text().charStyle != name)
        E::modify(*this, range.frame, [&](ArtContent& c) { c.text.edit().charStyle = name; });
    return TextStatus::Ok;
}

// The first size found wins: the frame's own, its character style's, the normal style's, then 12
// points. Null or art that is not text starts at the normal style.
float Document::fontSize(const Art* frame) const {
    if (!frame || frame->type() != ArtType::TextFrame)
        return normalCharStyle().features.fontSize.value_or(kNormalFontSize);
    if (frame->text().fontSize) return *frame->text().fontSize;
    const CharStyle* style = charStyle(frame->text().charStyle);
    if (style && style->features.fontSize) return *style->features.fontSize;
    return normalCharStyle().features.fontSize.value_or(kNormalFontSize);
}

float Document::leading(const Art* frame) const {
    const CharStyle* style = frame ? charStyle(frame->text().charStyle) : nullptr;
    if (style && style->features.leading) return *style->features.leading;
    if (style && style->features.fontSize) return *style->features.fontSize * 1.2f;
    // The frame's own size override without a leading of its own: keep the usual 120 %.
    if (frame && frame->text().fontSize) return *frame->text().fontSize * 1.2f;
    // With no size or leading set anywhere, this gives 12 * 1.2 = 14.4 points.
    return normalCharStyle().features.leading.value_or(fontSize(frame) * 1.2f);
}

} // namespace gw::doc
