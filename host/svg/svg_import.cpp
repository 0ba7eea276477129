/*
 * Reads SVG bytes or a file into a Document, with warnings for what is left out or not shown.
 * Importer::run sets the order: page, ids and style rules, the size with its copies, settings,
 * layers, and last the source record for the writer. The tree is walked recursively with a Context
 * holding the transform and inherited style; each element changes its own copy. SkipElement drops
 * one element and the walk goes on; Failure ends the import. Clip paths, masks, patterns and
 * markers are read into documents of their own by the same walk, with doc_ swapped meanwhile.
 */
#include "host/svg/svg_import.h"

#include "host/geometry/path_geometry.h"
#include "host/svg/svg_geometry.h"
#include "host/svg/svg_image.h"
#include "host/svg/svg_page.h"
#include "host/svg/svg_paint.h"
#include "host/svg/svg_source.h"
#include "host/svg/svg_style.h"
#include "host/svg/svg_values.h"
#include "host/svg/xml_tree.h"

#include <2geom/bezier-curve.h>
#include <2geom/exception.h>
#include <2geom/path.h>
#include <2geom/transforms.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace gw::svg {

namespace {

using doc::Art;
using doc::ArtType;
using doc::Placement;

// Thrown by fail(). importElement does not catch it, so it passes through every level up to
// importTree, which returns its error without a document.
struct Failure {
    SvgError error;
};

// An element that cannot be read is left out, with the rest of the file.
struct SkipElement {
    ImportWarning warning;
};

// Handed down by const reference and copied before a change, so what one element sets reaches its
// children but not its siblings. ctm takes the element's user units to artwork coordinates.
struct Context {
    Geom::Affine ctm;
    InheritedStyle style;
    bool copy = false;        // inside what a <use> shows, or a clip path's, mask's, marker's
                              // or pattern's own art: no ids, no links
    bool named = true;        // warnings are given (not in what a <use> shows: the original does)
    bool clipContent = false; // inside a clip path: outlines by their clip rule
};

// A drawing that would expand into more art than this, <use> copies counted, is refused
// before anything is built: a few bytes can otherwise ask for billions of copies.
constexpr double kMaxObjects = 2'000'000;
// Clip paths, masks, markers and patterns whose art uses others, this deep at most: reading and
// painting them nests once a level.
constexpr int kMaxContentDepth = 32;

bool isContainerElement(const XmlElement& e) {
    return e.is("g") || e.is("a") || e.is("switch") || e.is("svg") || e.is("symbol");
}

// The test importReadable makes first. A name with a namespace prefix is not drawn, even if its
// local part is in the list.
bool isDrawable(const XmlElement& e) {
    static const std::unordered_set<std::string> names{
        "g",    "a",        "switch",  "svg",  "path", "rect",     "circle", "ellipse",
        "line", "polyline", "polygon", "text", "use",  "flowRoot", "image"};
    return e.prefix.empty() && names.contains(e.name);
}

// Children that are only referenced, never drawn where they stand.
bool isReferenceOnly(const XmlElement& e) {
    static const std::unordered_set<std::string> names{
        "defs",    "symbol",         "clipPath",       "mask",  "marker",
        "pattern", "linearGradient", "radialGradient", "filter"};
    return e.prefix.empty() && names.contains(e.name);
}

// The fallback stands in for a missing attribute, not for an empty one: an attribute that is
// present but empty gives an empty string.
std::string attributeOr(const XmlElement& e, std::string_view key, std::string fallback = {}) {
    const std::string* v = e.attribute(key);
    return v ? *v : fallback;
}

class Importer {
  public:
    // Keeps a reference to the root, and later the addresses of elements, while run() moves the
    // tree into the source record. The elements must therefore stay where they are when an
    // XmlDocument is moved.
    Importer(const XmlElement& root, std::string_view file, doc::PageOrigin origin,
             std::filesystem::path folder)
        : root_(root), file_(file), origin_(origin), folder_(std::move(folder)) {}

    std::vector<ImportWarning> warnings;

    // To be called once: it moves the links, titles and document out of the importer at the end.
    std::unique_ptr<doc::Document> run(XmlDocument xml) {
        if (!root_.is("svg"))
            fail(root_, "not an SVG drawing: the root element is <" + root_.name + ">");
        std::string error;
        auto page = readPage(root_, error, origin_);
        if (!page) fail(root_, error);
        page_ = *page;
        // Percentages count against the root's user units.
        viewport_ = Geom::Point(page_.width / std::max(page_.userToArt.expansionX(), 1e-12),
                                page_.height / std::max(page_.userToArt.expansionY(), 1e-12));
        // Must come before expandedSize, which follows references through ids_, and before the
        // first computeStyle with sheet_, which is filled from the <style> elements on this walk.
        indexIds(root_, true);
        // Without <use> the drawing is as large as its elements: no need to count them again.
        const double objects = uses_ ? expandedSize(root_) : static_cast<double>(elements_);
        if (objects > kMaxObjects)
            fail(root_, "the drawing expands to more than " +
                            std::to_string(static_cast<long>(kMaxObjects)) +
                            " objects through its <use> elements");
        doc_ = std::make_unique<doc::Document>();
        doc_->setRecordingUndo(false); // what was read is where the history starts
        readResources();
        Context root;
        root.ctm = page_.userToArt;
        // Kept as rootStyle_ as well: the content of clip paths, masks, markers and patterns
        // inherits from the root, not from the element that uses it.
        root.style = computeStyle(root_, InheritedStyle{}, sheet_).inherited;
        rootStyle_ = root.style;
        importLayers(root);
        // back() is valid because importLayers leaves at least one layer.
        doc_->setCurrentLayer(doc_->layers().back().get());
        doc_->setRecordingUndo(true);
        doc_->views().front()->fitRect(doc_->documentRect());
        // Last, since it copies the finished resources and moves the links away; art linked after
        // this would be unknown to the writer.
        doc_->source = keepSource(std::move(xml));
        return std::move(doc_);
    }

  private:
    [[noreturn]] void fail(const XmlElement& e, std::string message) {
        throw Failure{{file_, e.line, e.column, "<" + e.name + ">: " + message}};
    }

    // The ending added here contains the last semicolon of the message. readResources searches for
    // that semicolon to put another ending in its place, so the two must be changed together.
    [[noreturn]] void skip(const XmlElement& e, std::string feature, std::string message) {
        throw SkipElement{{std::move(feature), e.name, e.line, e.column,
                           std::move(message) + "; the element is left out"}};
    }

    void warn(const XmlElement& e, std::string feature, std::string message) {
        warnings.push_back({std::move(feature), e.name, e.line, e.column, std::move(message)});
    }

    // A url() paint: a gradient or pattern is carried whole in the appearance and stands in the
    // path style by the file's fallback colour, else a gradient's mean colour (a pattern's grey),
    // for what reads only the style. A paint that names nothing in the drawing falls back as the
    // file says, else paints nothing.
    void resolveServer(const XmlElement& e, const char* property, const Paint& paint,
                       const GradientPlace& place, bool& painted, doc::Color& colour,
                       std::optional<doc::Gradient>& gradient,
                       std::optional<doc::Pattern>& pattern) {
        // No url() in the paint: the colour and the painted flag that toPathStyle set are right
        // already.
        if (paint.server.empty()) return;
        auto it = ids_.find(paint.server);
        // With a fallback the style already carries that colour, so only a reference without one
        // turns painting off. The warning reads the flag afterwards to say which of the two
        // happened.
        if (it == ids_.end()) {
            if (!paint.fallback) painted = false;
            warn(e, "reference",
                 std::string(property) + " refers to '#" + paint.server +
                     "', which is not in the drawing; " +
                     (painted ? "its fallback colour is shown" : "nothing is painted"));
            return;
        }
        // painted and colour stay as the style has them; the pattern rides beside them in the
        // appearance.
        if (it->second->is("pattern")) {
            pattern = patternOf(*it->second, place);
            return;
        }
        if (!isGradient(*it->second)) return;
        gradient = readGradient(*it->second, ids_, sheet_, place);
        // A gradient that cannot be given paints nothing, or the fallback if the file names one.
        if (!gradient) {
            if (!paint.fallback) painted = false;
            return;
        }
        // Turned on explicitly, so the gradient shows whatever the style had decided; the mean
        // colour is taken just when no fallback colour is there to keep.
        painted = true;
        if (!paint.fallback) colour = meanColor(*gradient);
    }

    // Opacity for every element; paint servers for what has a fill and stroke.
    doc::Appearance appearanceOf(const XmlElement& e, const ElementStyle& style, const Context& ctx,
                                 doc::PathStyle* pathStyle, const Geom::OptRect& box) {
        // With a pathStyle this may also change that style, through resolveServer, so callers must
        // store the style after this call, not before it alone. Groups and other art pass null and
        // get opacity, blend mode and isolation.
        doc::Appearance a;
        a.opacity = static_cast<float>(style.opacity);
        a.blend = style.blend;
        a.isolate = style.isolate;
        if (!pathStyle) return a;
        const InheritedStyle& s = style.inherited;
        // For currentColor the alpha belongs to the color property, not to the paint.
        auto alphaOf = [&](const Paint& p) {
            return p.kind == Paint::Kind::CurrentColor ? s.colorAlpha : p.alpha;
        };
        // The property and the colour's own alpha multiply: fill-opacity 0.5 with a half
        // transparent colour gives 0.25. The element's opacity stays apart in a.opacity, as it
        // applies to fill and stroke together.
        a.fillOpacity = static_cast<float>(s.fillOpacity * alphaOf(s.fill));
        a.strokeOpacity = static_cast<float>(s.strokeOpacity * alphaOf(s.stroke));
        const GradientPlace place{box, ctx.ctm, viewport_};
        resolveServer(e, "fill", s.fill, place, pathStyle->fill, pathStyle->fillColor,
                      a.fillGradient, a.fillPattern);
        resolveServer(e, "stroke", s.stroke, place, pathStyle->stroke, pathStyle->strokeColor,
                      a.strokeGradient, a.strokePattern);
        return a;
    }

    // What the file asks for that the host keeps but does not paint, named once per feature.
    void noteKeptNotShown(const XmlElement& e, const std::string& feature,
                          const std::string& what) {
        // insert().second is true the first time a feature is met in this import, so a thousand
        // filtered elements give one warning.
        if (unpaintedNamed_.insert(feature).second)
            warn(e, feature, what + " is kept in the file but not shown");
    }

    // A null style stands for an element that is not drawn and has no computed style;
    // foreignObject is the one named in that case.
    void noteUnpainted(const XmlElement& e, const ElementStyle* style) {
        if (e.is("foreignObject")) noteKeptNotShown(e, "foreignObject", "foreign content");
        if (!style) return;
        // A property set to "none" counts as not declared.
        auto declared = [&](const char* property) -> const std::string* {
            auto it = style->declared.find(property);
            return it == style->declared.end() || it->second == "none" ? nullptr : &it->second;
        };
        if (declared("filter")) noteKeptNotShown(e, "filter", "a filter effect");
        if (auto blend = declared("mix-blend-mode"); blend && !parseBlendMode(*blend))
            noteKeptNotShown(e, "mix-blend-mode",
                             "a blend mode the host does not know ('" + *blend + "')");
    }

