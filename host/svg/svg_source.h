#pragma once
// The file a document was read from, kept beside it: the writer puts back what the document
// does not model and rewrites only what the person changed.

#include "host/document/document.h"
#include "host/svg/svg_page.h"
#include "host/svg/xml_tree.h"

#include <2geom/affine.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace gw::svg {

// One element that became art.
struct SourceLink {
    const XmlElement* element = nullptr;
    uint64_t parentKey = 0; // the art that the element's parent became
    Geom::Affine ctm;       // the element's user space (its own transform applied) to artwork
    // A container's link covers its own content (and its result group's); any other's, all it
    // holds.
    bool container = false;
};

struct SvgSource : doc::DocumentSource {
    XmlDocument xml;
    Page page;
    doc::DocumentResources resources;                      // as read
    std::unordered_map<uint64_t, SourceLink> links;        // by art key
    std::unordered_map<uint64_t, std::string> layerTitles; // as read, by the layer group's key
    // Layers made for top-level art outside any layer group: their title as made, by key.
    std::unordered_map<uint64_t, std::string> looseLayers;

    // What the linked art held when it was read, if it has changed since; null for art that
    // is still as read.
    const std::vector<doc::ArtContent>* asRead(uint64_t key) const;

    void beforeContentChange(const doc::Art& art) const override;
    void beforeChildrenChange(const doc::Art& parent) const override;

  private:
    void keepAsRead(const doc::Art& art, const SourceLink& link) const;
    // Kept only once art changes: most art of a large drawing never does.
    mutable std::unordered_map<uint64_t, std::vector<doc::ArtContent>> asRead_;
};

// What a link compares: the art's own content, plus what it holds when it is no container.
std::vector<doc::ArtContent> linkedContents(const doc::Art& art, bool container);

// The one translation (artwork points) that takes the art as read to the art as it is now, when
// nothing else changed but the art's own name, id, hidden and locked states; nullopt else.
std::optional<Geom::Point> movedBy(const std::vector<doc::ArtContent>& was,
                                   const std::vector<doc::ArtContent>& now);

// A group an editor marked as a layer. Once any top-level group is marked, only marked groups
// are layers; else every top-level group is one.
bool isMarkedLayer(const XmlElement& e);
bool marksLayers(const XmlElement& root);

// Our own document-wide settings in the root's <metadata>, if the drawing has them.
const XmlElement* ownSettings(const XmlElement& root);

} // namespace gw::svg
