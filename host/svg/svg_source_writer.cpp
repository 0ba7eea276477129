// Saving a drawing that came from a file: the file's own tree is written back node for node,
// and only art the person changed, added or removed is rewritten, in its place.

#include "host/svg/svg_fresh_writer.h"
#include "host/svg/svg_image.h"
#include "host/svg/svg_names.h"
#include "host/svg/svg_page.h"
#include "host/svg/svg_paint.h"
#include "host/svg/svg_style.h"
#include "host/svg/svg_values.h"

#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace gw::svg {

namespace {

using doc::Art;

QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What a changed shape no longer needs: its outline is written as path data.
constexpr std::string_view kGeometryAttributes[] = {"x",  "y",  "width", "height", "rx",
                                                    "ry", "cx", "cy",    "r",      "x1",
                                                    "y1", "x2", "y2",    "points", "d"};

// An element's attributes as they will be written, changed in place where the art changed.
class Attributes {
  public:
    // The attribute list is copied and can be edited freely, but the scope is held by reference:
    // it must outlive this object, and namespaces pushed later are seen by later lookups.
    Attributes(const XmlElement& e, const std::vector<std::pair<std::string, std::string>>& scope)
        : list_(e.writtenAttributes), scope_(scope) {}

    // The attribute named `local` in namespace `uri` ("" none) by its written name, if any.
    std::string* find(std::string_view uri, std::string_view local) {
        for (auto& [name, value] : list_)
            if (matches(name, uri, local)) return &value;
        // One already added is set again, never written twice.
        for (Added& a : added_)
            if (a.uri == uri && a.local == local) return &a.value;
        return nullptr;
    }
    void set(std::string_view uri, std::string_view local, const std::string& value) {
        if (std::string* v = find(uri, local))
            *v = value;
        else
            added_.push_back({std::string(uri), std::string(local), value});
    }
    void remove(std::string_view uri, std::string_view local) {
        std::erase_if(list_, [&](auto& a) { return matches(a.first, uri, local); });
        std::erase_if(added_, [&](auto& a) { return a.uri == uri && a.local == local; });
    }

    // The style attribute's declarations without `property`, plus `addition` when not empty.
    void restyle(std::string_view property, const std::string& addition) {
        // restyle("display", "display:none") on "fill:red; display:inline" keeps fill:red, drops
        // the old display and ends with "fill:red;display:none". The presentation attribute of the
        // same name goes too, so an empty addition leaves no trace of the property in either form.
        std::string kept;
        if (const std::string* style = find("", "style")) {
            std::string_view rest = *style;
            while (!rest.empty()) {
                const auto end = std::min(rest.find(';'), rest.size());
                const std::string_view item = trim(rest.substr(0, end));
                // The last declaration may have no semicolon; end is then the full size, and the
                // clamp keeps remove_prefix from running past the text.
                rest.remove_prefix(std::min(end + 1, rest.size()));
                const auto colon = item.find(':');
                if (item.empty() || trim(item.substr(0, colon)) == property) continue;
                if (!kept.empty()) kept += ';';
                kept += item;
            }
        }
        if (!addition.empty()) {
            if (!kept.empty()) kept += ';';
            kept += addition;
        }
        remove("", property);
        if (kept.empty())
            remove("", "style");
        else
            set("", "style", kept);
    }

    // Must follow the start tag and its namespace declarations and precede any content. The file's
    // attributes go out under their written names, while added ones are passed by namespace so
    // that the writer picks the prefix.
    void write(QXmlStreamWriter& w) const {
        for (auto& [name, value] : list_)
            w.writeAttribute(q(name), q(value));
        for (auto& a : added_)
            if (a.uri.empty())
                w.writeAttribute(q(a.local), q(a.value));
            else
                w.writeAttribute(q(a.uri), q(a.local), q(a.value));
    }

  private:
    bool matches(const std::string& name, std::string_view uri, std::string_view local) const {
        const auto colon = name.find(':');
        // A default namespace does not apply to attributes, so a name without a prefix matches
        // only the empty uri.
        if (colon == std::string::npos) return uri.empty() && name == local;
        if (std::string_view(name).substr(colon + 1) != local) return false;
        const std::string prefix = name.substr(0, colon);
        if (prefix == "xml") return uri == ns::kXml;
        // Searched from the innermost declaration outwards, and the first hit decides: a prefix
        // bound again on an inner element hides the outer binding.
        for (auto it = scope_.rbegin(); it != scope_.rend(); ++it)
            if (it->first == prefix) return it->second == uri;
        return false;
    }

