#include "host/svg/svg_export.h"

#include "host/svg/svg_geometry.h"
#include "host/svg/svg_names.h"
#include "host/svg/svg_page.h"
#include "host/svg/svg_style.h"
#include "host/svg/svg_values.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <cmath>
#include <functional>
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
    const auto asFloat = static_cast<float>(ideal);
    if (std::isfinite(asFloat))
        if (std::string text = formatNumber(asFloat); tryText(text)) return text;
    if (std::string text = formatNumber(ideal); tryText(text)) return text;
    double up = ideal, down = ideal;
    for (int i = 0; i < 4; ++i) {
        up = std::nextafter(up, INFINITY);
        down = std::nextafter(down, -INFINITY);
        if (std::string text = formatNumber(up); tryText(text)) return text;
        if (std::string text = formatNumber(down); tryText(text)) return text;
    }
    return formatNumber(ideal);
}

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
        for (const doc::Anchor& a : sub.anchors) {
            text += a.corner ? '1' : '0';
            needed = needed || a.corner != looksLikeCorner(a);
        }
    }
    return needed ? text : std::string();
}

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

class Exporter {
  public:
    explicit Exporter(const doc::Document& document) : doc_(document), writer_(&out_) {
        const doc::ArtRect rect = doc_.documentRect();
        width_ = std::max(rect.width(), 1.0f);
        height_ = std::max(rect.height(), 1.0f);
        left_ = rect.left;
        bottom_ = rect.bottom;
        XmlElement root;
        root.attributes = {{"width", formatNumber(width_) + "pt"},
                           {"height", formatNumber(height_) + "pt"},
                           {"viewBox", viewBox()}};
        std::string error;
        page_ = *readPage(root, error);
    }