    // ---- what the writer needs of the file ------------------------------------------------

    void link(const Art* art, const XmlElement& e, const Context& inner, const Art* parent,
              bool container) {
        // Keyed by the art's key, so the writer can go from a piece of art back to its element.
        // Art inside copies gets no link, and neither does the content of clip paths and the like.
        if (inner.copy) return; // what a <use> shows belongs to the <use>
        SourceLink& l = links_[art->key()];
        l.element = &e;
        l.parentKey = parent ? parent->key() : 0;
        l.ctm = inner.ctm;
        l.container = container;
        // The order of linking is what lets unlinkSince take back everything after a given count.
        linked_.push_back(art);
    }

    // Elements left out are no art: the writer puts them back as they were.
    void unlinkSince(std::size_t count) {
        // Reads the key of each piece of art, so it has to run before that art is removed from the
        // document; leaveOut and importLayers keep this order.
        for (std::size_t i = count; i < linked_.size(); ++i)
            links_.erase(linked_[i]->key());
        linked_.resize(count);
    }

    // Hands the tree over together with the links that point into it, so both live equally long.
    std::shared_ptr<const SvgSource> keepSource(XmlDocument xml) {
        auto source = std::make_shared<SvgSource>();
        source->links = std::move(links_);
        source->layerTitles = std::move(layerTitles_);
        source->looseLayers = std::move(looseLayers_);
        source->page = page_;
        source->resources = doc_->resources();
        source->xml = std::move(xml);
        return source;
    }

    // Besides ids it collects style rules and counts elements and uses, in one pass over the tree.
    // The first element with an id keeps it; later duplicates are not found by reference.
    void indexIds(const XmlElement& e, bool drawn) {
        ++elements_;
        if (e.is("use")) ++uses_;
        if (const std::string* id = e.attribute("id")) {
            ids_.try_emplace(*id, &e);
            // Records elements with an id that stand where they are drawn. setFramePath asks this
            // to tell a shape drawn on its own from one in <defs>.
            if (drawn) drawnElements_.insert(&e);
        }
        if (e.is("style"))
            for (auto& child : e.children)
                if (child.isText()) addStyleRules(sheet_, child.text);
        // drawn turns false below a reference-only element and stays false for all it contains.
        for (auto& child : e.children)
            if (child.element) indexIds(*child.element, drawn && !isReferenceOnly(*child.element));
    }

    // How many objects the element becomes, copies included; refuses reference cycles.
    double expandedSize(const XmlElement& e, std::size_t depth = 0) {
        // Sizes are remembered for each element, so a shape shown a thousand times is counted
        // through once. A negative entry, meaning still being counted, reads as 0.
        if (auto it = sizes_.find(&e); it != sizes_.end()) {
            return std::max(it->second, 0.0);
        }
        // A chain of <use> elements, each showing the next, nests without nesting in the file.
        if (depth > doc::kMaxArtDepth) fail(e, tooDeep());
        // The mark has to be set before the children are visited, as a <use> among them may lead
        // back here.
        sizes_[&e] = -1; // being counted
        double size = 1;
        for (auto& child : e.children)
            if (child.element) size += expandedSize(*child.element, depth + 1);
        // A <use> costs itself, its group and the target: for a group of three paths that is 1 + 1
        // + 4 = 6. The depth grows by two because the copy stands in the result group of the
        // <use>'s own art.
        if (e.is("use")) {
            const std::string href = hrefOf(e);
            if (href.size() > 1 && href[0] == '#')
                if (auto it = ids_.find(href.substr(1)); it != ids_.end()) {
                    const auto counting = sizes_.find(it->second);
                    // A target still being counted lies on the way down to this <use>, so showing
                    // it would lead back here. importUse leaves such a <use> out.
                    if (it->second == &e || (counting != sizes_.end() && counting->second < 0))
                        cyclicUses_.insert(&e);
                    else
                        size += 1 + expandedSize(*it->second, depth + 2);
                }
        }
        // Capped just above the limit: chains of uses that double at each step would otherwise
        // grow without bound, and one more than the limit is enough for run() to refuse.
        sizes_[&e] = std::min(size, kMaxObjects + 1);
        return sizes_[&e];
    }

    // ---- document-wide settings -----------------------------------------------------------

    doc::PathStyle styleFrom(const std::string& css) {
        // Puts the css on a bare element and computes it with nothing inherited and no style
        // sheet, so the result depends on this text alone. The scale of 1 keeps lengths as
        // written.
        XmlElement holder;
        holder.addAttribute("style", css);
        return toPathStyle(computeStyle(holder, InheritedStyle{}, StyleSheet{}), 1);
    }

    // A missing attribute gives the fallback, an unreadable one or one beyond the document's range
    // throws SkipElement. The range is tested on the double, before the cast to float.
    float number(const XmlElement& e, const char* key, float fallback) {
        const std::string* text = e.attribute(key);
        if (!text) return fallback;
        auto v = parseNumber(*text);
        if (!v || !doc::representable(*v))
            skip(e, "attribute",
                 "attribute '" + std::string(key) + "' is not a number of a drawing: '" + *text +
                     "'");
        return static_cast<float>(*v);
    }

    // A missing attribute is treated as an empty list and so fails the count, which makes the
    // attribute required.
    std::vector<float> numbers(const XmlElement& e, const char* key, std::size_t count) {
        auto list = parseNumberList(attributeOr(e, key));
        if (!list || list->size() != count ||
            !std::all_of(list->begin(), list->end(),
                         [](double v) { return doc::representable(v); }))
            skip(e, "attribute",
                 "attribute '" + std::string(key) + "' needs " + std::to_string(count) +
                     " numbers of a drawing");
        std::vector<float> out;
        for (double v : *list)
            out.push_back(static_cast<float>(v));
        return out;
    }

    // The units the drawing was made in: the editor's own setting, else those of its size.
    std::optional<doc::RulerUnits> fileUnits() const {
        // The page's unit is the start value and the editor's setting replaces it when present. A
        // unit not in the table gives nullopt, and the document keeps its default ruler units.
        std::string unit = page_.unit;
        for (auto& child : root_.children)
            if (child.element && child.element->prefix == "sodipodi" &&
                child.element->name == "namedview")
                if (const std::string* named = child.element->attribute("inkscape:document-units"))
                    unit = *named;
        static const std::pair<const char*, doc::RulerUnits> kUnits[] = {
            {"in", doc::RulerUnits::Inches},      {"cm", doc::RulerUnits::Centimeters},
            {"pt", doc::RulerUnits::Points},      {"pc", doc::RulerUnits::Picas},
            {"mm", doc::RulerUnits::Millimeters}, {"px", doc::RulerUnits::Pixels}};
        for (const auto& [name, units] : kUnits)
            if (unit == name) return units;
        return std::nullopt;
    }

    // Page, artboard and units are in place before our own settings are looked at, so a drawing
    // without them, or with unreadable ones, still has complete resources.
    void readResources() {
        doc::DocumentResources res = doc_->resources();
        const auto w = static_cast<float>(page_.width), h = static_cast<float>(page_.height);
        const doc::Artboard page = doc::pageArtboard(w, h, origin_);
        res.documentRect = pageRect_ = page.bounds;
        res.artboards = {page};
        if (auto units = fileUnits()) res.rulerUnits = *units;
        const XmlElement* meta = ownSettings(root_);
        ownFile_ = meta != nullptr;
        if (meta) try {
                readOwnSettings(*meta, res);
            } catch (const SkipElement& bad) {
                // The drawing is still whole; only our settings fall back to their defaults.
                warnings.push_back(bad.warning);
                // The warning was worded for an element left out; feature and ending are changed
                // to say what really happens. The search relies on the semicolon that skip() adds.
                warnings.back().feature = "settings";
                warnings.back().message.replace(warnings.back().message.rfind(';'),
                                                std::string::npos, "; default settings are used");
            }
        doc_->setResources(res);
    }

    void readOwnSettings(const XmlElement& meta, doc::DocumentResources& out) {
        // Works on a copy and assigns it at the end, so a setting that throws halfway leaves the
        // caller's resources untouched.
        doc::DocumentResources res = out;
        // Stored artboards count from the page's bottom-left corner, whatever the convention.
        const float shiftX = res.documentRect.left, shiftY = res.documentRect.bottom;
        {
            const float units = number(meta, "ruler-units", 3);
            // Negated so that a value which compares false with everything is refused too. The
            // limits keep the cast to the enumeration within 1 to 6; a fraction is cut, so 2.5
            // means 2.
            if (!(units >= 1 && units <= 6)) skip(meta, "settings", "ruler-units must be 1 to 6");
            res.rulerUnits = static_cast<doc::RulerUnits>(static_cast<int>(units));
            std::vector<doc::Artboard> boards;
            for (auto& child : meta.children) {
                if (!child.element || child.element->prefix != "gw") continue;
                const XmlElement& e = *child.element;
                if (e.name == "artboard") {
                    // Four edges, moved by the page's left and bottom: with these at 10 and 20, "0
                    // 0 100 50" becomes 10, 20, 110, 70. The ruler origin is taken as it stands.
                    auto b = numbers(e, "bounds", 4);
                    auto o = numbers(e, "ruler-origin", 2);
                    boards.push_back({attributeOr(e, "name"),
                                      {b[0] + shiftX, b[1] + shiftY, b[2] + shiftX, b[3] + shiftY},
                                      {o[0], o[1]}});
                } else if (e.name == "graphic-style") {
                    res.graphicStyles.push_back({attributeOr(e, "name"),
                                                 styleFrom(attributeOr(e, "style")),
                                                 number(e, "resolution", 800)});
                } else if (e.name == "char-style") {
                    doc::CharStyle style{attributeOr(e, "name"), {}};
                    if (e.attribute("font-size"))
                        style.features.fontSize = number(e, "font-size", 0);
                    if (e.attribute("leading")) style.features.leading = number(e, "leading", 0);
                    // A style whose name the document already has is replaced where it is, so
                    // names stay unique.
                    auto same = std::find_if(res.charStyles.begin(), res.charStyles.end(),
                                             [&](auto& s) { return s.name == style.name; });
                    if (same != res.charStyles.end())
                        *same = style;
                    else
                        res.charStyles.push_back(style);
                } else if (e.name == "current-style") {
                    res.currentPathStyle = styleFrom(attributeOr(e, "style"));
                }
            }
            // Without stored artboards the one made from the page stays.
            if (!boards.empty()) res.artboards = boards;
            // Compared as floats before the cast; outside the list the first artboard is active.
            // With two boards, 1.7 gives 1 and 2 gives 0.
            const float active = number(meta, "active-artboard", 0);
            res.activeArtboard = active >= 0 && active < static_cast<float>(res.artboards.size())
                                     ? static_cast<int>(active)
                                     : 0;
        }
        out = res;
    }