    struct Added {
        std::string uri, local, value;
    };
    std::vector<std::pair<std::string, std::string>> list_;
    std::vector<Added> added_;
    const std::vector<std::pair<std::string, std::string>>& scope_;
};

class SourceWriter {
  public:
    SourceWriter(const doc::Document& document, const SvgSource& source, bool declareOurs,
                 PictureRelink* relink)
        : doc_(document), source_(source), writer_(&out_),
          fresh_(document, writer_, usedIds_, relink), declareOurs_(declareOurs), relink_(relink) {
        document.forEachArt([&](Art* art) {
            live_[art->key()] = art;
            if (!art->svgId().empty()) usedIds_.insert(art->svgId());
            for (std::size_t i = 0; i < art->children().size(); ++i)
                childIndex_[art->children()[i].get()] = i;
        });
        addIds(*source.xml.root);
        for (std::size_t i = 0; i < document.layers().size(); ++i)
            childIndex_[document.layers()[i]->group()] = i;
        marked_ = marksLayers(*source.xml.root);
        if (!(document.documentRect() == source.resources.documentRect))
            pageAttributes_ =
                resizedPageAttributes(*source.xml.root, source.page, document.documentRect());
        resourcesChanged_ = settingsChanged();
    }

    bool wroteOurs() const { return wroteOurs_; }

    std::string run() {
        const XmlDocument& xml = source_.xml;
        // The file's own whitespace comes back as text nodes, so automatic indentation would add
        // to it and change the layout of untouched parts.
        writer_.setAutoFormatting(false);
        writer_.writeStartDocument(xml.version.empty() ? QStringLiteral("1.0") : q(xml.version),
                                   xml.standalone);
        if (!xml.doctype.empty()) {
            writer_.writeCharacters("\n");
            writer_.writeDTD(q(xml.doctype));
        }
        for (const XmlNode& node : xml.prolog)
            writeNode(node, true);
        writer_.writeCharacters("\n");
        writeRoot(*xml.root);
        for (const XmlNode& node : xml.epilog)
            writeNode(node, true);
        writer_.writeEndDocument();
        return out_.toStdString();
    }

  private:
    // Every id of the file, so that an id made up names nothing else; its depth is bounded.
    void addIds(const XmlElement& e) {
        if (const std::string* id = e.attribute("id")) usedIds_.insert(*id);
        for (const XmlNode& node : e.children)
            if (node.element) addIds(*node.element);
    }

    // Without settings of our own the reader puts one artboard on the page the root says, so
    // a page that moved with its one artboard needs no settings written.
    bool settingsChanged() const {
        const doc::DocumentResources& now = doc_.resources();
        doc::DocumentResources kept = source_.resources;
        auto onPage = [&](const doc::ArtRect& page) {
            doc::Artboard board =
                doc::pageArtboard(page.width(), page.height(), source_.page.origin);
            board.bounds = page;
            return std::vector<doc::Artboard>{board};
        };
        if (!pageAttributes_.empty() && !ownSettings(*source_.xml.root) &&
            kept.artboards == onPage(kept.documentRect)) {
            kept.documentRect = now.documentRect;
            kept.artboards = onPage(now.documentRect);
        }
        return !(now == kept);
    }

    // ---- what became of the file's art ---------------------------------------------------------

