// AI Art Style Suite: named graphic styles of the current document, and applying them.

#include "host/runtime/document_suites/conversions.h"
#include "host/runtime/document_suites/document_access.h"
#include "host/runtime/document_suites/document_suites.h"
#include "host/runtime/document_suites/handle_registry.h"
#include "host/runtime/suite_guard.h"

#include <map>
#include <utility>

namespace gw::docsuites {

namespace {

// A named style is looked up by name whenever it is used, so undo and edits show through; an
// unnamed one is the paint it was made from.
struct ArtStyle {
    doc::Document* document = nullptr;
    std::string name; // empty: unnamed
    doc::NamedGraphicStyle paint;
};

HandleRegistry<ArtStyle, ArtStyleHandle>& styles() {
    static HandleRegistry<ArtStyle, ArtStyleHandle> registry;
    return registry;
}

// One handle per named style, so repeated look-ups do not pile up objects.
ArtStyleHandle namedHandle(doc::Document* document, const std::string& name) {
    static std::map<std::pair<doc::Document*, std::string>, ArtStyleHandle> handles;
    auto [it, added] = handles.try_emplace({document, name}, nullptr);
    if (added) it->second = styles().create({document, name, {}});
    return it->second;
}

// The paint a style stands for in the current document; null when it is not there.
const doc::NamedGraphicStyle* paintOf(ArtStyleHandle handle) {
    const ArtStyle* style = styles().find(handle);
    doc::Document* document = currentDocument();
    if (!style || !document) return nullptr;
    if (style->name.empty()) return &style->paint;
    return style->document == document ? document->graphicStyle(style->name) : nullptr;
}

HostErr GetArtStyleByName(ArtStyleHandle* style, UnicodeStringHandle name, int32_t /*searchAll*/) {
    if (!style) return kBadParameterErr;
    *style = nullptr;
    doc::Document* document = currentDocument();
    if (!document) return kNoDocumentErr;
    const auto title = liveString(name);
    if (!title) return kBadParameterErr;
    if (document->graphicStyle(*title)) *style = namedHandle(document, *title);
    return kNoErr;
}

HostErr SetArtStyle(ArtHandle handle, ArtStyleHandle style) {
    doc::Art* art = liveArt(handle);
    if (!art) return refusal();
    const doc::NamedGraphicStyle* paint = paintOf(style);
    if (!paint) return kBadParameterErr;
    currentDocument()->setStyle(art, paint->style);
    return kNoErr;
}

HostErr CreateArtStyleFromPathStyle(const PathStyle* style, int32_t, int32_t,
                                    ArtStyleHandle* artStyle) {
    if (!style || !artStyle) return kBadParameterErr;
    doc::Document* document = currentDocument();
    if (!document) return kNoDocumentErr;
    const float resolution = style->resolution > 0 ? style->resolution : 800;
    *artStyle = styles().create({document, {}, {{}, toModel(*style), resolution}});
    return kNoErr;
}

HostErr AddNamedStyle(ArtStyleHandle style, UnicodeStringHandle name, int32_t uniquify,
                      ArtStyleHandle* namedStyle) {
    if (!namedStyle) return kBadParameterErr;
    *namedStyle = nullptr;
    doc::Document* document = currentDocument();
    if (!document) return kNoDocumentErr;
    const doc::NamedGraphicStyle* paint = paintOf(style);
    const std::string base = liveString(name).value_or("");
    if (!paint || base.empty()) return kBadParameterErr;
    std::string title = base;
    for (int n = 1; document->graphicStyle(title); ++n) {
        if (!uniquify) return kBadParameterErr;
        title = base + " " + std::to_string(n);
    }
    doc::NamedGraphicStyle named = *paint;
    named.name = title;
    if (!document->addGraphicStyle(named)) return kBadParameterErr;
    *namedStyle = namedHandle(document, title);
    return kNoErr;
}

constexpr AIArtStyleSuite kSuite = [] {
    AIArtStyleSuite s{};
    s.GetArtStyleByName = guarded<GetArtStyleByName>;
    s.SetArtStyle = guarded<SetArtStyle>;
    s.CreateArtStyleFromPathStyle = guarded<CreateArtStyleFromPathStyle>;
    s.AddNamedStyle = guarded<AddNamedStyle>;
    return s;
}();

} // namespace

const AIArtStyleSuite& artStyleSuite() {
    return kSuite;
}

} // namespace gw::docsuites