    // ---- layers -----------------------------------------------------------------------------

    std::string nextLayerTitle() const {
        return "Layer " + std::to_string(doc_->layers().size() + 1);
    }

    // Layers come from top-level groups, and art lying loose between them gets layers of its own,
    // so that the stacking order of the file is kept.
    void importLayers(const Context& root) {
        const bool anyLayerMarked = marksLayers(root_);
        doc::Layer* run = nullptr; // collects loose top-level art between layers
        std::vector<doc::Layer*> runs;
        for (auto& child : root_.children) {
            if (!child.element) continue;
            const XmlElement& e = *child.element;
            // If the drawing marks layers, just the marked groups count and other groups are loose
            // art; if it marks none, each top-level group is a layer. Groups that hold plugin art
            // are never layers.
            const bool becomesLayer = e.is("g") && !e.attribute("gw:plugin-art") &&
                                      (anyLayerMarked ? isMarkedLayer(e) : true);
            if (becomesLayer) {
                // Ends the current run: loose art after this group must go into a new layer above
                // it, not into the one below.
                run = nullptr;
                // Both counts are taken before the attempt, so that a failure can be undone
                // exactly.
                const std::size_t layers = doc_->layers().size(), links = linked_.size();
                try {
                    importLayer(e, root);
                } catch (const SkipElement& bad) {
                    warnings.push_back(bad.warning);
                    unlinkSince(links);
                    // The exception may come before the layer was inserted, for example from an
                    // unreadable transform; then there is nothing to remove.
                    if (doc_->layers().size() > layers)
                        doc_->removeLayer(doc_->layers().back().get());
                }
            } else if (isDrawable(e)) {
                if (!run) {
                    run = doc_->insertLayer(nullptr, Placement::AboveAll, nextLayerTitle());
                    runs.push_back(run);
                    // Tells the writer that this layer has no element in the file, and under which
                    // title it was made.
                    looseLayers_[run->group()->key()] = run->title();
                }
                // importElement deals with SkipElement itself, so one bad loose element does not
                // disturb the run.
                importElement(e, run->group(), root);
            }
        }
        // A layer with no element of its own and nothing read into it would be saved as a new
        // layer beside the elements left out, one more at every reopening.
        for (doc::Layer* layer : runs)
            if (layer->group()->children().empty()) {
                // The key is read from the layer's group, so the entry goes before the layer does.
                looseLayers_.erase(layer->group()->key());
                doc_->removeLayer(layer);
            }
        // A document needs a layer, if only an empty one; run() makes the last one current.
        if (doc_->layers().empty()) doc_->insertLayer(nullptr, Placement::AboveAll, "Layer 1");
    }

    // The transform and numbers are read before the layer is inserted, the children after its
    // appearance is set, and the effects last, because clip and mask units may need the bounds of
    // what the children became.
    void importLayer(const XmlElement& e, const Context& root) {
        const ElementStyle style = computeStyle(e, root.style, sheet_);
        // An empty label does not fall back to the id, since attributeOr falls back just for a
        // missing attribute; an empty result gets a numbered title.
        std::string title = attributeOr(e, "inkscape:label", attributeOr(e, "id"));
        if (title.empty()) title = nextLayerTitle();
        Context inner = root;
        // The left factor applies first in lib2geom: the element's own transform, then what
        // surrounds it. All transform products here are written in this order.
        inner.ctm = transformOf(e) * root.ctm;
        inner.style = style.inherited;
        noteUnpainted(e, &style);
        doc::Layer* layer = doc_->insertLayer(nullptr, Placement::AboveAll, title);
        doc_->setAppearance(layer->group(), appearanceOf(e, style, inner, nullptr, {}));
        link(layer->group(), e, inner, nullptr, true);
        layerTitles_[layer->group()->key()] = title;
        doc_->setSvgId(layer->group(), attributeOr(e, "id"));
        doc_->setLayerEditable(layer, !isLocked(e));
        doc_->setLayerVisible(layer, !(style.displayNone || style.visibilityHiddenHere));
        importChildren(e, layer->group(), inner);
        applyEffects(layer->group(), e, style, inner);
    }

    // ---- elements ---------------------------------------------------------------------------

    static bool isLocked(const XmlElement& e) {
        const std::string v = attributeOr(e, "sodipodi:insensitive");
        return v == "true" || v == "1";
    }

    // No attribute means identity; an unreadable one leaves the element out, as drawing it in the
    // wrong place would be worse than a warning.
    Geom::Affine transformOf(const XmlElement& e) {
        const std::string* text = e.attribute("transform");
        if (!text) return Geom::identity();
        auto m = parseTransform(*text);
        if (!m) skip(e, "transform", "transform cannot be read: '" + *text + "'");
        return *m;
    }

    static std::string tooDeep() {
        return "elements and the <use> copies they show nest more than " +
               std::to_string(doc::kMaxArtDepth) + " levels deep";
    }

    // Placed on top of its siblings, so document order becomes stacking order. createArt gives
    // null when the nesting is too deep, and that ends the whole import.
    Art* create(ArtType type, Art* parent, const XmlElement& e) {
        Art* art = doc_->createArt(type, Placement::InsideOnTop, parent);
        if (!art) fail(e, tooDeep());
        return art;
    }

    void applyCommon(Art* art, const XmlElement& e, const ElementStyle& style, const Context& ctx) {
        // Shared by shapes, groups, text, pictures and uses. The appearance set here has no paint
        // servers; callers with a fill and stroke set the full one afterwards, and it must come
        // after this call.
        std::string name = attributeOr(e, "inkscape:label", attributeOr(e, "data-name"));
        if (!name.empty()) doc_->setName(art, name);
        // Copies get no id, or one id would belong to several pieces of art.
        if (!ctx.copy && e.attribute("id")) doc_->setSvgId(art, *e.attribute("id"));
        uint32_t attributes = 0;
        if (style.displayNone || style.visibilityHiddenHere) attributes |= doc::attr::Hidden;
        if (isLocked(e)) attributes |= doc::attr::Locked;
        // The first argument says which flags are being set, so both are written and a flag
        // missing from the second is cleared.
        doc_->setAttributes(art, doc::attr::Hidden | doc::attr::Locked, attributes);
        doc_->setAppearance(art, appearanceOf(e, style, ctx, nullptr, {}));
    }

    void importChildren(const XmlElement& e, Art* parent, const Context& ctx) {
        for (auto& child : e.children)
            if (child.element) importElement(*child.element, parent, ctx);
    }

    // Art made for an element that turns out unreadable is taken out again.
    void importElement(const XmlElement& e, Art* parent, const Context& ctx) {
        // Counts taken before the attempt: whatever was added beyond them belongs to this element
        // and is what leaveOut removes.
        const std::size_t before = parent->children().size(), links = linked_.size();
        try {
            importReadable(e, parent, ctx);
        } catch (const SkipElement& bad) {
            // Inside a <use> the original has given the warning already, so the copy is dropped
            // silently.
            if (ctx.named) warnings.push_back(bad.warning);
            leaveOut(parent, before, links);
        } catch (const Geom::Exception&) {
            // Geometry lib2geom refuses to compute (an arc it cannot place) costs the element only.
            if (ctx.named)
                warnings.push_back({"attribute", e.name, e.line, e.column,
                                    "its outline cannot be computed from its numbers; the "
                                    "element is left out"});
            leaveOut(parent, before, links);
        }
    }

    // Links first, while the art they name still exists; then the art, from the top down to the
    // old count.
    void leaveOut(Art* parent, std::size_t children, std::size_t links) {
        unlinkSince(links);
        while (parent->children().size() > children)
            doc_->removeArt(parent->children().back().get());
    }

    // Works out style and transform, chooses the importer for the kind of element, and puts clip,
    // mask and markers on the result. Anything thrown on the way is handled by importElement.
    void importReadable(const XmlElement& e, Art* parent, const Context& ctx) {
        const std::size_t before = parent->children().size();
        if (!isDrawable(e)) {
            if (ctx.named) noteUnpainted(e, nullptr);
            return;
        }
        const ElementStyle style = computeStyle(e, ctx.style, sheet_);
        if (ctx.named) noteUnpainted(e, &style);
        Context inner = ctx;
        inner.ctm = transformOf(e) * ctx.ctm;
        // Multiplied on the left, so x and y shift the content before the element's own transform
        // applies.
        if (e.is("svg") || e.is("symbol"))
            inner.ctm = Geom::Translate(number(e, "x", 0), number(e, "y", 0)) * inner.ctm;
        inner.style = style.inherited;

        if (isContainerElement(e)) {
            const bool plugin = e.attribute("gw:plugin-art") != nullptr;
            Art* art = create(plugin ? ArtType::PluginArt : ArtType::Group, parent, e);
            link(art, e, inner, parent, true);
            applyCommon(art, e, style, inner);
            if (plugin) doc_->setPluginSource(art, attributeOr(e, "gw:source"));
            // Plugin art keeps what it shows in a result group, so the children go there and not
            // directly into the art.
            importChildren(e, plugin ? art->resultGroup() : art, inner);
        } else if (e.is("text")) {
            importText(e, parent, style, inner);
        } else if (e.is("flowRoot")) {
            importFlowRoot(e, parent, style, inner);
        } else if (e.is("use")) {
            importUse(e, parent, style, inner);
        } else if (e.is("image")) {
            importImage(e, parent, style, inner);
        } else {
            importShape(e, parent, style, inner);
        }
        // An importer may make nothing, such as for a rect without width. When it makes something,
        // that is one piece of art on top of the parent, which is why back() is the right one.
        // Effects wait until now because bounding-box units measure the finished art.
        if (parent->children().size() > before)
            applyEffects(parent->children().back().get(), e, style, inner);
    }

    // `box`: the outline's bounds in the element's own user space, measured only when a
    // gradient may be spread over them. Path data, most of any drawing, goes straight into
    // anchors without lib2geom paths on the way.
    std::vector<SubPath> outlineOf(const XmlElement& e, const Geom::Affine& ctm, bool wantBox,
                                   Geom::OptRect& box) {
        std::string error;
        // The flags are read first: their lengths tell the conversion how many anchors each
        // subpath had when it was saved.
        const auto flags = cornerFlags(e);
        std::optional<std::vector<SubPath>> converted;
        if (e.is("path")) {
            converted = pathDataSubPaths(e, ctm, anchorCounts(flags), error);
            // Reading the data a second time would report the same error again, so that text goes
            // into a string nobody reads.
            std::string same;
            if (wantBox) box = shapeOutline(e, same)->boundsExact();
        } else {
            auto outline = shapeOutline(e, error);
            if (!outline) skip(e, "attribute", error.empty() ? "not a shape" : error);
            if (wantBox) box = outline->boundsExact();
            // Transformed before conversion, so that the anchors come out in artwork coordinates,
            // while box was measured in user units above.
            converted = toSubPaths(*outline * ctm, anchorCounts(flags));
        }
        if (!error.empty()) warn(e, "path-data", error + "; drawn up to the error");
        return withCornerFlags(std::move(converted), flags, e);
    }