    const SourceLink* linkOf(const Art* art) const {
        auto it = source_.links.find(art->key());
        return it == source_.links.end() ? nullptr : &it->second;
    }
    // The art an element became, while it still stands under the art its parent became.
    const Art* inPlace(const SourceLink& link, uint64_t key) const {
        // Art moved to another group has a parent whose key no longer equals parentKey, so this
        // returns null: its element is passed over at the old spot and writeIfNew writes it at the
        // new one. Art that was deleted is missing from live_ and gives null too. A layer group
        // has no such parent to compare and counts only when its link has parentKey 0.
        auto it = live_.find(key);
        if (it == live_.end()) return nullptr;
        if (it->second->isLayerGroup()) return link.parentKey == 0 ? it->second : nullptr;
        const Art* parent = it->second->parent();
        return parent && parent->key() == link.parentKey ? it->second : nullptr;
    }
    bool isInPlace(const Art* art) const {
        const SourceLink* link = linkOf(art);
        return link && inPlace(*link, art->key());
    }
    // The user space children of `container` are written in.
    Geom::Affine userSpaceOf(const Art* container) const {
        // A result group has no element of its own; its children stand in the element of the art
        // that owns it, so that art's link gives the space. A container without a link, such as a
        // layer made for loose art, uses the root's user units.
        if (container->parent() && container->parent()->resultGroup() == container)
            container = container->parent();
        if (const SourceLink* link = linkOf(container)) return link->ctm;
        return source_.page.userToArt;
    }

    // ---- writing -----------------------------------------------------------------------------

    void startElement(const XmlElement& e) {
        writer_.writeStartElement(q(e.qualifiedName));
        declareNamespaces(e);
    }
    // Qt writes a namespace name as it is, so one holding markup characters (a file's
    // "&amp;ns_ai;") would make the saved file unreadable; that one goes as an escaped attribute.
    void declareNamespaces(const XmlElement& e) {
        for (auto& [prefix, uri] : e.namespaces) {
            if (uri.find_first_of("&<>\"\t\n\r") != std::string::npos)
                writer_.writeAttribute(
                    prefix.empty() ? QStringLiteral("xmlns") : "xmlns:" + q(prefix), q(uri));
            else if (prefix.empty())
                writer_.writeDefaultNamespace(q(uri));
            else
                writer_.writeNamespace(q(uri), q(prefix));
        }
        scope_.insert(scope_.end(), e.namespaces.begin(), e.namespaces.end());
    }
    void endElement(const XmlElement& e) {
        writer_.writeEndElement();
        scope_.resize(scope_.size() - e.namespaces.size());
    }

    void writeRoot(const XmlElement& root) {
        startElement(root);
        if (declareOurs_) {
            const std::pair<const char*, const char*> ours[] = {{ns::kXlink, "xlink"},
                                                                {ns::kInkscape, "inkscape"},
                                                                {ns::kSodipodi, "sodipodi"},
                                                                {ns::kGaugewren, "gw"}};
            for (const auto& entry : ours) {
                // Plain names: lambdas cannot capture structured bindings in every compiler.
                const char* uri = entry.first;
                const char* prefix = entry.second;
                const bool declared = std::any_of(scope_.begin(), scope_.end(), [&](auto& d) {
                    return d.second == uri || d.first == prefix;
                });
                if (!declared) writer_.writeNamespace(uri, prefix);
            }
        }
        Attributes attributes(root, scope_);
        for (auto& [name, value] : pageAttributes_)
            attributes.set("", name, value);
        attributes.write(writer_);
        if (resourcesChanged_) {
            wroteOurs_ = true;
            fresh_.writeMetadata();
        }
        writeRootChildren(root);
        endElement(root);
    }

