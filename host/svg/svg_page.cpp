#include "host/svg/svg_page.h"

#include "host/svg/svg_values.h"

#include <2geom/transforms.h>

namespace gw::svg {

namespace {

constexpr double kMinPageSide = 1e-6;

// A size in points, or nullopt when absent or a percentage (the viewBox decides then).
std::optional<double> pageLength(const XmlElement& root, const char* name, std::string& error) {
    const std::string* text = root.attribute(name);
    if (!text) return std::nullopt;
    auto length = parseLength(*text);
    if (length && length->unit == "%") return std::nullopt;
    auto perUnit = length ? pointsPerUnit(length->unit) : std::nullopt;
    if (!perUnit) {
        error = "the page " + std::string(name) + " '" + *text + "' is not an absolute length";
        return std::nullopt;
    }
    if (length->value <= 0) {
        error = "the page " + std::string(name) + " must be positive";
        return std::nullopt;
    }
    return length->value * *perUnit;
}

} // namespace

std::optional<Page> readPage(const XmlElement& root, std::string& error, doc::PageOrigin origin) {
    std::optional<std::vector<double>> box;
    if (const std::string* text = root.attribute("viewBox")) {
        box = parseNumberList(*text);
        if (!box || box->size() != 4) {
            error = "viewBox needs four numbers: '" + *text + "'";
            return std::nullopt;
        }
        if ((*box)[2] <= 0 || (*box)[3] <= 0) {
            error = "viewBox width and height must be positive";
            return std::nullopt;
        }
        for (double v : *box)
            if (!doc::representable(v)) {
                error = "viewBox numbers must lie within 1e15: '" + *text + "'";
                return std::nullopt;
            }
    }
    auto width = pageLength(root, "width", error);
    if (!error.empty()) return std::nullopt;
    auto height = pageLength(root, "height", error);
    if (!error.empty()) return std::nullopt;

    Page page;
    if (box) {
        const double bw = (*box)[2], bh = (*box)[3];
        // A missing side follows the viewBox's proportions; both missing: one unit a pixel.
        page.width = width ? *width : height ? *height * bw / bh : bw * 0.75;
        page.height = height ? *height : width ? *width * bh / bw : bh * 0.75;
        double sx = page.width / bw, sy = page.height / bh, tx = 0, ty = 0;
        std::string aspect = "xMidYMid meet";
        if (const std::string* par = root.attribute("preserveAspectRatio")) aspect = *par;
        if (aspect.find("none") == std::string::npos) {
            const bool slice = aspect.find("slice") != std::string::npos;
            const double s = slice ? std::max(sx, sy) : std::min(sx, sy);
            auto offset = [&](const char* min, const char* max, double room) {
                if (aspect.find(min) != std::string::npos) return 0.0;
                if (aspect.find(max) != std::string::npos) return room;
                return room / 2;
            };
            tx = offset("xMin", "xMax", page.width - bw * s);
            ty = offset("YMin", "YMax", page.height - bh * s);
            sx = sy = s;
        }
        page.userToArt =
            Geom::Translate(-(*box)[0], -(*box)[1]) * Geom::Scale(sx, sy) * Geom::Translate(tx, ty);
    } else {
        page.width = width.value_or(300 * 0.75); // the CSS default replaced-element size
        page.height = height.value_or(150 * 0.75);
        page.userToArt = Geom::Scale(0.75, 0.75);
    }
    // A page the model cannot represent, or one too small to be seen, cannot be drawn on.
    if (!doc::representable(page.width) || !doc::representable(page.height) ||
        page.width < kMinPageSide || page.height < kMinPageSide) {
        error = "the page size must lie between 1e-6 and 1e15 points";
        return std::nullopt;
    }
    const double top = origin == doc::PageOrigin::TopLeft ? 0 : page.height;
    page.userToArt = page.userToArt * Geom::Affine(1, 0, 0, -1, 0, top);
    for (int i = 0; i < 6; ++i)
        if (!doc::representable(page.userToArt[i])) {
            error = "the viewBox maps onto the page by a scale too large to draw";
            return std::nullopt;
        }
    for (const char* side : {"width", "height"})
        if (const std::string* text = root.attribute(side); text && page.unit.empty())
            if (auto length = parseLength(*text)) page.unit = length->unit;
    return page;
}

doc::Matrix textMatrix(double x, double y, const Geom::Affine& ctm, bool normalize,
                       double* fontScale) {
    Geom::Affine glyph = Geom::Affine(1, 0, 0, -1, 0, 0) * Geom::Translate(x, y) * ctm;
    double scale = 1;
    if (normalize) {
        scale = ctm.descrim();
        if (scale > 0)
            glyph = Geom::Scale(1 / scale, 1 / scale) * glyph;
        else
            scale = 1;
    }
    if (fontScale) *fontScale = scale;
    return toMatrix(glyph);
}

} // namespace gw::svg