    // Our corner flags: one digit per anchor, subpaths separated by spaces. Their counts also
    // tell a closed path whose last anchor lies on its first from one that returns there.
    static std::vector<std::string> cornerFlags(const XmlElement& e) {
        std::vector<std::string> flags;
        const std::string* text = e.attribute("gw:corners");
        if (!text) return flags;
        std::string_view rest = *text;
        // Each round trims the spaces before the next group: "1101 01" gives two groups, for
        // subpaths of four and two anchors, and several spaces in a row give no empty group.
        while (!(rest = trim(rest)).empty()) {
            const auto end = std::min(rest.find(' '), rest.size());
            flags.emplace_back(rest.substr(0, end));
            rest.remove_prefix(end);
        }
        return flags;
    }

    static std::vector<std::size_t> anchorCounts(const std::vector<std::string>& flags) {
        std::vector<std::size_t> counts;
        for (auto& f : flags)
            counts.push_back(f.size());
        return counts;
    }

    std::vector<SubPath> withCornerFlags(std::optional<std::vector<SubPath>> converted,
                                         const std::vector<std::string>& flags,
                                         const XmlElement& e) {
        // Ends the import, unlike an unreadable attribute, which costs just the element.
        if (!converted)
            fail(e, "coordinates are too large to draw (beyond 1e15 points once transformed), or "
                    "not numbers");
        std::vector<SubPath>& subpaths = *converted;
        // Bounded by both lists: digits beyond the anchors are ignored, and anchors without a
        // digit keep the flag the conversion found from their handles.
        for (std::size_t s = 0; s < subpaths.size() && s < flags.size(); ++s)
            for (std::size_t i = 0; i < subpaths[s].anchors.size() && i < flags[s].size(); ++i)
                subpaths[s].anchors[i].corner = flags[s][i] == '1';
        // subpaths is a reference into the optional, so without the move the whole list would be
        // copied.
        return std::move(subpaths);
    }

    // For outlines already in artwork coordinates, such as frames of pictures and text, which do
    // not go through outlineOf.
    std::vector<SubPath> subPathsOf(const Geom::PathVector& outline, const XmlElement& e) {
        const auto flags = cornerFlags(e);
        return withCornerFlags(toSubPaths(outline, anchorCounts(flags)), flags, e);
    }

    void importShape(const XmlElement& e, Art* parent, const ElementStyle& style,
                     const Context& ctx) {
        Geom::OptRect box;
        // A url() paint may be a gradient or pattern spread over the shape's bounds; without one
        // the box is not measured, which saves a second pass over path data.
        const bool painted =
            !style.inherited.fill.server.empty() || !style.inherited.stroke.server.empty();
        std::vector<SubPath> subpaths = outlineOf(e, ctx.ctm, painted, box);
        // Several subpaths need a compound path. The attribute keeps a path compound although it
        // has one subpath, which the data alone cannot show.
        const bool compound = e.is("path") && (subpaths.size() > 1 || e.attribute("gw:compound"));
        // Shapes with nothing to draw (a rect without width) are left out; an empty path stays.
        if (subpaths.empty() && !e.is("path")) return;
        // descrim is the square root of the determinant's size, a mean scale: stretched 2 by 8,
        // lengths in the style grow 4 times.
        doc::PathStyle pathStyle = toPathStyle(style, ctx.ctm.descrim());
        // Before any setStyle, as it may change pathStyle: whether it is filled or stroked, and in
        // what colour.
        const doc::Appearance appearance = appearanceOf(e, style, ctx, &pathStyle, box);
        // In a clip path the shape is an outline to cut with, so clip-rule decides its inside
        // instead of fill-rule.
        if (ctx.clipContent) pathStyle.evenOdd = style.inherited.clipEvenOdd;
        Art* art = create(compound ? ArtType::CompoundPath : ArtType::Path, parent, e);
        link(art, e, ctx, parent, false);
        applyCommon(art, e, style, ctx);
        doc_->setStyle(art, pathStyle);
        // Replaces the appearance applyCommon has just set with the one that carries gradients,
        // patterns and paint opacities.
        doc_->setAppearance(art, appearance);
        // A path without data becomes art without anchors, so that its element keeps its place.
        if (!compound) {
            if (!subpaths.empty())
                doc_->setPath(art, std::move(subpaths[0].anchors), subpaths[0].closed);
            return;
        }
        // Every part carries the same style as the compound around it; the appearance stays on the
        // compound alone.
        for (SubPath& sub : subpaths) {
            Art* child = create(ArtType::Path, art, e);
            doc_->setStyle(child, pathStyle);
            doc_->setPath(child, std::move(sub.anchors), sub.closed);
        }
    }

    // ---- pictures -------------------------------------------------------------------------

    // The frame of the viewport is a path of no paint; the picture rides on it.
    void importImage(const XmlElement& e, Art* parent, const ElementStyle& style,
                     const Context& ctx) {
        // One error string collects problems of all four numbers. It is tested before x and y are
        // dereferenced, since an empty optional from numberAttribute comes with an error.
        std::string error;
        const auto x = numberAttribute(e, "x", 0, error), y = numberAttribute(e, "y", 0, error);
        auto size = [&](const char* key) -> std::optional<double> {
            const std::string* text = e.attribute(key);
            if (!text || trim(*text) == "auto") return std::nullopt; // the picture's own size
            const auto v = numberAttribute(e, key, 0, error);
            if (v && *v < 0) error = "attribute '" + std::string(key) + "' is negative";
            return v;
        };
        const auto width = size("width"), height = size("height");
        if (!error.empty()) skip(e, "attribute", error);
        const std::string href = hrefOf(e);
        // Failures are stored too, as an empty entry, so a picture that cannot be shown is tried
        // and named once for each href.
        auto cached = pictures_.find(href);
        if (cached == pictures_.end()) // a picture used again is read once
            cached = pictures_.emplace(href, loadPicture(e, href, ctx)).first;
        const auto& loaded = cached->second;
        if (std::holds_alternative<std::monostate>(loaded)) return; // named where first read
        doc::Picture picture;
        picture.href = std::make_shared<const std::string>(href);
        double pictureWidth = 0, pictureHeight = 0; // in user units (CSS pixels)
        Geom::Affine drawingToPixels = Geom::identity();
        if (auto* raster = std::get_if<std::shared_ptr<const doc::Raster>>(&loaded)) {
            picture.raster = *raster;
            pictureWidth = (*raster)->width;
            pictureHeight = (*raster)->height;
        } else {
            picture.drawing.content = std::get<std::shared_ptr<const doc::Document>>(loaded);
            const doc::ArtRect page = picture.drawing.content->documentRect();
            // A drawing's page is in points and an SVG user unit is a CSS pixel, 96 to the inch
            // against 72 points: a page 72 wide is 96 pixels.
            pictureWidth = page.width() / 0.75;
            pictureHeight = page.height() / 0.75;
            // Moves the page's top-left corner to the origin and turns the y axis over, since
            // artwork y grows upwards and pixel rows go down.
            drawingToPixels =
                Geom::Translate(-page.left, -page.top) * Geom::Scale(1 / 0.75, -1 / 0.75);
        }
        // A side that is missing or "auto" takes the picture's own size in pixels.
        const double w = width.value_or(pictureWidth), h = height.value_or(pictureHeight);
        if (!(w > 0) || !(h > 0) || !(pictureWidth > 0) || !(pictureHeight > 0))
            return; // shows nothing, as a zero-sized rect
        const PicturePlacement at =
            placePicture(attributeOr(e, "preserveAspectRatio"), w, h, pictureWidth, pictureHeight);
        // Scales pixels to their share of the viewport, moves them there, then applies ctm. For a
        // 100-pixel wide picture in a viewport 200 wide, placed from 0.25 to 0.75, the x scale is
        // 200 × 0.5 / 100 = 1 and the shift is x + 50.
        const Geom::Affine pixelsToArtwork =
            Geom::Affine(w * (at.right - at.left) / pictureWidth, 0, 0,
                         h * (at.bottom - at.top) / pictureHeight, *x + w * at.left,
                         *y + h * at.top) *
            ctx.ctm;
        picture.toArtwork = toMatrix(pixelsToArtwork);
        // One more step for a drawing: its own page coordinates go to pixels first, then the way a
        // raster goes.
        picture.drawing.toArtwork = toMatrix(drawingToPixels * pixelsToArtwork);
        // Takes the unit square onto the viewport; the same matrix gives the frame's corners and
        // the cut edge.
        const Geom::Affine viewport(w, 0, 0, h, *x, *y);
        picture.viewportToArtwork = toMatrix(viewport * ctx.ctm);
        picture.clip = at.clip;
        const auto rendering = style.declared.find("image-rendering");
        picture.smooth = rendering == style.declared.end() ||
                         (rendering->second != "optimizeSpeed" && rendering->second != "pixelated");
        Geom::Path frame(Geom::Point(0, 0) * viewport);
        for (const Geom::Point corner : {Geom::Point(1, 0), Geom::Point(1, 1), Geom::Point(0, 1)})
            frame.appendNew<Geom::LineSegment>(corner * viewport);
        frame.close();
        auto subpaths = subPathsOf(Geom::PathVector(frame) * ctx.ctm, e);
        doc::PathStyle unpainted = toPathStyle(style, ctx.ctm.descrim());
        // The frame keeps the element's other style values but paints nothing itself; what is seen
        // is the picture.
        unpainted.fill = unpainted.stroke = false;
        Art* art = create(ArtType::Path, parent, e);
        link(art, e, ctx, parent, false);
        applyCommon(art, e, style, ctx);
        doc_->setStyle(art, unpainted);
        if (!subpaths.empty())
            doc_->setPath(art, std::move(subpaths[0].anchors), subpaths[0].closed);
        // Starts from the appearance applyCommon set, so the element's opacity and blend mode also
        // hold for the picture.
        doc::Appearance appearance = art->appearance();
        appearance.picture = std::move(picture);
        doc_->setAppearance(art, appearance);
    }

    using LoadedPicture = std::variant<std::monostate, std::shared_ptr<const doc::Raster>,
                                       std::shared_ptr<const doc::Document>>;

    // Nothing (named) when the picture cannot be shown.
    LoadedPicture loadPicture(const XmlElement& e, const std::string& href, const Context& ctx) {
        // The limit passed is what the drawing's pictures have left, so many moderate pictures are
        // held back just as one huge one is.
        auto loaded = loadImage(href, folder_, kMaxDrawingPixels - shownPixels_);
        if (auto* refusal = std::get_if<ImageRefusal>(&loaded)) {
            if (ctx.named) warn(e, "image", refusal->message + "; the image is kept but not shown");
            return {};
        }
        if (auto* raster = std::get_if<std::shared_ptr<const doc::Raster>>(&loaded)) {
            // Counts the pixels as decoded, after scaling down, not those of the file.
            shownPixels_ += std::int64_t((*raster)->width) * (*raster)->height;
            return *raster;
        }
        if (auto drawing = pictureDrawing(e, std::get<SvgPicture>(loaded), ctx)) return drawing;
        return {};
    }