    // Top-level art stands in layers; art outside any layer group was read into layers of its
    // own, which have no element: their new art goes after their last element, and a changed
    // title, visibility or lock wraps their art in a layer element of its own.
    void writeRootChildren(const XmlElement& root) {
        const auto& layers = doc_.layers();
        std::unordered_map<const Art*, std::size_t> lastOfRun; // the place of its last element
        for (std::size_t i = 0; i < root.children.size(); ++i)
            if (const Art* art = artAt(root.children[i]); art && !art->isLayerGroup())
                lastOfRun[art->parent()] = i;
        std::size_t nextLayer = 0;
        const Art* run = nullptr; // the element-less layer being written
        std::size_t runNext = 0;  // its next child not yet passed
        bool wrapped = false;     // the run is written inside a layer element of its own
        auto finishRun = [&] {
            if (!run) return;
            for (; runNext < run->children().size(); ++runNext)
                writeIfNew(run->children()[runNext].get(), run);
            if (wrapped) writer_.writeEndElement();
            run = nullptr;
            wrapped = false;
        };
        auto passLayersBefore = [&](const Art* group) {
            while (nextLayer < layers.size() && layers[nextLayer]->group() != group) {
                const Art* skipped = layers[nextLayer]->group();
                if (!linkOf(skipped) && !hasLinkedChildren(skipped)) {
                    wroteOurs_ = true;
                    fresh_.writeLayer(*layers[nextLayer], source_.page.userToArt, marked_);
                }
                ++nextLayer;
            }
        };
        for (std::size_t i = 0; i < root.children.size(); ++i) {
            const XmlNode& node = root.children[i];
            if (!node.element || !linkFor(*node.element)) {
                writeNode(node, false);
                continue;
            }
            const Art* art = artAt(node);
            if (!art) continue; // removed, or moved elsewhere and written there
            const Art* layerGroup = art->isLayerGroup() ? art : art->parent();
            if (layerGroup != run) {
                finishRun();
                passLayersBefore(layerGroup);
                if (nextLayer < layers.size()) ++nextLayer;
                if (!art->isLayerGroup()) {
                    run = layerGroup;
                    runNext = 0;
                    wrapped = wrapLooseLayer(*run);
                }
            }
            const auto [element, shown] = placed(*node.element, art);
            if (run) writeChildrenBefore(run, shown, runNext);
            writeLinked(*element, *shown);
            // A wrapper holds its layer's art alone; else new art goes where the run ends.
            if (run && wrapped && lastOfRun[run] == i) finishRun();
        }
        finishRun();
        passLayersBefore(nullptr);
    }

    // A layer of loose art that was hidden, locked or renamed has no element to say so: its art
    // is written inside a layer element made for it, which reads back as that layer and, marked
    // as ours, leaves the rest of the file read as before.
    bool wrapLooseLayer(const Art& group) {
        const auto made = source_.looseLayers.find(group.key());
        const doc::Layer* layer = group.layer();
        if (made == source_.looseLayers.end() || !layer ||
            (layer->visible() && layer->editable() && layer->title() == made->second &&
             group.svgId().empty()))
            return false;
        wroteOurs_ = true;
        fresh_.startLayer(*layer, true);
        writer_.writeAttribute(ns::kGaugewren, "loose-layer", "1");
        return true;
    }

    // The art a linked element became while it stands where it was read; else null.
    const Art* artAt(const XmlNode& node) const {
        if (!node.element) return nullptr;
        const SourceLink* link = linkFor(*node.element);
        return link ? inPlace(*link, keyFor(*node.element)) : nullptr;
    }

    // The element, and its art, written at the place of `e`, whose art is `art`.
    std::pair<const XmlElement*, const Art*> placed(const XmlElement& e, const Art* art) const {
        auto it = placed_.find(&e);
        return it == placed_.end() ? std::pair{&e, art} : it->second;
    }

    // Art reordered within its parent: each of the file's places for that parent's art takes
    // the element whose art now stands there, so what lies between them stays where it was.
    void planOrder(const XmlElement& e) {
        struct Entry {
            const Art* parent;
            std::size_t index;
            const XmlElement* element;
            const Art* art;
        };
        std::vector<Entry> entries;
        std::vector<std::pair<const Art*, std::size_t>> lastIndex; // by parent; few parents
        bool inOrder = true;
        for (const XmlNode& node : e.children) {
            if (!node.element) continue;
            planOrder(*node.element);
            const Art* art = artAt(node);
            if (!art) continue;
            const Art* parent = art->isLayerGroup() ? nullptr : art->parent();
            auto found = childIndex_.find(art);
            const std::size_t index = found == childIndex_.end() ? 0 : found->second;
            entries.push_back({parent, index, node.element.get(), art});
            auto last = std::find_if(lastIndex.begin(), lastIndex.end(),
                                     [&](auto& entry) { return entry.first == parent; });
            if (last == lastIndex.end())
                lastIndex.emplace_back(parent, index);
            else if (last->second > index)
                inOrder = false;
            else
                last->second = index;
        }
        if (inOrder) return;
        const std::less<const Art*> before;
        std::vector<Entry> places = entries, now = entries;
        std::stable_sort(places.begin(), places.end(), [&](const Entry& a, const Entry& b) {
            return before(a.parent, b.parent);
        });
        std::stable_sort(now.begin(), now.end(), [&](const Entry& a, const Entry& b) {
            return a.parent != b.parent ? before(a.parent, b.parent) : a.index < b.index;
        });
        for (std::size_t i = 0; i < places.size(); ++i)
            if (places[i].element != now[i].element)
                placed_[places[i].element] = {now[i].element, now[i].art};
    }

