#pragma once
// The writer's two halves meet here: art the host made or changed is written as new elements
// into a drawing otherwise written back from its file.

#include "host/document/document.h"
#include "host/svg/svg_source.h"

#include <2geom/affine.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

class QXmlStreamWriter;

namespace gw::svg {

class PictureRelink;

class FreshArtWriter {
  public:
    // Ids it makes up avoid `usedIds`, and are added to it.
    FreshArtWriter(const doc::Document& document, QXmlStreamWriter& writer,
                   std::unordered_set<std::string>& usedIds, PictureRelink* relink);
    ~FreshArtWriter();

    // In the user space that `ctm` maps to artwork.
    void writeArt(const doc::Art& art, const Geom::Affine& ctm);
    // `marked` as layers are in the drawing written into (see isMarkedLayer).
    void writeLayer(const doc::Layer& layer, const Geom::Affine& ctm, bool marked);
    // The layer's own element alone, left open for what it holds.
    void startLayer(const doc::Layer& layer, bool marked);
    void writeMetadata(); // our document-wide settings, as a <metadata> element
    // A path's or compound path's data, and the corner flags the reader needs ("" if none).
    std::pair<std::string, std::string> pathText(const doc::Art& art, const Geom::Affine& ctm);
    std::string freshId(const std::string& stem); // "stem1", "stem2", ... one not yet used

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The drawing as its file had it, with what the person changed, added or removed rewritten.
std::string writeOverSource(const doc::Document& document, const SvgSource& source,
                            PictureRelink* relink);

} // namespace gw::svg