    // An SVG picture is a drawing of its own, read as one that names no file; pictures in it
    // nest two deep at most, and all of them hold as many objects as one drawing may.
    std::shared_ptr<const doc::Document> pictureDrawing(const XmlElement& e, const SvgPicture& svg,
                                                        const Context& ctx) {
        // Static, because each SVG picture is read by a new Importer whose members start afresh;
        // per thread, so that imports running side by side do not count one another.
        static thread_local int nesting = 0;
        auto refuse = [&](const std::string& why) {
            if (ctx.named) warn(e, "image", why + "; the image is kept but not shown");
            return nullptr;
        };
        if (pictureObjects_ > kMaxObjects || shownPixels_ >= kMaxDrawingPixels)
            return refuse("the drawing's pictures already hold more than " +
                          std::to_string(static_cast<long>(kMaxObjects)) + " objects or " +
                          std::to_string(kMaxDrawingPixels / 1'000'000) + " million pixels");
        // A picture of the outer drawing is read at nesting 0 and one inside it at 1; one inside
        // that finds 2 and is refused.
        if (nesting >= 2) return refuse("an SVG picture inside SVG pictures two deep");
        // Takes the level back when the scope ends, by an exception as well.
        struct Nest {
            Nest() { ++nesting; }
            ~Nest() { --nesting; }
        };
        ImportResult drawing;
        {
            const Nest nest;
            // No folder is passed, so file references inside the picture have nothing to be read
            // from; embedded pictures still work.
            drawing = importSvg(svg.text, file_ + " (SVG picture)");
        }
        if (!drawing.document)
            return refuse("the SVG picture cannot be read: " + drawing.error->text());
        if (ctx.named)
            for (const ImportWarning& inner : drawing.warnings)
                warn(e, inner.feature, "in the SVG picture, " + inner.text("line"));
        // The inner importer kept its own totals, which are gone with it, so its objects and
        // raster pixels are added to ours here.
        drawing.document->forEachArt([&](doc::Art* art) {
            ++pictureObjects_;
            if (const auto& inner = art->appearance().picture; inner && inner->raster)
                shownPixels_ += std::int64_t(inner->raster->width) * inner->raster->height;
        });
        return std::shared_ptr<const doc::Document>(std::move(drawing.document));
    }

    // ---- clip paths, masks, markers --------------------------------------------------------

    // The id of a url(#id) value; nullopt for none or anything else.
    static std::optional<std::string> urlId(std::string_view value) {
        // For "url(#a)", of 7 characters, substr(4, 2) gives "#a" and the result is "a". Quotes
        // are taken off when both ends match. "none", other addresses and a bare "#" give nullopt.
        value = trim(value);
        if (!value.starts_with("url(") || !value.ends_with(")")) return std::nullopt;
        std::string_view inner = trim(value.substr(4, value.size() - 5));
        if (inner.size() >= 2 && (inner.front() == '\'' || inner.front() == '"') &&
            inner.back() == inner.front())
            inner = inner.substr(1, inner.size() - 2);
        if (!inner.starts_with("#") || inner.size() < 2) return std::nullopt;
        return std::string(inner.substr(1));
    }

    // The element a url() names, if it is of the kind wanted; else a warning, and nothing.
    const XmlElement* referencedEffect(const XmlElement& user, const std::string& value,
                                       const char* kind, const char* feature, bool named) {
        // A value without an id, an unknown id and an element of another kind all end in the same
        // warning, which quotes the value as written.
        const auto id = urlId(value);
        const auto it = id ? ids_.find(*id) : ids_.end();
        if (it != ids_.end() && it->second->is(kind)) return it->second;
        if (named)
            warn(user, feature,
                 "'" + value + "' names no <" + kind + "> in the drawing; shown without it");
        return nullptr;
    }

    // What the element's own geometry covers in its user space, strokes aside.
    Geom::OptRect userBounds(const Art& art, const Geom::Affine& toUser) const {
        Geom::OptRect box;
        auto add = [&](const Art& path) {
            const auto& anchors = path.anchors();
            const std::size_t n = anchors.size();
            auto at = [&](doc::ArtPoint p) { return Geom::Point(p.x, p.y) * toUser; };
            // A lone anchor has no segment, so its point enters the box by itself.
            if (n == 1) box.unionWith(Geom::Rect(at(anchors[0].point), at(anchors[0].point)));
            // A closed path has one segment more, from the last anchor back to the first: three
            // anchors give three segments closed and two open. The exact curve bounds are used,
            // since handles may reach far beyond the curve.
            for (std::size_t i = 0; n > 1 && i < (path.closed() ? n : n - 1); ++i) {
                const doc::Anchor &a = anchors[i], &b = anchors[(i + 1) % n];
                box.unionWith(
                    Geom::CubicBezier(at(a.point), at(a.out), at(b.in), at(b.point)).boundsExact());
            }
        };
        std::vector<const Art*> pending{&art};
        // An explicit stack in place of recursion. The order of visits does not matter for a union
        // of boxes.
        while (!pending.empty()) {
            const Art* next = pending.back();
            pending.pop_back();
            // Hidden art is passed over together with all it contains, as nothing of it is pushed.
            if (next->has(doc::attr::Hidden)) continue;
            if (next->type() == ArtType::Path) add(*next);
            if (next->resultGroup()) pending.push_back(next->resultGroup());
            if (next->framePath()) pending.push_back(next->framePath());
            for (auto& child : next->children())
                pending.push_back(child.get());
        }
        return box;
    }

    // Content coordinates to the user space: the holder's transform, then for objectBoundingBox
    // units the element's bounds; nullopt when those bounds are empty.
    std::optional<Geom::Affine> unitsToUser(const XmlElement& holder, const char* unitsAttribute,
                                            bool boundingBoxByDefault, const Art& art,
                                            const Context& ctx, bool withTransform) {
        Geom::Affine place = Geom::identity();
        // An unreadable transform costs only itself here: it is named, and the identity stands in,
        // so that the element using the holder still appears.
        if (withTransform) try {
                place = transformOf(holder);
            } catch (const SkipElement& bad) {
                if (ctx.named) warnings.push_back(bad.warning);
            }
        const std::string units = attributeOr(holder, unitsAttribute);
        const bool boundingBox =
            units == "objectBoundingBox" || (units.empty() && boundingBoxByDefault);
        if (!boundingBox) return place;
        // The art is in artwork coordinates; the inverse of ctm brings its bounds back into the
        // user space the units refer to.
        const Geom::OptRect box = userBounds(art, ctx.ctm.inverse());
        if (!box || box->width() <= 0 || box->height() <= 0) return std::nullopt;
        // Takes the unit square onto the box, after the holder's transform: with a box at 10, 20
        // of 100 × 50, the point (0.5, 0.5) lands on (60, 45).
        return place * Geom::Affine(box->width(), 0, 0, box->height(), box->left(), box->top());
    }

    // The holder's children as art of their own, read once. Null inside a reference cycle.
    std::shared_ptr<const doc::Document> contentOf(const XmlElement& holder, bool clip) {
        // Named once each, wherever they are met: inside other content too.
        if (auto it = contents_.find(&holder); it != contents_.end()) {
            // A null entry is the mark set below before reading, so meeting it means the content
            // has led back to its holder.
            if (!it->second && cutContents_.insert(&holder).second)
                warn(holder, "reference", "is used by its own content; that use is left out");
            return it->second;
        }
        // Tested after the lookup, so content that has already been read can be used at any depth.
        if (contentDepth_ >= kMaxContentDepth) {
            if (cutContents_.insert(&holder).second)
                warn(holder, "reference",
                     "lies more than " + std::to_string(kMaxContentDepth) +
                         " clip paths, masks, markers or patterns deep; that use is left out");
            return nullptr;
        }
        ++contentDepth_;
        // Lowers the depth on every way out, exceptions included.
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{contentDepth_};
        // Must stand before the children are read, or a cycle would recurse instead of being
        // found.
        contents_[&holder] = nullptr;
        auto content = std::make_unique<doc::Document>();
        content->setRecordingUndo(false); // never edited
        {
            // While it is in force, every helper that writes to doc_ builds the content instead of
            // the drawing. Its destructor swaps back, after which content holds the filled
            // document, ready for the line after the block.
            struct Swap { // the drawing's document comes back however reading ends
                std::unique_ptr<doc::Document>& a;
                std::unique_ptr<doc::Document>& b;
                ~Swap() { std::swap(a, b); }
            } swap{doc_, content};
            std::swap(doc_, content);
            doc::Layer* layer = doc_->insertLayer(nullptr, Placement::AboveAll, holder.name);
            const ElementStyle style = computeStyle(holder, rootStyle_, sheet_);
            // ctm stays at the identity, so the art is in the holder's own units and each user
            // places it with its own matrix. That is what makes one reading serve many uses.
            Context inner;
            inner.style = style.inherited;
            inner.copy = true;
            inner.clipContent = clip;
            importChildren(holder, layer->group(), inner);
            // A clip path may itself be clipped; that effect goes on the layer's group, around all
            // the children.
            if (clip) applyEffects(layer->group(), holder, style, inner);
        }
        std::shared_ptr<const doc::Document> shared(std::move(content));
        // Replaces the null mark, so later uses share this document.
        contents_[&holder] = shared;
        return shared;
    }

    // The content a pattern's tiles show, read once for every use; the tiles placed for this one.
    doc::Pattern patternOf(const XmlElement& pattern, const GradientPlace& place) {
        const PatternPlace at = readPattern(pattern, ids_, place);
        doc::Pattern out;
        // A pattern for which readPattern finds no content gives a pattern without art.
        if (!at.content) return out;
        out.art.content = contentOf(*at.content, false);
        out.art.toArtwork = toMatrix(at.contentToArtwork);
        out.tileToArtwork = toMatrix(at.tileToArtwork);
        out.id = attributeOr(pattern, "id");
        return out;
    }

    void applyEffects(Art* art, const XmlElement& e, const ElementStyle& style,
                      const Context& ctx) {
        // Takes the appearance already set and adds to it, so opacity and paint stay. The art must
        // have its children or anchors by now, because userBounds measures them.
        doc::Appearance appearance = art->appearance();
        const bool named = ctx.named;
        if (auto v = style.declared.find("clip-path");
            v != style.declared.end() && trim(v->second) != "none")
            if (const XmlElement* clipPath =
                    referencedEffect(e, v->second, "clipPath", "clip-path", named)) {
                doc::Clip clip; // without content nothing shows: empty bounds in their units
                // Clip paths are in user space unless they say otherwise, hence false for the
                // default; their own transform counts, hence true at the end.
                const auto place = unitsToUser(*clipPath, "clipPathUnits", false, *art, ctx, true);
                if (place) {
                    clip.content = contentOf(*clipPath, true);
                    clip.toArtwork = toMatrix(*place * ctx.ctm);
                }
                if (!place || clip.content) appearance.clip = clip; // a cycle: unclipped
            }
        if (auto v = style.declared.find("mask");
            v != style.declared.end() && trim(v->second) != "none")
            if (const XmlElement* mask = referencedEffect(e, v->second, "mask", "mask", named))
                appearance.mask = maskFor(*mask, *art, ctx);
        // Markers go on the four line-like elements; rect, circle and ellipse become paths here
        // too but carry none.
        if (art->type() == ArtType::Path || art->type() == ArtType::CompoundPath)
            if (e.is("path") || e.is("line") || e.is("polyline") || e.is("polygon"))
                appearance.markers = markersFor(e, style, ctx);
        doc_->setAppearance(art, appearance);
    }