    bool hasLinkedChildren(const Art* group) const {
        for (auto& child : group->children())
            if (isInPlace(child.get())) return true;
        return false;
    }

    // New art of `parent` that stands before `art`; `next` moves past `art`.
    void writeChildrenBefore(const Art* parent, const Art* art, std::size_t& next) {
        const auto& children = parent->children();
        // The search starts at next, so art that now stands before an already passed sibling is
        // not found. With next at 1 and art at index 3, children 1 and 2 are offered to writeIfNew
        // and next becomes 4.
        std::size_t i = next;
        while (i < children.size() && children[i].get() != art)
            ++i;
        if (i == children.size()) return; // out of order: new art waits for the end
        for (; next < i; ++next)
            writeIfNew(children[next].get(), parent);
        next = i + 1;
    }

    void writeIfNew(const Art* art, const Art* parent) {
        // Art in place is written when its own element is reached; writing it here as well would
        // double it.
        if (isInPlace(art)) return;
        wroteOurs_ = true;
        fresh_.writeArt(*art, userSpaceOf(parent));
    }

    const SourceLink* linkFor(const XmlElement& e) const {
        auto it = keys_.find(&e);
        if (it == keys_.end()) return nullptr;
        return &source_.links.at(it->second);
    }
    // Call only after linkFor has found the element; at() throws for one without a link.
    uint64_t keyFor(const XmlElement& e) const { return keys_.at(&e); }

    // An element that became art: as it was when the art is as it was read.
    void writeLinked(const XmlElement& e, const Art& art) {
        const SourceLink& link = source_.links.at(art.key());
        // Art never changed since it was read has nothing kept as read.
        const std::vector<doc::ArtContent>* was = source_.asRead(art.key());
        if (link.container) {
            const bool changed = retitled(art) || (was && linkedContents(art, true) != *was);
            startElement(e);
            Attributes attributes(e, scope_);
            if (changed) patchCommon(attributes, art, was ? was->front() : art.content());
            attributes.write(writer_);
            const Art* parent = art.resultGroup() ? art.resultGroup() : &art;
            std::size_t next = 0;
            for (const XmlNode& node : e.children) {
                const SourceLink* childLink = node.element ? linkFor(*node.element) : nullptr;
                if (!childLink) {
                    writeNode(node, false);
                    continue;
                }
                if (const Art* child = inPlace(*childLink, keyFor(*node.element))) {
                    const auto [element, shown] = placed(*node.element, child);
                    writeChildrenBefore(parent, shown, next);
                    writeLinked(*element, *shown);
                }
            }
            for (; next < parent->children().size(); ++next)
                writeIfNew(parent->children()[next].get(), parent);
            endElement(e);
            return;
        }
        const auto now = was ? linkedContents(art, false) : std::vector<doc::ArtContent>();
        if (!was || now == *was) {
            writeElement(e);
            return;
        }
        wroteOurs_ = true;
        if (e.is("image")) {
            writePatchedImage(e, art, link, *was);
            return;
        }
        // Art only moved, hidden, locked or renamed keeps its element, and what it refers to
        // in its user space (clip paths, masks, patterns, gradients) moves along.
        if (const auto delta = movedBy(*was, now))
            if (writeMoved(e, art, link, was->front(), *delta)) return;
        if (art.type() == doc::ArtType::Path || art.type() == doc::ArtType::CompoundPath) {
            writePatchedShape(e, art, link, *was, now);
            return;
        }
        // Text and <use> copies changed otherwise are written anew where they stand.
        fresh_.writeArt(art, userSpaceOf(art.parent()));
    }

