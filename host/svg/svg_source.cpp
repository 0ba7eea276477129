#include "host/svg/svg_source.h"

namespace gw::svg {

namespace {

// Selection belongs to the session, not to the drawing: it never makes art "changed".
doc::ArtContent comparable(const doc::ArtContent& content) {
    doc::ArtContent out = content;
    out.attributes &= ~doc::attr::Selected;
    out.path.selection.clear();
    return out;
}

void collect(const doc::Art& art, std::vector<doc::ArtContent>& out) {
    out.push_back(comparable(art.content()));
    for (auto& child : art.children())
        collect(*child, out);
    if (const doc::Art* result = art.resultGroup()) collect(*result, out);
    if (const doc::Art* path = art.framePath()) collect(*path, out);
}

} // namespace

std::vector<doc::ArtContent> linkedContents(const doc::Art& art, bool container) {
    std::vector<doc::ArtContent> out;
    if (!container) {
        collect(art, out);
        return out;
    }
    out.push_back(comparable(art.content()));
    if (const doc::Art* result = art.resultGroup()) out.push_back(comparable(result->content()));
    return out;
}

bool isMarkedLayer(const XmlElement& e) {
    const std::string* mode = e.attribute("inkscape:groupmode");
    return e.is("g") && mode && *mode == "layer";
}

bool marksLayers(const XmlElement& root) {
    // Our own wrapping of loose art marks no layer: the file reads as it did before.
    for (auto& child : root.children)
        if (child.element && isMarkedLayer(*child.element) &&
            !child.element->attribute("gw:loose-layer"))
            return true;
    return false;
}

const XmlElement* ownSettings(const XmlElement& root) {
    for (auto& child : root.children)
        if (child.element && child.element->is("metadata"))
            for (auto& inner : child.element->children)
                if (inner.element && inner.element->prefix == "gw" &&
                    inner.element->name == "document")
                    return inner.element.get();
    return nullptr;
}

} // namespace gw::svg