    // A region in bounding-box units by default (-10 % and 120 %), content in user space.
    doc::Mask maskFor(const XmlElement& mask, const Art& art, const Context& ctx) {
        doc::Mask out;
        std::string error;
        const bool userRegion = attributeOr(mask, "maskUnits") == "userSpaceOnUse";
        bool regionGiven = true;
        // A percentage becomes a share, 10% giving 0.1, and other values go through
        // numberAttribute with the default for missing or unreadable ones. On the way it notes
        // whether all four were written out.
        auto value = [&](const char* key, double fallback) {
            const std::string* text = mask.attribute(key);
            regionGiven = regionGiven && text;
            auto length = text ? parseLength(*text) : std::nullopt;
            if (length && length->unit == "%") return length->value / 100;
            return numberAttribute(mask, key, fallback, error).value_or(fallback);
        };
        const double x = value("x", -0.1), y = value("y", -0.1), w = value("width", 1.2),
                     h = value("height", 1.2);
        // The region defaults to bounding-box units and the content to user space; a mask's own
        // transform is not used for either.
        const auto regionUnits = unitsToUser(mask, "maskUnits", true, art, ctx, false);
        const auto contentUnits = unitsToUser(mask, "maskContentUnits", false, art, ctx, false);
        // Luminance is the default: an undeclared mask-type is looked up as an empty string, which
        // differs from "alpha".
        out.luminance = computeStyle(mask, rootStyle_, sheet_).declared["mask-type"] != "alpha";
        if (!regionUnits || !contentUnits || !(w > 0) || !(h > 0))
            return out; // nothing shows through an empty mask
        Geom::Affine region = Geom::Affine(w, 0, 0, h, x, y) * *regionUnits * ctx.ctm;
        if (userRegion && !regionGiven) { // a share of the page, around it
            // The default of -10% and 120% is taken of the page. In artwork coordinates y grows
            // upwards, so the height is negative: a page 100 wide from 0, with its top at 200 and
            // bottom at 0, gives x from -10 to 110 and y from 220 down to -20.
            const doc::ArtRect page = pageRect_;
            region = Geom::Affine(page.width() * 1.2, 0, 0, -page.height() * 1.2,
                                  page.left - page.width() * 0.1, page.top + page.height() * 0.1);
        }
        out.regionToArtwork = toMatrix(region);
        out.art.content = contentOf(mask, false);
        out.art.toArtwork = toMatrix(*contentUnits * ctx.ctm);
        return out;
    }

    std::optional<doc::Markers> markersFor(const XmlElement& e, const ElementStyle& style,
                                           const Context& ctx) {
        doc::Markers out;
        const InheritedStyle& s = style.inherited;
        // Pairs each property with its place in the result, so that one loop serves start, middle
        // and end.
        const std::pair<const std::string*, std::shared_ptr<const doc::Marker>*> wanted[] = {
            {&s.markerStart, &out.start}, {&s.markerMid, &out.mid}, {&s.markerEnd, &out.end}};
        for (auto [value, slot] : wanted)
            if (!value->empty())
                if (const XmlElement* marker =
                        referencedEffect(e, *value, "marker", "marker", ctx.named))
                    *slot = markerOf(*marker);
        if (!out.start && !out.mid && !out.end) return std::nullopt;
        Geom::Affine linear = ctx.ctm;
        // Leaves scale, rotation and skew without the shift, which depends on where the element
        // stands and not on how large or slanted a marker is.
        linear.setTranslation(Geom::Point(0, 0));
        out.userLinear = toMatrix(linear);
        return out;
    }

    std::shared_ptr<const doc::Marker> markerOf(const XmlElement& marker) {
        // Kept for each marker element, since the content and sizes do not depend on the path that
        // uses it.
        if (auto it = markers_.find(&marker); it != markers_.end()) return it->second;
        auto out = std::make_shared<doc::Marker>();
        std::string error;
        const double width = numberAttribute(marker, "markerWidth", 3, error).value_or(3);
        const double height = numberAttribute(marker, "markerHeight", 3, error).value_or(3);
        const double refX = numberAttribute(marker, "refX", 0, error).value_or(0);
        const double refY = numberAttribute(marker, "refY", 0, error).value_or(0);
        // A marker without size shows nothing; the null is stored as well, so it is not worked out
        // again.
        if (!(width > 0) || !(height > 0)) return markers_[&marker] = nullptr;
        out->strokeWidthUnits = attributeOr(marker, "markerUnits") != "userSpaceOnUse";
        // Copied into a string at once, because trim returns a view into the temporary that
        // attributeOr gives, which ends with this statement.
        const std::string orient(trim(attributeOr(marker, "orient")));
        if (orient == "auto") {
            out->orient = doc::Marker::Orient::Auto;
        } else if (orient == "auto-start-reverse") {
            out->orient = doc::Marker::Orient::AutoStartReverse;
        } else if (!orient.empty()) {
            auto length = parseLength(orient);
            // Plain numbers and degrees are taken as they are and the other units converted:
            // 100grad × 0.9 and 0.25turn × 360 both give 90.
            double degrees = length ? length->value : 0;
            if (length && length->unit == "rad") degrees *= 180 / M_PI;
            if (length && length->unit == "grad") degrees *= 0.9;
            if (length && length->unit == "turn") degrees *= 360;
            out->angle = degrees;
        }
        // The viewBox maps onto markerWidth × markerHeight; refX/refY are in viewBox units.
        Geom::Affine contentToMarker = Geom::identity();
        double clipRight = width, clipBottom = height, clipLeft = 0, clipTop = 0;
        auto viewBox = parseNumberList(attributeOr(marker, "viewBox"));
        if (viewBox && viewBox->size() == 4 && (*viewBox)[2] > 0 && (*viewBox)[3] > 0) {
            contentToMarker = viewBoxToViewport(attributeOr(marker, "preserveAspectRatio"), width,
                                                height, *viewBox);
        }
        // The reference point goes through the viewBox mapping first and is then moved to the
        // origin. With markerWidth 5, a viewBox of 0 0 10 10 and refX 5, the scale is 0.5 and the
        // point 2.5.
        const Geom::Point ref = Geom::Point(refX, refY) * contentToMarker;
        contentToMarker *= Geom::Translate(-ref);
        // The clip edges move along with the content: in that example they run from -2.5 to 2.5.
        // They are counted in marker units, after the viewBox.
        clipLeft -= ref.x();
        clipRight -= ref.x();
        clipTop -= ref.y();
        clipBottom -= ref.y();
        const std::string overflow = computeStyle(marker, rootStyle_, sheet_).declared["overflow"];
        // Markers are clipped unless overflow says otherwise; an undeclared value reads as empty
        // and so clips.
        if (overflow != "visible" && overflow != "auto") {
            out->clipLeft = clipLeft;
            out->clipTop = clipTop;
            out->clipRight = clipRight;
            out->clipBottom = clipBottom;
        }
        out->art.content = contentOf(marker, false);
        out->art.toArtwork = toMatrix(contentToMarker);
        std::shared_ptr<const doc::Marker> shared = std::move(out);
        markers_[&marker] = shared;
        return shared->art.content ? shared : nullptr;
    }

    // ---- text
    // ------------------------------------------------------------------------------------

    const XmlElement& referenced(const XmlElement& e, const std::string& href) {
        // Resolves "#id" or throws SkipElement in the name of the element that refers, so callers
        // can use the result without a test.
        if (href.empty() || href[0] != '#')
            skip(e, "reference",
                 "refers to '" + href + "': references outside the drawing are not read");
        auto it = ids_.find(href.substr(1));
        if (it == ids_.end())
            skip(e, "reference", "refers to '" + href + "', which is not in the drawing");
        return *it->second;
    }

    static std::string hrefOf(const XmlElement& e) {
        // The plain attribute wins over the older xlink form when an element has both.
        if (const std::string* v = e.attribute("href")) return *v;
        return attributeOr(e, "xlink:href");
    }

    // The first outline of a referenced shape, in the referencing element's user space.
    SubPath framePathFrom(const XmlElement& user, const XmlElement& shape,
                          const Geom::Affine& ctm) {
        // A failure is reported on the text that refers to the shape, not on the shape itself,
        // because the text is what gets left out.
        std::string error;
        auto outline = shapeOutline(shape, error);
        if (!outline)
            skip(user, "reference",
                 "refers to <" + shape.name + ">, which is not a shape" +
                     (error.empty() ? "" : ": " + error));
        // The shape's own transform is applied before that of the element using it.
        auto subpaths = subPathsOf(*outline * (transformOf(shape) * ctm), shape);
        return subpaths.empty() ? SubPath{} : subpaths.front();
    }

    void setFramePath(Art* frame, const XmlElement& shape, SubPath path) {
        Art* framePath = frame->framePath();
        // A shape that is drawn on its own stays drawn once; one kept in <defs> lends the paint
        // it declares.
        if (!drawnElements_.contains(&shape)) {
            InheritedStyle unpainted; // a text's path is not painted unless it says so
            unpainted.fill = Paint{};
            const ElementStyle style = computeStyle(shape, unpainted, sheet_);
            // The scale is 1 here, so widths declared on such a shape are taken as written.
            doc_->setStyle(framePath, toPathStyle(style, 1));
            if (const std::string* name = shape.attribute("inkscape:label"))
                doc_->setName(framePath, *name);
        }
        doc_->setPath(framePath, std::move(path.anchors), path.closed);
    }