    // The move as a translation in front of the element's own transform, in its parent's
    // user space; false when that space cannot be told from the element's.
    bool writeMoved(const XmlElement& e, const Art& art, const SourceLink& link,
                    const doc::ArtContent& was, Geom::Point delta) {
        Attributes a(e, scope_);
        patchCommon(a, art, was);
        if (delta != Geom::Point(0, 0)) {
            const std::string* written = e.attribute("transform");
            const auto own = written ? parseTransform(*written) : Geom::Affine(Geom::identity());
            if (!own || own->isSingular()) return false;
            const Geom::Affine parent = own->inverse() * link.ctm; // parent user space to artwork
            if (parent.isSingular()) return false;
            Geom::Point step = delta * parent.withoutTranslation().inverse();
            for (int axis = 0; axis < 2; ++axis) // rounding noise of the inverse
                if (std::abs(step[axis]) < 1e-9 * step.length()) step[axis] = 0;
            if (own->isTranslation()) {
                const Geom::Point at = own->translation() + step;
                a.set("", "transform",
                      "translate(" + formatNumber(static_cast<float>(at[Geom::X])) + " " +
                          formatNumber(static_cast<float>(at[Geom::Y])) + ")");
            } else {
                a.set("", "transform",
                      "translate(" + formatNumber(static_cast<float>(step[Geom::X])) + " " +
                          formatNumber(static_cast<float>(step[Geom::Y])) + ") " + *written);
            }
        }
        writePatched(e, e.qualifiedName, a, true);
        return true;
    }

    // A layer's title lives in the layer, not in its group's content.
    bool retitled(const Art& art) const {
        if (!art.isLayerGroup()) return false;
        const auto title = source_.layerTitles.find(art.key());
        return title == source_.layerTitles.end() || art.layer()->title() != title->second;
    }

    void patchCommon(Attributes& a, const Art& art, const doc::ArtContent& was) {
        if (art.isLayerGroup()) {
            if (retitled(art)) a.set(ns::kInkscape, "label", art.layer()->title());
        } else if (art.name() != was.name) {
            if (art.name().empty())
                a.remove(ns::kInkscape, "label");
            else
                a.set(ns::kInkscape, "label", art.name());
        }
        if (art.svgId() != was.svgId) a.set("", "id", art.svgId());
        const bool hidden = art.has(doc::attr::Hidden);
        if (hidden != ((was.attributes & doc::attr::Hidden) != 0)) {
            a.restyle("visibility", "");
            a.restyle("display", hidden ? "display:none" : "");
        }
        if (art.has(doc::attr::Locked))
            a.set(ns::kSodipodi, "insensitive", "true");
        else
            a.remove(ns::kSodipodi, "insensitive");
    }

