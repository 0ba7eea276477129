/*
 * Turns a document into SVG text, choosing coordinates by parsing them back so that they return as
 * the same floats where possible. exportSvgFile settles picture links and saves; exportSvg writes
 * over a kept source or runs a new Exporter. The Exporter walks layers and art recursively around
 * one XML writer, one set of used ids and ctm_, the map from user space to artwork. FreshArtWriter
 * lends it to callers with their own writer and ids, who set the user space per call. Gradients,
 * patterns and frame paths are separate elements, written before the element that refers to them
 * starts.
 */
#include "host/svg/svg_export.h"

#include "host/svg/svg_fresh_writer.h"

#include "host/svg/svg_geometry.h"
#include "host/svg/svg_image.h"
#include "host/svg/svg_names.h"
#include "host/svg/svg_page.h"
#include "host/svg/svg_paint.h"
#include "host/svg/svg_source.h"
#include "host/svg/svg_style.h"
#include "host/svg/svg_values.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace gw::svg {

namespace {

using doc::Art;
using doc::ArtType;

QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The shortest text near `ideal` for which `readsBack` holds; the reader's rounding can make
// the plain shortest form miss by one unit in the last place.
std::string exactNumber(double ideal, const std::function<bool(double)>& readsBack) {
    auto tryText = [&](const std::string& text) {
        auto parsed = parseNumber(text);
        return parsed && readsBack(*parsed);
    };
    // Out of float range the conversion itself would be undefined.
    if (std::abs(ideal) <= std::numeric_limits<float>::max())
        if (std::string text = formatNumber(static_cast<float>(ideal)); tryText(text)) return text;
    if (std::string text = formatNumber(ideal); tryText(text)) return text;
    double up = ideal, down = ideal;
    // Steps outwards one double at a time, upwards first, so the nearest neighbours are tried
    // before those further off: at most eight texts after the two above.
    for (int i = 0; i < 4; ++i) {
        up = std::nextafter(up, INFINITY);
        down = std::nextafter(down, -INFINITY);
        if (std::string text = formatNumber(up); tryText(text)) return text;
        if (std::string text = formatNumber(down); tryText(text)) return text;
    }
    return formatNumber(ideal);
}

// For a compound path only direct Path children count; nested groups or compounds are passed over.
// Other art gives an empty list, and so an empty outline.
std::vector<SubPath> subPathsOf(const Art& art) {
    std::vector<SubPath> out;
    if (art.type() == ArtType::Path) out.push_back({art.anchors(), art.closed()});
    if (art.type() == ArtType::CompoundPath)
        for (auto& child : art.children())
            if (child->type() == ArtType::Path) out.push_back({child->anchors(), child->closed()});
    return out;
}

// Corner flags in the form the reader applies; empty when the handles already tell them and
// no closed path ends on its first anchor (the flags' count then keeps that anchor).
std::string cornerText(const std::vector<SubPath>& subpaths) {
    std::string text;
    bool needed = false;
    for (const SubPath& sub : subpaths) {
        if (!text.empty()) text += ' ';
        const auto& anchors = sub.anchors;
        needed = needed || (sub.closed && anchors.size() > 1 &&
                            anchors.back().point == anchors.front().point);
        // One digit per anchor, one group per subpath: three anchors corner, smooth, corner and
        // then two corners give `101 11`. A single anchor that needs its flag is enough to have
        // the flags written for all subpaths.
        for (const doc::Anchor& a : sub.anchors) {
            text += a.corner ? '1' : '0';
            needed = needed || a.corner != looksLikeCorner(a);
        }
    }
    return needed ? text : std::string();
}

// Lines end at '\r' alone; '\n' stays an ordinary character. `a\rb` gives two lines, `a\r` gives
// `a` and an empty one, and empty contents give one empty line, so lines[0] exists in
// writeLines().
std::vector<std::string> splitLines(const std::string& contents) {
    std::vector<std::string> lines(1);
    for (char c : contents) {
        if (c == '\r')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

// Works in two modes. With no `external` it owns the writer and the ids, and run() produces a
// whole file. With one, it writes single pieces into the caller's stream and does not start a
// document; frame paths then go inline, as there is no shared defs element.
class Exporter {
  public:
    // Onto `external` (with its ids in use) for art written into a drawing kept from its file.
    explicit Exporter(const doc::Document& document, QXmlStreamWriter* external = nullptr,
                      std::unordered_set<std::string>* usedIds = nullptr,
                      PictureRelink* relink = nullptr)
        : doc_(document), own_(&out_), writer_(external ? *external : own_),
          usedIds_(usedIds ? *usedIds : ownIds_), inlineFrames_(external != nullptr),
          relink_(relink) {
        const doc::ArtRect rect = doc_.documentRect();
        width_ = std::max(rect.width(), 1.0f);
        height_ = std::max(rect.height(), 1.0f);
        // The page mapping comes from the reader itself: readPage() gets a root with the same size
        // and viewBox that run() writes, so both directions agree. Changing one without the other
        // would shift the art.
        XmlElement root;
        root.addAttribute("width", formatNumber(width_) + "pt");
        root.addAttribute("height", formatNumber(height_) + "pt");
        root.addAttribute("viewBox", viewBox());
        std::string error;
        page_ = *readPage(root, error);
        // The page's bottom-left corner may sit anywhere in artwork coordinates.
        page_.userToArt *= Geom::Translate(rect.left, rect.bottom);
        ctm_ = page_.userToArt;
    }

    // Art is written in the user space that `ctm` maps to artwork.
    void setUserSpace(const Geom::Affine& ctm) { ctm_ = ctm; }

    // For one call per Exporter, as out_ is not cleared. Metadata and frame paths come before the
    // layers, and the frame ids must exist before either a path or its text is written.
    std::string run() {
        // Existing ids are gathered in full before the first fresh one is made; in a single pass a
        // fresh id could match one found later.
        doc_.forEachArt([&](Art* art) {
            if (!art->svgId().empty()) usedIds_.insert(art->svgId());
        });
        doc_.forEachArt([&](Art* art) {
            if (art->framePath()) frameIds_[art] = freshId("gw-frame-");
        });
        writer_.setAutoFormatting(true);
        writer_.setAutoFormattingIndent(1);
        writer_.writeStartDocument();
        // Declared before the root starts, so the root itself goes without a prefix.
        writer_.writeDefaultNamespace(ns::kSvg);
        writer_.writeNamespace(ns::kXlink, "xlink");
        writer_.writeNamespace(ns::kInkscape, "inkscape");
        writer_.writeNamespace(ns::kSodipodi, "sodipodi");
        writer_.writeNamespace(ns::kGaugewren, "gw");
        writer_.writeStartElement(ns::kSvg, "svg");
        writer_.writeAttribute("width", q(formatNumber(width_) + "pt"));
        writer_.writeAttribute("height", q(formatNumber(height_) + "pt"));
        writer_.writeAttribute("viewBox", q(viewBox()));
        writer_.writeAttribute("version", "1.1");
        writeMetadata();
        writeFramePaths();
        for (auto& layer : doc_.layers())
            writeLayer(*layer);
        writer_.writeEndElement();
        writer_.writeEndDocument();
        return out_.toStdString();
    }

    // The insertion both tests and reserves the id. With gw-frame-1 taken, the stem gw-frame-
    // gives gw-frame-2, and a second call gives gw-frame-3 even if the first result was never
    // written.
    std::string freshId(const std::string& stem) {
        for (int n = 1;; ++n) {
            std::string id = stem + std::to_string(n);
            if (usedIds_.insert(id).second) return id;
        }
    }

  private:
    // Uses the same numbers as the width and height in pt, so one user unit is one point and the
    // origin is the page's top-left corner.
    std::string viewBox() const {
        return "0 0 " + formatNumber(width_) + " " + formatNumber(height_);
    }

    // ---- coordinates: artwork to user units, written so they read back exactly ----------------

    std::string pointText(doc::ArtPoint p) const {
        // Points multiply from the left, so this applies the inverse map, artwork to user space.
        // On a new page 100 high with its bottom-left corner at 0 0, the art point 10 70 becomes
        // 10 30, since y runs downwards in SVG.
        const Geom::Point ideal = Geom::Point(p.x, p.y) * ctm_.inverse();
        auto art = [&](double x, double y) {
            const Geom::Point a = Geom::Point(x, y) * ctm_;
            return std::pair{static_cast<float>(a[Geom::X]), static_cast<float>(a[Geom::Y])};
        };
        const std::string x = exactNumber(
            ideal[Geom::X], [&](double v) { return art(v, ideal[Geom::Y]).first == p.x; });
        // The search for y uses x as it will be read, not its ideal value, and tests both
        // coordinates: under a rotated or skewed ctm_ a rounded x moves the artwork's y as well.
        const double xv = *parseNumber(x);
        const std::string y = exactNumber(ideal[Geom::Y], [&](double v) {
            return art(xv, v) == std::pair{p.x, p.y};
        });
        return x + " " + y;
    }

  public:
    std::pair<std::string, std::string> pathText(const Art& art) const {
        const auto subpaths = subPathsOf(art);
        return {pathData(subpaths, [&](doc::ArtPoint p) { return pointText(p); }),
                cornerText(subpaths)};
    }

    // ---- document-wide settings --------------------------------------------------------------

    void writeMetadata() {
        const doc::DocumentResources& res = doc_.resources();
        writer_.writeStartElement(ns::kSvg, "metadata");
        writer_.writeStartElement(ns::kGaugewren, "document");
        // Stored as the enumerator's number, so renumbering the units would change the meaning of
        // saved files.
        writer_.writeAttribute("ruler-units", QString::number(static_cast<int>(res.rulerUnits)));
        writer_.writeAttribute("active-artboard", QString::number(res.activeArtboard));
        for (const doc::Artboard& board : res.artboards) {
            // An empty element takes the attributes written right after it and needs no end call;
            // the two end calls at the bottom close the gw document and the metadata.
            writer_.writeEmptyElement(ns::kGaugewren, "artboard");
            writer_.writeAttribute("name", q(board.name));
            // Counted from the page's bottom-left corner, as files have always stored them.
            const doc::ArtRect page = doc_.documentRect();
            // With the page's left at 50 and bottom at -20, a board whose left is 60 and top is 80
            // is written as `10 100`, followed by right and bottom likewise.
            writer_.writeAttribute("bounds", q(formatNumber(board.bounds.left - page.left) + " " +
                                               formatNumber(board.bounds.top - page.bottom) + " " +
                                               formatNumber(board.bounds.right - page.left) + " " +
                                               formatNumber(board.bounds.bottom - page.bottom)));
            writer_.writeAttribute("ruler-origin", q(formatNumber(board.rulerOrigin.x) + " " +
                                                     formatNumber(board.rulerOrigin.y)));
        }
        for (const doc::NamedGraphicStyle& style : res.graphicStyles) {
            writer_.writeEmptyElement(ns::kGaugewren, "graphic-style");
            writer_.writeAttribute("name", q(style.name));
            writer_.writeAttribute("resolution", q(formatNumber(style.resolution)));
            writer_.writeAttribute("style", q(styleText(style.style, false)));
        }
        for (const doc::CharStyle& style : res.charStyles) {
            writer_.writeEmptyElement(ns::kGaugewren, "char-style");
            writer_.writeAttribute("name", q(style.name));
            if (style.features.fontSize)
                writer_.writeAttribute("font-size", q(formatNumber(*style.features.fontSize)));
            if (style.features.leading)
                writer_.writeAttribute("leading", q(formatNumber(*style.features.leading)));
        }
        writer_.writeEmptyElement(ns::kGaugewren, "current-style");
        writer_.writeAttribute("style", q(styleText(res.currentPathStyle, false)));
        writer_.writeEndElement();
        writer_.writeEndElement();
    }

    // The paths text flows in or along live in <defs>, so they are drawn once, by the text.
    void writeFramePaths() {
        if (frameIds_.empty()) return;
        writer_.writeStartElement(ns::kSvg, "defs");
        doc_.forEachArt([&](Art* art) {
            if (!art->framePath()) return;
            const Art& path = *art->framePath();
            writer_.writeEmptyElement(ns::kSvg, "path");
            writer_.writeAttribute("id", q(frameIds_.at(art)));
            if (!path.name().empty())
                writer_.writeAttribute(ns::kInkscape, "label", q(path.name()));
            writePathAttributes(path);
        });
        writer_.writeEndElement();
    }

    // ---- art -----------------------------------------------------------------------------------

  public:
    // Unmarked, for a drawing whose every top-level group is a layer: a mark would make the
    // rest loose art.
    void writeLayer(const doc::Layer& layer, bool marked = true) {
        startLayer(layer, marked);
        for (auto& child : layer.group()->children())
            writeArt(*child);
        writer_.writeEndElement();
    }

    // Leaves the group element open so that the caller can add the content; each call needs a
    // matching writeEndElement() on the same writer. Lock and visibility are written only for a
    // layer that is locked or hidden.
    void startLayer(const doc::Layer& layer, bool marked) {
        const Art& group = *layer.group();
        writer_.writeStartElement(ns::kSvg, "g");
        if (!group.svgId().empty()) writer_.writeAttribute("id", q(group.svgId()));
        if (marked) writer_.writeAttribute(ns::kInkscape, "groupmode", "layer");
        writer_.writeAttribute(ns::kInkscape, "label", q(layer.title()));
        if (!layer.editable()) writer_.writeAttribute(ns::kSodipodi, "insensitive", "true");
        if (!layer.visible()) writer_.writeAttribute("style", "display:none");
    }

  private:
    // Style declarations for what the path style has no word for; gradients and patterns are
    // written out first as elements of their own, so this comes before the art's element starts.
    std::string appearanceStyle(const Art& art) {
        const doc::Appearance& a = art.appearance();
        std::string out;
        // Each declaration starts with a semicolon, so the result can follow another style text as
        // it is. Used alone it loses the first character: `;opacity:0.5` becomes `opacity:0.5`.
        auto add = [&](const std::string& declaration) { out += ";" + declaration; };
        // The colour after the reference is SVG's fallback, used when the gradient cannot be
        // resolved. The gradient is written for ctm_, so ctm_ must already be the user space of
        // the art it paints.
        auto paint = [&](const char* property, const std::optional<doc::Gradient>& gradient,
                         const doc::Color& standIn) {
            const std::string id = freshId("gw-gradient-");
            writeGradient(writer_, id, *gradient, ctm_);
            add(std::string(property) + ":url(#" + id + ") " + hexColorText(standIn));
        };
        if (art.style().fill && a.fillGradient)
            paint("fill", a.fillGradient, art.style().fillColor);
        if (art.style().stroke && a.strokeGradient)
            paint("stroke", a.strokeGradient, art.style().strokeColor);
        // Only into the file the pattern was read from: elsewhere its id names nothing.
        auto tiles = [&](const char* property, const doc::Pattern& pattern,
                         const doc::Color& standIn) {
            if (&writer_ == &own_ || !usedIds_.contains(pattern.id)) return;
            const std::string id = freshId("gw-pattern-");
            // On failure no declaration is added, so no style points at an element that was not
            // written.
            if (writePattern(writer_, id, pattern, ctm_))
                add(std::string(property) + ":url(#" + id + ") " + hexColorText(standIn));
        };
        // Patterns come after gradients: should art have both, the later declaration wins under
        // CSS.
        if (art.style().fill && a.fillPattern) tiles("fill", *a.fillPattern, art.style().fillColor);
        if (art.style().stroke && a.strokePattern)
            tiles("stroke", *a.strokePattern, art.style().strokeColor);
        if (a.fillOpacity != 1) add("fill-opacity:" + formatNumber(a.fillOpacity));
        if (a.strokeOpacity != 1) add("stroke-opacity:" + formatNumber(a.strokeOpacity));
        if (a.opacity != 1) add("opacity:" + formatNumber(a.opacity));
        if (a.blend != doc::BlendMode::Normal)
            add(std::string("mix-blend-mode:") + blendModeName(a.blend));
        if (a.isolate) add("isolation:isolate");
        return out;
    }

    void writeCommon(const Art& art) {
        if (!art.svgId().empty()) writer_.writeAttribute("id", q(art.svgId()));
        if (!art.name().empty()) writer_.writeAttribute(ns::kInkscape, "label", q(art.name()));
        if (art.has(doc::attr::Locked))
            writer_.writeAttribute(ns::kSodipodi, "insensitive", "true");
    }

    // A picture's frame written anew: the picture at its own size, placed by a transform (what
    // a slice cut off shows again).
    void writePicture(const Art& art, const doc::Picture& picture) {
        // A raster's size is taken as it is; a drawing's is divided by 0.75, so 75 becomes 100. A
        // picture with neither keeps 0 by 0.
        double width = 0, height = 0;
        if (picture.raster) {
            width = picture.raster->width;
            height = picture.raster->height;
        } else if (picture.drawing.content) {
            width = picture.drawing.content->documentRect().width() / 0.75;
            height = picture.drawing.content->documentRect().height() / 0.75;
        }
        const std::string appearance = appearanceStyle(art);
        writer_.writeEmptyElement(ns::kSvg, "image");
        writeCommon(art);
        writer_.writeAttribute("width", q(formatNumber(width)));
        writer_.writeAttribute("height", q(formatNumber(height)));
        writer_.writeAttribute("preserveAspectRatio", "none");
        // Read from left to right: the picture's own space to artwork, then artwork to user space.
        const Geom::Affine m = toAffine(picture.toArtwork) * ctm_.inverse();
        writer_.writeAttribute("transform", q(matrixText(m)));
        const std::string style = (art.has(doc::attr::Hidden) ? ";display:none" : "") + appearance;
        if (!style.empty()) writer_.writeAttribute("style", q(style.substr(1)));
        // href is dereferenced unchecked; writeArt() comes here only when it is set. Without
        // relink_ the reference is written unchanged.
        writer_.writeAttribute(ns::kXlink, "href",
                               q(relink_ ? relink_->href(*picture.href) : *picture.href));
    }

    void writePathAttributes(const Art& art, const std::string& appearance = {}) {
        const auto [d, corners] = pathText(art);
        writer_.writeAttribute("d", q(d));
        writer_.writeAttribute("style",
                               q(styleText(art.style(), art.has(doc::attr::Hidden)) + appearance));
        // A compound path with one child has the same d as a plain path, so the mark is what tells
        // them apart.
        if (art.type() == ArtType::CompoundPath)
            writer_.writeAttribute(ns::kGaugewren, "compound", "1");
        if (!corners.empty()) writer_.writeAttribute(ns::kGaugewren, "corners", q(corners));
    }

  public:
    void writeArt(const Art& art) {
        switch (art.type()) {
        case ArtType::Path:
        case ArtType::CompoundPath: {
            if (const auto& picture = art.appearance().picture; picture && picture->href) {
                writePicture(art, *picture);
                break;
            }
            const std::string appearance = appearanceStyle(art);
            writer_.writeEmptyElement(ns::kSvg, "path");
            writeCommon(art);
            writePathAttributes(art, appearance);
            break;
        }
        case ArtType::Group:
        case ArtType::PluginArt: {
            const bool plugin = art.type() == ArtType::PluginArt;
            // appearanceStyle() may write gradient elements, so it runs before the group starts
            // and they land beside the group instead of inside it.
            std::string style =
                (art.has(doc::attr::Hidden) ? ";display:none" : "") + appearanceStyle(art);
            writer_.writeStartElement(ns::kSvg, "g");
            writeCommon(art);
            if (!style.empty()) writer_.writeAttribute("style", q(style.substr(1)));
            if (plugin) {
                writer_.writeAttribute(ns::kGaugewren, "plugin-art", "1");
                writer_.writeAttribute(ns::kGaugewren, "source", q(art.pluginSource()));
            }
            // For plugin art the children come from its result group, while pluginSource() is kept
            // in the attribute above.
            for (auto& child : (plugin ? art.resultGroup() : &art)->children())
                writeArt(*child);
            writer_.writeEndElement();
            break;
        }
        case ArtType::TextFrame:
            writeText(art);
            break;
        }
    }

  private:
    // ---- text ----------------------------------------------------------------------------------

    // Inside a kept drawing there is no <defs> of ours: a text's frame path goes just before it.
    void writeInlineFrame(const Art& frame) {
        // The id is filed under the text frame, not its path, because writeText() looks it up by
        // frame. Entries stay for the exporter's life, so a frame written again refers to the path
        // already there.
        frameIds_[&frame] = freshId("gw-frame-");
        writer_.writeStartElement(ns::kSvg, "defs");
        writer_.writeEmptyElement(ns::kSvg, "path");
        writer_.writeAttribute("id", q(frameIds_.at(&frame)));
        if (!frame.framePath()->name().empty())
            writer_.writeAttribute(ns::kInkscape, "label", q(frame.framePath()->name()));
        writePathAttributes(*frame.framePath());
        writer_.writeEndElement();
    }

    struct TextPlacement {
        std::string x, y, transform;
    };

    // Point text: x and y when its matrix only moves it, else a transform; chosen so that the
    // reader's matrix is this one.
    TextPlacement placementOf(const doc::Matrix& m) {
        // Asks the reader's own textMatrix() what matrix a placement would give, so the searches
        // below compare what will be read, rounding included.
        const auto matrixAt = [&](double x, double y, const Geom::Affine& t) {
            return textMatrix(x, y, t * ctm_, false);
        };
        if (m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1) {
            const Geom::Point ideal = Geom::Point(m.tx, m.ty) * ctm_.inverse();
            TextPlacement p;
            p.x = exactNumber(ideal[Geom::X], [&](double v) {
                return matrixAt(v, ideal[Geom::Y], Geom::identity()).tx == m.tx;
            });
            const double x = *parseNumber(p.x);
            p.y = exactNumber(ideal[Geom::Y], [&](double v) {
                return matrixAt(x, v, Geom::identity()).ty == m.ty;
            });
            // Each search above checked one component only, so the whole matrix is compared once
            // more. If it differs, the transform form below is used instead.
            if (matrixAt(x, *parseNumber(p.y), Geom::identity()) == m) return p;
        }
        const Geom::Affine flip(1, 0, 0, -1, 0, 0);
        // From left to right: turn the text's y axis over, apply m, then go from artwork to user
        // space.
        Geom::Affine t = flip * toAffine(m) * ctm_.inverse();
        std::string parts[6];
        // Parts are settled in the order a, b, c, d, tx, ty. Each is replaced by its parsed value
        // before the next search, so later parts, above all the offsets, make up for rounding in
        // the earlier ones.
        for (int k = 0; k < 6; ++k) {
            parts[k] = exactNumber(t[k], [&](double v) {
                Geom::Affine trial = t;
                trial[k] = v;
                const doc::Matrix r = matrixAt(0, 0, trial);
                const double got[6] = {r.a, r.b, r.c, r.d, r.tx, r.ty};
                const double want[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
                return got[k] == want[k];
            });
            t[k] = *parseNumber(parts[k]);
        }
        return {"0", "0",
                "matrix(" + parts[0] + " " + parts[1] + " " + parts[2] + " " + parts[3] + " " +
                    parts[4] + " " + parts[5] + ")"};
    }

    // One line as plain characters; several as line tspans (placed when x is given).
    void writeLines(const std::vector<std::string>& lines, const std::string& x, double y,
                    double leading) {
        if (lines.size() == 1) {
            writer_.writeCharacters(q(lines[0]));
            return;
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            writer_.writeStartElement(ns::kSvg, "tspan");
            writer_.writeAttribute(ns::kSodipodi, "role", "line");
            // The first line sits at y and each further one a leading lower: with y 100 and
            // leading 12 the third line gets 124. An empty x, as for text on a path, leaves
            // positions out.
            if (!x.empty()) {
                writer_.writeAttribute("x", q(x));
                // Positions for browsers only: the reader takes lines from the tspans.
                writer_.writeAttribute(
                    "y", q(formatNumber(static_cast<float>(y + leading * static_cast<double>(i)))));
            }
            writer_.writeCharacters(q(lines[i]));
            writer_.writeEndElement();
        }
    }

    // Complete, so that a group around the text lends it nothing; text without a font of its
    // own says the generic family the host paints it in.
    static std::string fontStyleText(const doc::TextFont& font) {
        static const std::vector<std::string> kHostFamilies{"sans-serif"};
        // Indexed by the number of the font style, so the order here must follow that enum.
        static constexpr const char* kStyles[] = {"normal", "italic", "oblique"};
        return ";font-family:" +
               fontFamilyText(font.families.empty() ? kHostFamilies : font.families.names()) +
               ";font-weight:" + std::to_string(font.weight) +
               ";font-style:" + kStyles[static_cast<int>(font.style)] +
               ";font-stretch:" + fontStretchText(font.stretch);
    }

    void writeText(const Art& frame) {
        if (inlineFrames_ && frame.framePath() && !frameIds_.contains(&frame))
            writeInlineFrame(frame);
        const doc::TextData& text = frame.text();
        const float size = doc_.fontSize(&frame);
        std::string style = styleText(frame.style(), frame.has(doc::attr::Hidden));
        // Paint servers are placed in the user space under the text's own transform.
        std::optional<TextPlacement> point;
        if (text.kind == doc::TextKind::Point) point = placementOf(text.matrix);
        const Geom::Affine outer = ctm_;
        // ctm_ is changed only while appearanceStyle() runs; the frame bounds further down need
        // the outer space again, hence the restore.
        if (point && !point->transform.empty()) ctm_ = *parseTransform(point->transform) * outer;
        const std::string appearance = appearanceStyle(frame);
        ctm_ = outer;
        style += fontStyleText(text.font);
        if (text.orientation == 1) style += ";writing-mode:vertical-rl";
        // frameIds_.at() throws for a frame without an id, so run() or writeInlineFrame() must
        // have come first.
        if (text.kind == doc::TextKind::Area)
            style += ";shape-inside:url(#" + frameIds_.at(&frame) + ")";
        style += appearance;

        // No indentation inside text: with preserved spaces it would become part of the text.
        const bool formatting = writer_.autoFormatting();
        writer_.setAutoFormatting(false);
        // Written by hand because the writer no longer breaks lines; it lies before the text
        // element, not within its preserved spaces.
        writer_.writeCharacters("\n");
        writer_.writeStartElement(ns::kSvg, "text");
        writeCommon(frame);
        writer_.writeAttribute(ns::kXml, "space", "preserve");
        writer_.writeAttribute("style", q(style));
        writer_.writeAttribute("font-size", q(formatNumber(size)));
        if (text.font.families.empty()) writer_.writeAttribute(ns::kGaugewren, "font", "host");
        if (!text.charStyle.empty())
            writer_.writeAttribute(ns::kGaugewren, "char-style", q(text.charStyle));
        // The plain font-size above is the size the document works out for the frame; this one
        // appears only when the text sets its own, so its absence is information too.
        if (text.fontSize)
            writer_.writeAttribute(ns::kGaugewren, "font-size", q(formatNumber(*text.fontSize)));
        const auto lines = splitLines(text.contents);
        const double leading = doc_.leading(&frame);
        if (point) {
            const TextPlacement& placement = *point;
            writer_.writeAttribute("x", q(placement.x));
            writer_.writeAttribute("y", q(placement.y));
            if (!placement.transform.empty())
                writer_.writeAttribute("transform", q(placement.transform));
            writeLines(lines, placement.x, *parseNumber(placement.y), leading);
        } else if (text.kind == doc::TextKind::Area) {
            // Browsers without shape-inside still show the lines at the frame's top left.
            const auto bounds = doc_.bounds(frame.framePath()).value_or(doc::ArtRect{});
            const Geom::Point topLeft = Geom::Point(bounds.left, bounds.top) * ctm_.inverse();
            const std::string x = formatNumber(static_cast<float>(topLeft[Geom::X]));
            // The first baseline lies one font size below the frame's top: with the top at y 30
            // and size 12 it is 42.
            const double y = topLeft[Geom::Y] + size;
            writer_.writeAttribute("x", q(x));
            writer_.writeAttribute("y", q(formatNumber(static_cast<float>(y))));
            writeLines(lines, x, y, leading);
        } else {
            writer_.writeStartElement(ns::kSvg, "textPath");
            writer_.writeAttribute(ns::kXlink, "href", q("#" + frameIds_.at(&frame)));
            if (text.pathOffset != 0)
                writer_.writeAttribute("startOffset", q(formatNumber(text.pathOffset)));
            // The empty x makes writeLines() leave out positions, so y and leading are not used.
            writeLines(lines, "", 0, 0);
            writer_.writeEndElement();
        }
        writer_.writeEndElement();
        writer_.setAutoFormatting(formatting);
    }

    // Declaration order matters: own_ writes into out_, and writer_ and usedIds_ may refer to own_
    // and ownIds_, so those come first. A copy or move would leave the references pointing at the
    // old object. The document must outlive the exporter.
    const doc::Document& doc_;
    QString out_;
    QXmlStreamWriter own_;
    QXmlStreamWriter& writer_;
    float width_ = 1, height_ = 1;
    Page page_;
    Geom::Affine ctm_; // user space being written to artwork
    std::unordered_set<std::string> ownIds_;
    std::unordered_set<std::string>& usedIds_;
    std::unordered_map<const Art*, std::string> frameIds_;
    bool inlineFrames_ = false;
    PictureRelink* relink_ = nullptr;
};

} // namespace

struct FreshArtWriter::Impl {
    Exporter exporter;
};

FreshArtWriter::FreshArtWriter(const doc::Document& document, QXmlStreamWriter& writer,
                               std::unordered_set<std::string>& usedIds, PictureRelink* relink)
    : impl_(new Impl{Exporter(document, &writer, &usedIds, relink)}) {}

FreshArtWriter::~FreshArtWriter() = default;

void FreshArtWriter::writeArt(const doc::Art& art, const Geom::Affine& ctm) {
    impl_->exporter.setUserSpace(ctm);
    impl_->exporter.writeArt(art);
}

void FreshArtWriter::writeLayer(const doc::Layer& layer, const Geom::Affine& ctm, bool marked) {
    impl_->exporter.setUserSpace(ctm);
    impl_->exporter.writeLayer(layer, marked);
}

void FreshArtWriter::startLayer(const doc::Layer& layer, bool marked) {
    impl_->exporter.startLayer(layer, marked);
}

void FreshArtWriter::writeMetadata() {
    impl_->exporter.writeMetadata();
}

std::pair<std::string, std::string> FreshArtWriter::pathText(const doc::Art& art,
                                                             const Geom::Affine& ctm) {
    impl_->exporter.setUserSpace(ctm);
    return impl_->exporter.pathText(art);
}

std::string FreshArtWriter::freshId(const std::string& stem) {
    return impl_->exporter.freshId(stem);
}

// A document without a source, or with one of another kind, fails the cast and is written as a new
// file.
std::string exportSvg(const doc::Document& document, PictureRelink* relink) {
    if (auto* source = dynamic_cast<const SvgSource*>(document.source.get()))
        return writeOverSource(document, *source, relink);
    return Exporter(document, nullptr, nullptr, relink).run();
}

std::optional<SvgError> exportSvgFile(const doc::Document& document, const std::string& path,
                                      bool* picturesEmbedded) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Made absolute first: a bare name such as `a.svg` has an empty parent path, which would name
    // no folder to compare.
    const fs::path savedTo = fs::absolute(path, ec).parent_path();
    std::optional<PictureRelink> relink;
    // Relinking is needed only when the pictures lie in another folder than the one saved to. Both
    // paths are put into canonical form, so two spellings of one folder count as equal; weakly,
    // because a path need not exist yet.
    if (!document.picturesFolder.empty() &&
        fs::weakly_canonical(document.picturesFolder, ec) != fs::weakly_canonical(savedTo, ec))
        relink.emplace(document.picturesFolder, savedTo);
    const std::string text = exportSvg(document, relink ? &*relink : nullptr);
    // Asked after the export, since relinking happens while the pictures are written.
    if (picturesEmbedded) *picturesEmbedded = relink && relink->embeddedAny();
    // QSaveFile writes beside the target and replaces it only on commit(), so a failed save leaves
    // an earlier file as it was.
    QSaveFile file(q(path));
    if (!file.open(QIODevice::WriteOnly))
        return SvgError{path, 0, 0, "cannot be written: " + file.errorString().toStdString()};
    if (file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit())
        return SvgError{path, 0, 0, "could not be saved: " + file.errorString().toStdString()};
    return std::nullopt;
}

} // namespace gw::svg