    // What text can say beyond one font, size and paint for all of it, and lines: named once
    // on the element that first uses it.
    void noteUnmodelledText(const XmlElement& e, const ElementStyle& style,
                            const InheritedStyle& outer, bool isSpan) {
        static constexpr std::pair<const char*, const char*> kProperties[] = {
            {"letter-spacing", "letter spacing"},
            {"word-spacing", "word spacing"},
            {"text-decoration", "text decoration"},
            {"baseline-shift", "a baseline shift"},
            {"font-variant", "a font variant"}};
        // Values that change nothing are passed over, including a length of zero in whatever unit.
        auto neutral = [](const std::string& value) {
            const auto length = parseLength(value);
            return value == "normal" || value == "none" || value == "baseline" ||
                   value == "inherit" || (length && length->value == 0);
        };
        for (auto [property, what] : kProperties)
            if (auto it = style.declared.find(property);
                it != style.declared.end() && !neutral(it->second))
                noteKeptNotShown(e, property, what);
        if (auto it = style.declared.find("text-anchor");
            it != style.declared.end() && it->second != "start")
            noteKeptNotShown(e, "text-anchor", "text anchored at its middle or end");
        // The outermost call hands in its own style as outer and isSpan as false, so the
        // comparison starts with the first span.
        if (isSpan &&
            (style.inherited.fontSize != outer.fontSize || !(style.inherited.font == outer.font)))
            noteKeptNotShown(e, "tspan", "a span's own font or size");
        auto several = [&](const char* key) {
            auto list = firstNumbers(e, key);
            return list && list->size() > 1;
        };
        // A dy together with an x is not named, as startsLine reads that pair as the start of a
        // new line, which the host can show.
        if (e.attribute("dx") || e.attribute("rotate") || several("x") || several("y") ||
            (isSpan && e.attribute("dy") && !e.attribute("x")))
            noteKeptNotShown(e, "tspan", "a span's or glyph's own position");
        // Goes down with the span's computed style as the outer one, so each span is compared with
        // its direct parent.
        for (auto& child : e.children)
            if (child.element && (child.element->is("tspan") || child.element->is("flowSpan") ||
                                  child.element->is("flowPara") || child.element->is("textPath")))
                noteUnmodelledText(*child.element,
                                   computeStyle(*child.element, style.inherited, sheet_),
                                   style.inherited, true);
    }

    static std::optional<std::vector<double>> firstNumbers(const XmlElement& e, const char* key) {
        const std::string* text = e.attribute(key);
        return text ? parseNumberList(*text) : std::nullopt;
    }

    // Line breaks vanish, tabs turn into spaces and runs of spaces shrink to one, with none at
    // either end: two spaces, "a", a space, a line break, a tab and "b" give "a b". A line break
    // alone leaves no space, so words on either side of it join.
    static void collapseSpaces(std::string& line) {
        std::string out;
        for (char c : line) {
            if (c == '\n' || c == '\r') continue;
            if (c == '\t') c = ' ';
            if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
            out += c;
        }
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        line = out;
    }

    struct TextGathering {
        // The 1 is a count, as an integer cannot become a string: there is one empty line from the
        // start, and lines.back() is valid at once.
        std::vector<std::string> lines{1};
        int lineStarts = 0;
        std::optional<double> baseline; // y of the current line, where known
    };

    static std::optional<double> firstNumber(const XmlElement& e, const char* key) {
        const std::string* text = e.attribute(key);
        auto list = text ? parseNumberList(*text) : std::nullopt;
        return list && !list->empty() ? std::optional<double>(list->front()) : std::nullopt;
    }

    // Line tspans and flow paragraphs start lines; so does a tspan that other editors place
    // at the start of a new baseline (an x and a y that differs, or a dy).
    static bool startsLine(const XmlElement& c, const TextGathering& g) {
        // The editor's own marks for a line settle it without looking at positions.
        if ((c.is("tspan") && attributeOr(c, "sodipodi:role") == "line") || c.is("flowPara") ||
            c.is("flowDiv"))
            return true;
        if (!c.is("tspan") || !c.attribute("x")) return false;
        // With the current baseline at 20, a tspan with an x and y 32 starts a line, while one
        // with y 20 continues it. Without a known baseline, y alone says nothing.
        const auto y = firstNumber(c, "y"), dy = firstNumber(c, "dy");
        return (y && g.baseline && *y != *g.baseline) || (dy && *dy != 0);
    }

    // A line start makes a new line only when something came before it.
    static void gatherText(const XmlElement& e, TextGathering& g) {
        for (auto& child : e.children) {
            if (!child.element) {
                if (child.isText()) g.lines.back() += child.text;
                continue;
            }
            const XmlElement& c = *child.element;
            // A flow region holds the shape, and title and desc are notes; their text is not part
            // of what is shown.
            if (c.is("flowRegion") || c.is("title") || c.is("desc")) continue;
            if (startsLine(c, g)) {
                // The first line start takes over the opening line if it holds nothing but spaces,
                // so the indentation before a first tspan does not turn into an empty line. The
                // clear below drops those spaces.
                if (g.lineStarts > 0 || !trim(g.lines.back()).empty()) g.lines.emplace_back();
                g.lines.back().clear();
                ++g.lineStarts;
            }
            // After the startsLine test, which has to compare with the baseline before this
            // element.
            if (auto y = firstNumber(c, "y")) g.baseline = y;
            gatherText(c, g);
        }
    }

    std::string textContents(const XmlElement& e, bool preserve) {
        TextGathering g;
        g.baseline = firstNumber(e, "y");
        gatherText(e, g);
        std::string out;
        for (std::size_t i = 0; i < g.lines.size(); ++i) {
            std::string& line = g.lines[i];
            if (!preserve) collapseSpaces(line);
            if (!preserve && i == 0)
                while (!line.empty() && line.front() == ' ')
                    line.erase(0, 1);
            // A carriage return separates lines in the document's text. collapseSpaces has run on
            // the single lines before, and it would remove one.
            if (i) out += '\r';
            out += line;
        }
        return out;
    }

    // First number of an x or y list on the text, else on its first tspan.
    double firstCoordinate(const XmlElement& e, const char* key) {
        // When the text has no such attribute, the first tspan alone is asked, even if a later one
        // has it.
        const XmlElement* holder = &e;
        if (!e.attribute(key))
            for (auto& child : e.children)
                if (child.element && child.element->is("tspan")) {
                    holder = child.element.get();
                    break;
                }
        const std::string* text = holder->attribute(key);
        if (!text) return 0;
        auto list = parseNumberList(*text);
        if (!list)
            skip(*holder, "attribute",
                 "attribute '" + std::string(key) + "' is not a list of numbers: '" + *text + "'");
        return list->empty() ? 0 : list->front();
    }

    void finishText(Art* frame, const XmlElement& e, const ElementStyle& style, const Context& ctx,
                    std::string contents, double fontScale, const doc::Matrix& matrix) {
        // Comes first because it sets an appearance without paint, which the full one at the end
        // replaces.
        applyCommon(frame, e, style, ctx);
        doc::PathStyle pathStyle = toPathStyle(style, fontScale);
        doc_->setStyle(frame, pathStyle);
        doc::TextData text = frame->text();
        text.contents = std::move(contents);
        text.orientation = style.inherited.orientation;
        text.matrix = matrix;
        text.font = style.inherited.font;
        // Text we wrote in the host's font says which family that is, for other renderers.
        if (attributeOr(e, "gw:font") == "host") text.font.families = {};
        // A drawing with our settings names its character style and size itself; a style the
        // document lacks is created, so that the name refers to something.
        if (ownFile_) {
            text.charStyle = attributeOr(e, "gw:char-style");
            if (!text.charStyle.empty() && !doc_->charStyle(text.charStyle))
                doc_->createCharStyle(text.charStyle);
            if (e.attribute("gw:font-size")) text.fontSize = number(e, "gw:font-size", 0);
        }
        // Stored before the size is asked for below, since doc_->fontSize answers for the frame
        // with its style in place.
        doc_->setTextData(frame, text);
        // The size of a foreign file is written into the text only where it differs from what the
        // frame already has.
        const auto size = static_cast<float>(style.inherited.fontSize * fontScale);
        if (!ownFile_ && size != doc_->fontSize(frame)) {
            text.fontSize = size;
            doc_->setTextData(frame, text);
        }
        // Text has only estimated bounds: good enough to spread a gradient over.
        Geom::OptRect box;
        // Bounds are in artwork coordinates and the gradient's box in user space, so ctm must be
        // invertible; if it is not, the box stays empty.
        if (auto bounds = doc_->bounds(frame); bounds && !ctx.ctm.isSingular())
            box = Geom::Rect(Geom::Point(bounds->left, bounds->bottom),
                             Geom::Point(bounds->right, bounds->top)) *
                  ctx.ctm.inverse();
        const doc::Appearance appearance = appearanceOf(e, style, ctx, &pathStyle, box);
        // Stored a second time, as appearanceOf may have changed the fill or stroke to suit a
        // gradient or a missing reference.
        doc_->setStyle(frame, pathStyle);
        doc_->setAppearance(frame, appearance);
    }

    void importText(const XmlElement& e, Art* parent, const ElementStyle& style,
                    const Context& ctx) {
        // Three kinds of frame, tested in this order: text on a path, text inside a shape, and
        // text at a point. The first two take an outline from a referenced shape, the last a
        // matrix.
        const XmlElement* textPath = nullptr;
        for (auto& child : e.children)
            if (child.element && child.element->is("textPath")) textPath = child.element.get();
        const bool preserve = style.inherited.preserveSpace;
        // Sizes in a drawing with our settings are taken as written; those of other files are
        // scaled by the mean scale of the transform.
        const double scale = ownFile_ ? 1 : ctx.ctm.descrim();
        if (ctx.named) noteUnmodelledText(e, style, style.inherited, false);
        if (textPath) {
            // Resolved before the frame is created, so a bad reference leaves nothing behind.
            const XmlElement& shape = referenced(*textPath, hrefOf(*textPath));
            Art* frame = createFrame(doc::TextKind::OnPath, parent, e);
            link(frame, e, ctx, parent, false);
            setFramePath(frame, shape, framePathFrom(*textPath, shape, ctx.ctm));
            finishText(frame, e, style, ctx, textContents(e, preserve), scale, {});
            doc::TextData text = frame->text();
            // After setFramePath, because a percentage is measured along the frame's path.
            text.pathOffset = startOffset(*textPath, frame->framePath(), scale);
            doc_->setTextData(frame, text);
        } else if (!style.shapeInside.empty()) {
            const XmlElement& shape = referenced(e, "#" + style.shapeInside);
            Art* frame = createFrame(doc::TextKind::Area, parent, e);
            link(frame, e, ctx, parent, false);
            setFramePath(frame, shape, framePathFrom(e, shape, ctx.ctm));
            finishText(frame, e, style, ctx, textContents(e, preserve), scale, {});
        } else {
            // Filled in by textMatrix, and used for the font size in finishText together with the
            // matrix.
            double fontScale = 1;
            const doc::Matrix matrix = textMatrix(firstCoordinate(e, "x"), firstCoordinate(e, "y"),
                                                  ctx.ctm, !ownFile_, &fontScale);
            // Tested before the frame is made, as both values are stored in single precision.
            if (!matrix.representable() || !doc::representable(fontScale))
                fail(e, "the text's position is too large to draw (beyond 1e15 points once "
                        "transformed), or not a number");
            Art* frame = createFrame(doc::TextKind::Point, parent, e);
            link(frame, e, ctx, parent, false);
            finishText(frame, e, style, ctx, textContents(e, preserve), fontScale, matrix);
        }
    }