    // A changed path, rect, circle and the like stays where it is, with the attributes it had;
    // a changed outline becomes path data in the element's own user space.
    void writePatchedShape(const XmlElement& e, const Art& art, const SourceLink& link,
                           const std::vector<doc::ArtContent>& asRead,
                           const std::vector<doc::ArtContent>& now) {
        const doc::ArtContent& was = asRead.front();
        bool outlineChanged = now.size() != asRead.size();
        for (std::size_t i = 0; !outlineChanged && i < now.size(); ++i)
            outlineChanged = !(now[i].path == asRead[i].path);
        std::string name = e.qualifiedName;
        Attributes a(e, scope_);
        if (outlineChanged) {
            name = name.substr(0, name.size() - e.name.size()) + "path";
            for (std::string_view attribute : kGeometryAttributes)
                a.remove("", attribute);
            const auto [d, corners] = fresh_.pathText(art, link.ctm);
            a.set("", "d", d);
            a.remove(ns::kGaugewren, "corners");
            if (!corners.empty()) a.set(ns::kGaugewren, "corners", corners);
            if (art.type() == doc::ArtType::CompoundPath) a.set(ns::kGaugewren, "compound", "1");
        }
        // A gradient or pattern the art took along is written anew beside it, where the file's
        // still paints what else refers to it.
        const doc::Appearance& paint = art.appearance();
        static const doc::Appearance plain;
        const doc::Appearance& before = was.appearance ? *was.appearance : plain;
        std::string movedFill, movedStroke;
        if (paint.fillGradient && paint.fillGradient != before.fillGradient) {
            movedFill = fresh_.freshId("gw-gradient-");
            writeGradient(writer_, movedFill, *paint.fillGradient, link.ctm);
        }
        if (paint.strokeGradient && paint.strokeGradient != before.strokeGradient) {
            movedStroke = fresh_.freshId("gw-gradient-");
            writeGradient(writer_, movedStroke, *paint.strokeGradient, link.ctm);
        }
        // A pattern likewise, as one that refers to the file's for its content.
        for (auto [taken, asWritten, movedId] :
             {std::tuple(&paint.fillPattern, &before.fillPattern, &movedFill),
              std::tuple(&paint.strokePattern, &before.strokePattern, &movedStroke)})
            if (*taken && *taken != *asWritten) {
                const std::string fresh = fresh_.freshId("gw-pattern-");
                if (writePattern(writer_, fresh, **taken, link.ctm)) *movedId = fresh;
            }
        const bool opacityChanged = paint.fillOpacity != before.fillOpacity ||
                                    paint.strokeOpacity != before.strokeOpacity ||
                                    paint.opacity != before.opacity;
        // A new fill or stroke opacity also writes its colour, so no alpha of the old one stays.
        if (!(art.style() == was.style) || opacityChanged) {
            // Lengths go back to the element's own units. What our style does not say
            // (opacity, filters, ...) stays, and so does a gradient or pattern paint the style left
            // alone.
            doc::PathStyle style = art.style();
            const double scale = link.ctm.descrim() > 0 ? link.ctm.descrim() : 1;
            style.strokeWidth = static_cast<float>(style.strokeWidth / scale);
            for (float& d : style.dash)
                d = static_cast<float>(d / scale);
            style.dashOffset = static_cast<float>(style.dashOffset / scale);
            std::string_view rest;
            const std::string text = styleText(style, false);
            for (rest = text; !rest.empty();) {
                const auto end = std::min(rest.find(';'), rest.size());
                const std::string_view declaration = rest.substr(0, end);
                rest.remove_prefix(std::min(end + 1, rest.size()));
                const std::string_view property = declaration.substr(0, declaration.find(':'));
                if ((property == "fill" || property == "--gw-fill-color") &&
                    (paint.fillGradient || paint.fillPattern))
                    continue;
                if ((property == "stroke" || property == "--gw-stroke-color") &&
                    (paint.strokeGradient || paint.strokePattern))
                    continue;
                a.restyle(property, std::string(declaration));
            }
        }
        if (opacityChanged) {
            // Fill and stroke opacity inherit: said even at 1, so a parent's does not come back.
            a.restyle("fill-opacity", "fill-opacity:" + formatNumber(paint.fillOpacity));
            a.restyle("stroke-opacity", "stroke-opacity:" + formatNumber(paint.strokeOpacity));
            a.restyle("opacity", paint.opacity == 1 ? std::string()
                                                    : "opacity:" + formatNumber(paint.opacity));
        }
        if (!movedFill.empty()) a.restyle("fill", "fill:url(#" + movedFill + ")");
        if (!movedStroke.empty()) a.restyle("stroke", "stroke:url(#" + movedStroke + ")");
        patchCommon(a, art, was);
        writePatched(e, name, a, !outlineChanged);
    }

    // A picture keeps its element: a frame moved, turned or scaled adds that to its transform.
    void writePatchedImage(const XmlElement& e, const Art& art, const SourceLink& link,
                           const std::vector<doc::ArtContent>& asRead) {
        Attributes a(e, scope_);
        const auto& was = asRead.front().path.anchors;
        const auto& now = art.anchors();
        auto frame = [](const std::vector<doc::Anchor>& corners) {
            auto at = [&](int i) { return Geom::Point(corners[i].point.x, corners[i].point.y); };
            const Geom::Point x = at(1) - at(0), y = at(3) - at(0);
            return Geom::Affine(x[Geom::X], x[Geom::Y], y[Geom::X], y[Geom::Y], at(0)[Geom::X],
                                at(0)[Geom::Y]);
        };
        if (was.size() == 4 && now.size() == 4 && was != now) {
            const Geom::Affine before = frame(was), after = frame(now);
            const std::string* written = e.attribute("transform");
            const auto own = written ? parseTransform(*written) : Geom::Affine(Geom::identity());
            if (own && !before.isSingular() && !link.ctm.isSingular()) {
                const Geom::Affine moved = before.inverse() * after;
                const Geom::Affine m = link.ctm * moved * link.ctm.inverse() * *own;
                a.set("", "transform", matrixText(m));
            }
        }
        patchCommon(a, art, asRead.front());
        writePatched(e, e.qualifiedName, a, true);
    }