    std::string run() {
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

  private:
    std::string viewBox() const {
        return "0 0 " + formatNumber(width_) + " " + formatNumber(height_);
    }

    std::string freshId(const std::string& stem) {
        for (int n = 1;; ++n) {
            std::string id = stem + std::to_string(n);
            if (usedIds_.insert(id).second) return id;
        }
    }

    // ---- coordinates: artwork to the page's user units, written so they read back exactly ----

    std::string xText(float x) const {
        return exactNumber(double(x) - left_, [&](double v) {
            return static_cast<float>((Geom::Point(v, 0) * page_.userToArt)[Geom::X]) == x;
        });
    }
    std::string yText(float y) const {
        return exactNumber(page_.height - (double(y) - bottom_), [&](double v) {
            return static_cast<float>((Geom::Point(0, v) * page_.userToArt)[Geom::Y]) == y;
        });
    }

    // ---- document-wide settings --------------------------------------------------------------

    void writeMetadata() {
        const doc::DocumentResources& res = doc_.resources();
        writer_.writeStartElement(ns::kSvg, "metadata");
        writer_.writeStartElement(ns::kGaugewren, "document");
        writer_.writeAttribute("ruler-units", QString::number(static_cast<int>(res.rulerUnits)));
        writer_.writeAttribute("active-artboard", QString::number(res.activeArtboard));
        for (const doc::Artboard& board : res.artboards) {
            writer_.writeEmptyElement(ns::kGaugewren, "artboard");
            writer_.writeAttribute("name", q(board.name));
            writer_.writeAttribute(
                "bounds",
                q(formatNumber(board.bounds.left) + " " + formatNumber(board.bounds.top) + " " +
                  formatNumber(board.bounds.right) + " " + formatNumber(board.bounds.bottom)));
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

    void writeLayer(const doc::Layer& layer) {
        const Art& group = *layer.group();
        writer_.writeStartElement(ns::kSvg, "g");
        if (!group.svgId().empty()) writer_.writeAttribute("id", q(group.svgId()));
        writer_.writeAttribute(ns::kInkscape, "groupmode", "layer");
        writer_.writeAttribute(ns::kInkscape, "label", q(layer.title()));
        if (!layer.editable()) writer_.writeAttribute(ns::kSodipodi, "insensitive", "true");
        if (!layer.visible()) writer_.writeAttribute("style", "display:none");
        for (auto& child : group.children())
            writeArt(*child);
        writer_.writeEndElement();
    }

    void writeCommon(const Art& art) {
        if (!art.svgId().empty()) writer_.writeAttribute("id", q(art.svgId()));
        if (!art.name().empty()) writer_.writeAttribute(ns::kInkscape, "label", q(art.name()));
        if (art.has(doc::attr::Locked))
            writer_.writeAttribute(ns::kSodipodi, "insensitive", "true");
    }

    void writePathAttributes(const Art& art) {
        const auto subpaths = subPathsOf(art);
        writer_.writeAttribute("d", q(pathData(
                                        subpaths, [&](float x) { return xText(x); },
                                        [&](float y) { return yText(y); })));
        writer_.writeAttribute("style", q(styleText(art.style(), art.has(doc::attr::Hidden))));
        if (art.type() == ArtType::CompoundPath)
            writer_.writeAttribute(ns::kGaugewren, "compound", "1");
        if (const std::string corners = cornerText(subpaths); !corners.empty())
            writer_.writeAttribute(ns::kGaugewren, "corners", q(corners));
    }

    void writeArt(const Art& art) {
        switch (art.type()) {
        case ArtType::Path:
        case ArtType::CompoundPath:
            writer_.writeEmptyElement(ns::kSvg, "path");
            writeCommon(art);
            writePathAttributes(art);
            break;
        case ArtType::Group:
        case ArtType::PluginArt: {
            const bool plugin = art.type() == ArtType::PluginArt;
            writer_.writeStartElement(ns::kSvg, "g");
            writeCommon(art);
            if (art.has(doc::attr::Hidden)) writer_.writeAttribute("style", "display:none");
            if (plugin) {
                writer_.writeAttribute(ns::kGaugewren, "plugin-art", "1");
                writer_.writeAttribute(ns::kGaugewren, "source", q(art.content().pluginSource));
            }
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

    // ---- text ----------------------------------------------------------------------------------

    struct TextPlacement {
        std::string x, y, transform;
    };

    // Point text: x and y when its matrix only moves it, else a transform; chosen so that the
    // reader's matrix is this one.
    TextPlacement placementOf(const doc::Matrix& m) {
        const auto matrixAt = [&](double x, double y, const Geom::Affine& t) {
            return textMatrix(x, y, t * page_.userToArt, false);
        };
        if (m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1) {
            const Geom::Point ideal = Geom::Point(m.tx, m.ty) * page_.userToArt.inverse();
            TextPlacement p;
            p.x = exactNumber(ideal[Geom::X], [&](double v) {
                return matrixAt(v, ideal[Geom::Y], Geom::identity()).tx == m.tx;
            });
            const double x = *parseNumber(p.x);
            p.y = exactNumber(ideal[Geom::Y], [&](double v) {
                return matrixAt(x, v, Geom::identity()).ty == m.ty;
            });
            if (matrixAt(x, *parseNumber(p.y), Geom::identity()) == m) return p;
        }
        const Geom::Affine flip(1, 0, 0, -1, 0, 0);
        Geom::Affine t = flip * toAffine(m) * page_.userToArt.inverse();
        std::string parts[6];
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

    void writeText(const Art& frame) {
        const doc::TextData& text = frame.text();
        const float size = doc_.fontSize(&frame);
        std::string style = styleText(frame.style(), frame.has(doc::attr::Hidden));
        if (text.orientation == 1) style += ";writing-mode:vertical-rl";
        if (text.kind == doc::TextKind::Area)
            style += ";shape-inside:url(#" + frameIds_.at(&frame) + ")";

        // No indentation inside text: with preserved spaces it would become part of the text.
        writer_.setAutoFormatting(false);
        writer_.writeCharacters("\n");
        writer_.writeStartElement(ns::kSvg, "text");
        writeCommon(frame);
        writer_.writeAttribute(ns::kXml, "space", "preserve");
        writer_.writeAttribute("style", q(style));
        writer_.writeAttribute("font-size", q(formatNumber(size)));
        if (!text.charStyle.empty())
            writer_.writeAttribute(ns::kGaugewren, "char-style", q(text.charStyle));
        if (text.fontSize)
            writer_.writeAttribute(ns::kGaugewren, "font-size", q(formatNumber(*text.fontSize)));
        const auto lines = splitLines(text.contents);
        const double leading = doc_.leading(&frame);
        if (text.kind == doc::TextKind::Point) {
            const TextPlacement placement = placementOf(text.matrix);
            writer_.writeAttribute("x", q(placement.x));
            writer_.writeAttribute("y", q(placement.y));
            if (!placement.transform.empty())
                writer_.writeAttribute("transform", q(placement.transform));
            writeLines(lines, placement.x, *parseNumber(placement.y), leading);
        } else if (text.kind == doc::TextKind::Area) {
            // Browsers without shape-inside still show the lines at the frame's top left.
            const auto bounds = doc_.bounds(frame.framePath()).value_or(doc::ArtRect{});
            const std::string x = formatNumber(static_cast<float>(double(bounds.left) - left_));
            const double y = page_.height - (double(bounds.top) - bottom_) + size;
            writer_.writeAttribute("x", q(x));
            writer_.writeAttribute("y", q(formatNumber(static_cast<float>(y))));
            writeLines(lines, x, y, leading);
        } else {
            writer_.writeStartElement(ns::kSvg, "textPath");
            writer_.writeAttribute(ns::kXlink, "href", q("#" + frameIds_.at(&frame)));
            if (text.pathOffset != 0)
                writer_.writeAttribute("startOffset", q(formatNumber(text.pathOffset)));
            writeLines(lines, "", 0, 0);
            writer_.writeEndElement();
        }
        writer_.writeEndElement();
        writer_.setAutoFormatting(true);
    }

    const doc::Document& doc_;
    QString out_;
    QXmlStreamWriter writer_;
    float width_ = 1, height_ = 1;
    double left_ = 0, bottom_ = 0;
    Page page_;
    std::unordered_set<std::string> usedIds_;
    std::unordered_map<const Art*, std::string> frameIds_;
};

} // namespace

std::string exportSvg(const doc::Document& document) {
    return Exporter(document).run();
}

std::optional<SvgError> exportSvgFile(const doc::Document& document, const std::string& path) {
    const std::string text = exportSvg(document);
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
