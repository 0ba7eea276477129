/*
 * Turns the root's viewBox, width and height into a page size in points and a matrix from user
 * units to artwork, and goes the other way when the page is resized. Reading checks the viewBox
 * first, then the sides, fills in what is missing, and fits and flips the coordinates last.
 * Resizing works out new attributes, puts them on a copy of the root and runs the same reading
 * over it, handing them back if the art lands where it should. Text matrices are built on a given
 * matrix, with its scale moved to the font size on request.
 */
#include "host/svg/svg_page.h"

#include "host/svg/svg_values.h"

#include <2geom/rect.h>
#include <2geom/transforms.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace gw::svg {

namespace {

constexpr double kMinPageSide = 1e-6;

// A size in points, or nullopt when absent or a percentage (the viewBox decides then).
std::optional<double> pageLength(const XmlElement& root, const char* name, std::string& error) {
    // Nullopt has two meanings here: with error empty the side is merely undecided, with error set
    // the reading must stop. readPage tells them apart by error alone, so error has to be empty
    // when readPage is called.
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
        // With viewBox 0 0 200 100 and just a width of 100 points, the height becomes 100 * 100 /
        // 200 = 50. With neither side given the page is 150 by 75 points, as a CSS pixel is 0.75
        // points.
        const double bw = (*box)[2], bh = (*box)[3];
        // A missing side follows the viewBox's proportions; both missing: one unit a pixel.
        page.width = width ? *width : height ? *height * bw / bh : bw * 0.75;
        page.height = height ? *height : width ? *width * bh / bw : bh * 0.75;
        double sx = page.width / bw, sy = page.height / bh, tx = 0, ty = 0;
        std::string aspect = "xMidYMid meet";
        if (const std::string* par = root.attribute("preserveAspectRatio")) aspect = *par;
        if (aspect.find("none") == std::string::npos) {
            // Meet takes the smaller scale so that the whole viewBox shows, slice the larger so
            // that the page is covered. A 100 by 100 viewBox on a 300 by 100 page has scales 3 and
            // 1: meet takes 1, which leaves 200 points of room across, and the middle alignment
            // moves the art by 100.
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
        // lib2geom applies the leftmost factor first: the viewBox corner goes to the origin, then
        // comes the scale, then the alignment.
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
    // A top-left origin maps y to -y, so the page lies below zero; a bottom-left one maps y to
    // height - y, so the page's lower edge is at zero.
    const double top = origin == doc::PageOrigin::TopLeft ? 0 : page.height;
    page.userToArt = page.userToArt * Geom::Affine(1, 0, 0, -1, 0, top);
    for (int i = 0; i < 6; ++i)
        if (!doc::representable(page.userToArt[i])) {
            error = "the viewBox maps onto the page by a scale too large to draw";
            return std::nullopt;
        }
    // A width without a unit leaves the field empty, and then the height's unit is taken.
    for (const char* side : {"width", "height"})
        if (const std::string* text = root.attribute(side); text && page.unit.empty())
            if (auto length = parseLength(*text)) page.unit = length->unit;
    page.origin = origin;
    return page;
}

std::vector<std::pair<std::string, std::string>>
resizedPageAttributes(const XmlElement& root, const Page& was, const doc::ArtRect& page) {
    const double left = page.left, right = page.right;
    const double bottom = std::min(page.bottom, page.top), top = std::max(page.bottom, page.top);
    // Written as negated comparisons so that a NaN side ends here as well as an empty page.
    if (!(right > left) || !(top > bottom)) return {};
    const double width = right - left, height = top - bottom;
    // The page in the root's user units: the art keeps its own coordinates.
    const Geom::Affine toUser = was.userToArt.inverse();
    // The flip between artwork and user units swaps top and bottom; Rect sorts the two corners, so
    // min is the viewBox corner again.
    const Geom::Rect user(Geom::Point(left, top) * toUser, Geom::Point(right, bottom) * toUser);
    const double size = std::max(user.width(), user.height());
    // To a millionth of the page, about what its single-precision size holds: 297mm stays
    // "297mm" rather than its rounding noise.
    auto number = [&](double value, double scale) {
        // Decimals shrink as the scale grows: for 297.00001 at scale 297 the logarithm's floor is
        // 2, so 4 decimals give "297.0000", which is trimmed to "297". The buffer holds the
        // longest finite double, 309 digits, with 30 decimals.
        const int decimals = std::clamp(6 - static_cast<int>(std::floor(std::log10(scale))), 0, 30);
        std::array<char, 400> buffer{};
        auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, decimals);
        std::string text(buffer.data(), ec == std::errc() ? end : buffer.data());
        // Zeros are trimmed only behind a decimal point, or "300" would become "3".
        if (text.find('.') != std::string::npos) {
            text.erase(text.find_last_not_of('0') + 1);
            if (text.back() == '.') text.pop_back();
        }
        return text.empty() || text == "-0" ? std::string("0") : text;
    };
    // A copy of the root's attributes as the reader keys them, to check the result on.
    XmlElement resized;
    for (std::size_t i = 0; i < root.writtenAttributes.size(); ++i)
        if (const std::string_view key = root.key(i); !key.empty())
            resized.addAttribute(std::string(key), root.writtenAttributes[i].second);
    std::vector<std::pair<std::string, std::string>> out;
    auto set = [&](const std::string& name, const std::string& value) {
        // A changed attribute goes both to the result and to the copy, so the check below reads
        // what the caller will write.
        out.emplace_back(name, value);
        for (auto& [key, written] : resized.writtenAttributes)
            if (key == name) {
                written = value;
                return;
            }
        resized.addAttribute(name, value);
    };
    const bool hasBox = root.attribute("viewBox") != nullptr;
    const std::optional<double> pageUnit = pointsPerUnit(was.unit);
    // A side given as a length keeps its unit; without a viewBox a side must be given.
    for (auto [name, points] : {std::pair{"width", width}, {"height", height}}) {
        const std::string* text = root.attribute(name);
        std::optional<Length> length = text ? parseLength(*text) : std::nullopt;
        std::optional<double> perUnit = length ? pointsPerUnit(length->unit) : std::nullopt;
        // With a viewBox, a side that has no absolute length stays as it is and is derived again
        // on reading. Without one it is written in the page's unit, or else as plain pixels of
        // 0.75 points.
        if (!perUnit && !hasBox) {
            length = Length{0, pageUnit ? was.unit : ""};
            perUnit = pageUnit ? *pageUnit : 0.75;
        }
        if (perUnit) set(name, number(points / *perUnit, points / *perUnit) + length->unit);
    }
    // Without a viewBox the user origin is the page corner, so a page that moves away from it
    // needs one. Offsets up to a billionth of the page count as rounding.
    const bool moved = std::abs(user.left()) > size * 1e-9 || std::abs(user.top()) > size * 1e-9;
    if (hasBox || moved)
        set("viewBox", number(user.left(), size) + " " + number(user.top(), size) + " " +
                           number(user.width(), size) + " " + number(user.height(), size));

    // What the reader will make of it: this page, with the art where it is on it now.
    std::string error;
    const std::optional<Page> reread = readPage(resized, error, was.origin);
    if (!reread) return {};
    const doc::ArtRect placed = doc::pageArtboard(static_cast<float>(reread->width),
                                                  static_cast<float>(reread->height), was.origin)
                                    .bounds;
    // Artwork coordinates count from the page's corner, so the art's coordinates change by this
    // shift when the corner moves.
    const Geom::Point shift(left - placed.left, bottom - std::min(placed.bottom, placed.top));
    const double tolerance = 1e-6 * std::max({width, height, 1.0});
    // Both mappings only scale and move along the axes, so two opposite corners settle the whole
    // match. This turns down a root whose preserveAspectRatio or derived side would put the art
    // elsewhere.
    for (const Geom::Point corner : {user.min(), user.max()})
        if (!Geom::are_near(corner * reread->userToArt, corner * was.userToArt - shift, tolerance))
            return {};
    if (std::abs(reread->width - width) > tolerance ||
        std::abs(reread->height - height) > tolerance)
        return {};
    return out;
}

doc::Matrix textMatrix(double x, double y, const Geom::Affine& ctm, bool normalize,
                       double* fontScale) {
    // The flip comes first because glyphs have y up and user space has y down.
    Geom::Affine glyph = Geom::Affine(1, 0, 0, -1, 0, 0) * Geom::Translate(x, y) * ctm;
    double scale = 1;
    if (normalize) {
        // descrim is the square root of the determinant's size. At 0.75 a 16 unit font becomes 12
        // points and the matrix loses that factor. The inverse scale stands leftmost, so the
        // text's position does not change. A singular ctm has scale 0 and keeps its matrix, with a
        // font scale of 1.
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