    void writePatched(const XmlElement& e, const std::string& name, const Attributes& a,
                      bool children) {
        writer_.writeStartElement(q(name));
        declareNamespaces(e);
        Attributes relinked = a;
        relinkPicture(e, relinked);
        relinked.write(writer_);
        for (const XmlNode& node : e.children)
            if (!node.element || children) writeNode(node, false);
        endElement(e);
    }

    // ---- the file's own nodes, as they were ----------------------------------------------------

    void relinkPicture(const XmlElement& e, Attributes& a) const {
        if (!relink_ || !e.is("image")) return;
        for (std::string_view uri : {std::string_view(ns::kXlink), std::string_view()})
            if (std::string* href = a.find(uri, "href")) *href = relink_->href(*href);
    }

    void writeElement(const XmlElement& e) {
        startElement(e);
        Attributes a(e, scope_);
        relinkPicture(e, a);
        a.write(writer_);
        for (const XmlNode& child : e.children) {
            // Our settings are written anew when they changed.
            if (resourcesChanged_ && child.element && child.element->prefix == "gw" &&
                child.element->name == "document")
                continue;
            writeNode(child, false);
        }
        endElement(e);
    }

    void writeNode(const XmlNode& node, bool outsideRoot) {
        switch (node.kind) {
        case XmlNode::Kind::Text:
            writer_.writeCharacters(q(node.text));
            break;
        case XmlNode::Kind::CData:
            writer_.writeCDATA(q(node.text));
            break;
        case XmlNode::Kind::Comment:
            writer_.writeComment(q(node.text));
            if (outsideRoot) writer_.writeCharacters("\n");
            break;
        case XmlNode::Kind::ProcessingInstruction:
            writer_.writeProcessingInstruction(q(node.instructionTarget()),
                                               q(node.instructionData()));
            if (outsideRoot) writer_.writeCharacters("\n");
            break;
        case XmlNode::Kind::EntityReference:
            writer_.writeEntityReference(q(node.text));
            break;
        case XmlNode::Kind::Element:
            if (const SourceLink* link = linkFor(*node.element)) {
                // An element whose art moved elsewhere or was removed: not here.
                if (const Art* art = inPlace(*link, keyFor(*node.element))) {
                    const auto [element, shown] = placed(*node.element, art);
                    writeLinked(*element, *shown);
                }
            } else {
                writeElement(*node.element);
            }
            break;
        }
    }

  public:
    void indexLinks() {
        for (auto& [key, link] : source_.links)
            keys_[link.element] = key;
        planOrder(*source_.xml.root);
    }

  private:
    const doc::Document& doc_;
    const SvgSource& source_;
    QString out_;
    QXmlStreamWriter writer_;
    std::unordered_set<std::string> usedIds_;
    FreshArtWriter fresh_;
    std::unordered_map<uint64_t, const Art*> live_;
    std::unordered_map<const XmlElement*, uint64_t> keys_;
    std::unordered_map<const Art*, std::size_t> childIndex_; // its place among its siblings
    std::unordered_map<const XmlElement*, std::pair<const XmlElement*, const Art*>> placed_;
    std::vector<std::pair<std::string, std::string>> pageAttributes_; // set on the root
    bool marked_ = false;                                    // the drawing marks its layers
    std::vector<std::pair<std::string, std::string>> scope_; // namespaces in scope, innermost last
    bool declareOurs_ = false;
    bool resourcesChanged_ = false;
    bool wroteOurs_ = false;
    PictureRelink* relink_ = nullptr;
};

} // namespace

std::string writeOverSource(const doc::Document& document, const SvgSource& source,
                            PictureRelink* relink) {
    // Our namespaces are declared on the root only when something of ours is written.
    SourceWriter plain(document, source, false, relink);
    plain.indexLinks();
    std::string text = plain.run();
    if (!plain.wroteOurs()) return text;
    SourceWriter declaring(document, source, true, relink);
    declaring.indexLinks();
    return declaring.run();
}

} // namespace gw::svg