    // The counterpart of create() for text: null from the document means too deep a nesting, which
    // ends the import.
    Art* createFrame(doc::TextKind kind, Art* parent, const XmlElement& e) {
        Art* frame = doc_->createTextFrame(kind, Placement::InsideOnTop, parent);
        if (!frame) fail(e, tooDeep());
        return frame;
    }

    float startOffset(const XmlElement& textPath, const Art* path, double scale) {
        const std::string* text = textPath.attribute("startOffset");
        if (!text) return 0;
        auto length = parseLength(*text);
        // A bare number, a percentage or a known unit is accepted; anything else leaves the text
        // out.
        if (!length ||
            !(length->unit.empty() || length->unit == "%" || pixelsPerUnit(length->unit)))
            skip(textPath, "attribute", "startOffset is not a length: '" + *text + "'");
        if (length->unit != "%")
            return static_cast<float>(length->value * *pixelsPerUnit(length->unit) * scale);
        // A share of the path's length, measured as the host measures paths (lib2geom's
        // length leaks its integration workspace on every call).
        return static_cast<float>(geometry::pathLength(*path, 0.01) * length->value / 100);
    }

    void importFlowRoot(const XmlElement& e, Art* parent, const ElementStyle& style,
                        const Context& ctx) {
        // Takes the first shape in the flow region, or the target when that child is a <use>.
        // regionCtm includes the region's own transform.
        const XmlElement* shape = nullptr;
        Geom::Affine regionCtm = ctx.ctm;
        for (auto& child : e.children)
            if (child.element && child.element->is("flowRegion")) {
                regionCtm = transformOf(*child.element) * ctx.ctm;
                for (auto& inner : child.element->children)
                    if (!shape && inner.element) {
                        std::string error;
                        if (shapeOutline(*inner.element, error)) shape = inner.element.get();
                        if (inner.element->is("use"))
                            shape = &referenced(*inner.element, hrefOf(*inner.element));
                    }
            }
        if (!shape) skip(e, "text", "has no flowRegion shape to flow the text into");
        if (ctx.named) noteUnmodelledText(e, style, style.inherited, false);
        Art* frame = createFrame(doc::TextKind::Area, parent, e);
        link(frame, e, ctx, parent, false);
        setFramePath(frame, *shape, framePathFrom(e, *shape, regionCtm));
        finishText(frame, e, style, ctx, textContents(e, style.inherited.preserveSpace),
                   ctx.ctm.descrim(), {});
    }

    // ---- use ---------------------------------------------------------------------------------

    void importUse(const XmlElement& e, Art* parent, const ElementStyle& style,
                   const Context& ctx) {
        const std::string href = hrefOf(e);
        // Tested before anything is created. cyclicUses_ was filled by expandedSize, which run()
        // calls whenever the drawing has a <use>.
        if (cyclicUses_.contains(&e))
            skip(e, "reference",
                 "is part of a reference cycle: it shows an element that contains it");
        const XmlElement& target = referenced(e, href);
        // The <use> becomes plugin art and the copy stands in its result group, so the writer can
        // put back the <use> and not what it shows.
        Art* art = create(ArtType::PluginArt, parent, e);
        link(art, e, ctx, parent, false);
        applyCommon(art, e, style, ctx);
        // referenced() has made sure that the href starts with "#", so dropping one character
        // leaves the id.
        doc_->setPluginSource(art, href.substr(1));
        Context inner = ctx;
        // x and y shift the copy inside the <use>'s own transform, which ctm already contains.
        inner.ctm = Geom::Translate(number(e, "x", 0), number(e, "y", 0)) * ctx.ctm;
        // Both flags pass down to everything shown: no ids, no links, and no warnings the original
        // gives anyway.
        inner.copy = true;
        inner.named = false;
        // A symbol is not drawable by itself, so importElement would pass it over; here it becomes
        // a group whose children are read with its style and transform.
        if (target.is("symbol") || target.is("svg")) {
            const ElementStyle targetStyle = computeStyle(target, inner.style, sheet_);
            Art* group = create(ArtType::Group, art->resultGroup(), target);
            applyCommon(group, target, targetStyle, inner);
            inner.ctm = transformOf(target) * inner.ctm;
            inner.style = targetStyle.inherited;
            importChildren(target, group, inner);
        } else if (isDrawable(target)) {
            // Handles its own errors: a target that cannot be read leaves the <use> empty but in
            // place.
            importElement(target, art->resultGroup(), inner);
        }
    }

    const XmlElement& root_;
    std::string file_;
    doc::PageOrigin origin_;
    std::filesystem::path folder_; // pictures are read from here only; empty: none
    // Set once in run(), before the layers, and the style that referenced content inherits from.
    InheritedStyle rootStyle_;
    // The page in artwork coordinates, set by readResources; maskFor uses it for regions without
    // bounds of their own.
    doc::ArtRect pageRect_;
    // The art of each clip path, mask and marker, read once; null while it is being read.
    std::unordered_map<const XmlElement*, std::shared_ptr<const doc::Document>> contents_;
    // Null for a marker without size.
    std::unordered_map<const XmlElement*, std::shared_ptr<const doc::Marker>> markers_;
    int contentDepth_ = 0; // clip paths, masks, markers and patterns being read, one in another
    std::unordered_map<std::string, LoadedPicture> pictures_; // by reference, as written
    std::int64_t shownPixels_ = 0;                            // in every picture decoded
    double pictureObjects_ = 0;                               // in every SVG picture read
    std::unordered_set<const XmlElement*> cutContents_;       // named for a cycle or their depth
    Page page_;
    // The root's size in its own user units, handed to gradients and patterns for their
    // percentages.
    Geom::Point viewport_;
    // The document being built. contentOf swaps another one in while it reads, so code here must
    // not hold on to a document pointer across that call.
    std::unique_ptr<doc::Document> doc_;
    // Points into the tree; the first element with an id has it.
    std::unordered_map<std::string, const XmlElement*> ids_;
    std::unordered_set<const XmlElement*> drawnElements_;
    StyleSheet sheet_;
    // True when the root carries our settings element, even if reading the settings failed. Text
    // sizes and character styles depend on it.
    bool ownFile_ = false;
    // Results of expandedSize; -1 while an element is being counted.
    std::unordered_map<const XmlElement*, double> sizes_;
    std::unordered_set<const XmlElement*> cyclicUses_;
    std::size_t elements_ = 0, uses_ = 0;
    // Filled by link() and keyed by art, as are the two maps of layers below; keepSource moves all
    // three into the source record.
    std::unordered_map<uint64_t, SourceLink> links_;
    std::unordered_map<uint64_t, std::string> looseLayers_;
    std::unordered_map<uint64_t, std::string> layerTitles_;
    // Every linked piece of art in the order of linking, which lets a failed element take back its
    // links by count.
    std::vector<const Art*> linked_;
    std::unordered_set<std::string> unpaintedNamed_;
};

} // namespace

// Gives for example "drawing.svg:12:5: <path>: message". pictureDrawing passes "line" in place of
// a file name, which reads "line:12:5".
std::string ImportWarning::text(const std::string& file) const {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": <" + element +
           ">: " + message;
}

// Each feature once, in the order first met: clip-path, filter, filter gives "clip-path, filter".
std::string warnedFeatures(const std::vector<ImportWarning>& warnings) {
    std::string out;
    std::unordered_set<std::string> named;
    for (const ImportWarning& w : warnings)
        if (named.insert(w.feature).second) out += (out.empty() ? "" : ", ") + w.feature;
    return out;
}

namespace {

// The common end of both entry points, and the place where the importer's exceptions turn into
// results. On failure the warnings are dropped and the error stands alone.
ImportResult importTree(std::variant<XmlDocument, SvgError> xml,
                        const std::vector<XmlWarning>& xmlWarnings, std::string_view fileName,
                        doc::PageOrigin origin, const std::filesystem::path& pictureFolder) {
    if (auto* error = std::get_if<SvgError>(&xml)) return {nullptr, *error, {}};
    XmlDocument& tree = std::get<XmlDocument>(xml);
    // Taken before the tree is moved into run(); the importer goes on using this root while it
    // works.
    const XmlElement& root = *tree.root;
    Importer importer(root, fileName, origin, pictureFolder);
    // What the XML reader noticed comes first in the list, ahead of what the import adds.
    for (const XmlWarning& w : xmlWarnings)
        importer.warnings.push_back({"entity", root.name, w.line, w.column, w.message});
    try {
        // Finished before the warnings are moved out below, since run() is still adding to them.
        auto document = importer.run(std::move(tree));
        return {std::move(document), std::nullopt, std::move(importer.warnings)};
    } catch (const Failure& failure) {
        return {nullptr, failure.error, {}};
    } catch (const SkipElement& bad) { // the root itself cannot be left out
        return {nullptr,
                SvgError{std::string(fileName), bad.warning.line, bad.warning.column,
                         "<" + bad.warning.element + ">: " + bad.warning.message},
                {}};
    }
}

} // namespace

ImportResult importSvg(std::string_view bytes, std::string_view fileName, doc::PageOrigin origin,
                       const std::filesystem::path& pictureFolder) {
    std::vector<XmlWarning> xmlWarnings;
    auto xml = readXml(bytes, fileName, &xmlWarnings);
    return importTree(std::move(xml), xmlWarnings, fileName, origin, pictureFolder);
}

// Reads the whole file, frees its text once the tree is built, and lets pictures be read from the
// folder the drawing lies in.
ImportResult importSvgFile(const std::string& path, doc::PageOrigin origin) {
    // A directory, pipe or device is no drawing, and reading one could block for ever.
    std::error_code ec;
    // A path that does not exist passes this test and gets the clearer message from the failed
    // opening below.
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec))
        return {nullptr, SvgError{path, 0, 0, "is not a regular file"}, {}};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {nullptr, SvgError{path, 0, 0, "cannot be opened for reading"}, {}};
    std::string bytes;
    // Just a hint for the allocation: if the size cannot be had, the string grows as it is read.
    if (const auto size = std::filesystem::file_size(path, ec); !ec) bytes.reserve(size);
    char block[1 << 16];
    // The last block is usually short, which makes read report failure although bytes came in;
    // gcount catches those. 100,000 bytes arrive as 65,536 and then 34,464.
    while (in.read(block, sizeof block) || in.gcount() > 0)
        bytes.append(block, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return {nullptr, SvgError{path, 0, 0, "could not be read"}, {}};
    std::vector<XmlWarning> xmlWarnings;
    auto xml = readXml(bytes, path, &xmlWarnings);
    std::string().swap(bytes); // the tree holds all the file says; its text would add to the peak
    // Made absolute first, because "a.svg" alone has an empty parent path, and an empty folder
    // means that no picture files are read.
    const std::filesystem::path folder = std::filesystem::absolute(path, ec).parent_path();
    ImportResult result = importTree(std::move(xml), xmlWarnings, path, origin, folder);
    // A failed import has no document to note the path and folder on.
    if (result.document) {
        result.document->filePath = path;
        result.document->picturesFolder = folder.string();
    }
    return result;
}

} // namespace gw::svg
