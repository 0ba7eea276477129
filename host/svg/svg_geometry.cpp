#include "host/svg/svg_geometry.h"

#include "host/svg/svg_path_data.h"
#include "host/svg/svg_values.h"

#include <2geom/bezier-curve.h>
#include <2geom/elliptical-arc.h>
#include <2geom/exception.h>
#include <2geom/path-sink.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace gw::svg {

// A missing attribute yields the fallback without touching `error`. One that is present but
// malformed, or whose unit has no pixel size, sets `error` and yields nothing, so callers can tell
// the two apart.
std::optional<double> numberAttribute(const XmlElement& e, const char* name, double fallback,
                                      std::string& error) {
    const std::string* text = e.attribute(name);
    if (!text) return fallback;
    auto length = parseLength(*text);
    std::optional<double> perUnit = length ? pixelsPerUnit(length->unit) : std::nullopt;
    if (!length || !perUnit) {
        error = "attribute '" + std::string(name) + "' is not a number or absolute length: '" +
                *text + "'";
        return std::nullopt;
    }
    return length->value * *perUnit;
}

namespace {

// Why lib2geom refused the path data, for the message: an unexpected character, a command
// with the wrong count of numbers, or no moveto first.
std::string describePathError(std::string_view d) {
    // The two tables run in parallel: a letter's position here indexes its count of numbers in
    // `arity`. 'C' is at position 8, where `arity` holds 6. A change to one needs the same change
    // to the other.
    static constexpr std::string_view commands = "MmLlHhVvCcSsQqTtAaZz";
    static constexpr int arity[] = {2, 2, 2, 2, 1, 1, 1, 1, 6, 6, 4, 4, 4, 4, 2, 2, 7, 7, 0, 0};
    std::size_t i = 0, commandAt = 0;
    char command = 0;
    int count = 0;
    auto isSeparator = [](char c) {
        return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
    };
    // Judges the command just finished, so it runs when the next letter appears and once more at
    // the end of the data. Repeated segments are allowed: "L 1 2 3 4" has 4 numbers, a multiple of
    // 2, but "L 1 2 3" leaves a remainder and is reported. Zero is handled apart because a modulo
    // by it is undefined.
    auto checkCount = [&]() -> std::string {
        if (!command) return {};
        const int n = arity[commands.find(command)];
        if (n == 0 ? count == 0 : count > 0 && count % n == 0) return {};
        return "command '" + std::string(1, command) + "' at character " +
               std::to_string(commandAt + 1) + " takes " + std::to_string(n) +
               " numbers per segment but has " + std::to_string(count);
    };
    while (i < d.size()) {
        const char c = d[i];
        if (isSeparator(c)) {
            ++i;
        } else if (commands.find(c) != std::string_view::npos) {
            if (auto problem = checkCount(); !problem.empty()) return problem;
            if (!command && c != 'M' && c != 'm')
                return "path data must begin with a moveto 'M', not '" + std::string(1, c) + "'";
            command = c;
            commandAt = i++;
            count = 0;
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' ||
                   c == '.') {
            if (!command) return "path data must begin with a moveto 'M'";
            std::size_t j = i + 1;
            // A sign continues a number only straight after an exponent letter, so "1e-2" counts
            // as one number while "1-2" counts as two.
            while (j < d.size() &&
                   (std::isdigit(static_cast<unsigned char>(d[j])) || d[j] == '.' || d[j] == 'e' ||
                    d[j] == 'E' ||
                    ((d[j] == '-' || d[j] == '+') && (d[j - 1] == 'e' || d[j - 1] == 'E'))))
                ++j;
            i = j;
            ++count;
        } else {
            return "unexpected '" + std::string(1, c) + "' at character " + std::to_string(i + 1);
        }
    }
    if (auto problem = checkCount(); !problem.empty()) return problem + " (at the end)";
    // Reached when the parser refused the data but this simpler scan found nothing to name.
    return "it cannot be read";
}

// Path data in error is drawn up to the error: what was read so far stays in the sink, with
// `error` saying where the rest was given up.
void readPathData(const XmlElement& e, Geom::PathSink& sink, std::string& error) {
    const std::string* d = e.attribute("d");
    if (!d) return;
    try {
        if (readSvgPathData(*d, sink)) return;
        error = "bad path data: " + describePathError(*d);
    } catch (const Geom::Exception&) {
        // lib2geom cannot place every arc, radii of wildly different sizes among them.
        error = "bad path data: an arc cannot be computed from its numbers";
    }
    sink.flush();
}

std::optional<Geom::PathVector> parsePathData(const XmlElement& e, std::string& error) {
    Geom::PathVector outline;
    Geom::SubpathInserter inserter(outline);
    Geom::PathIteratorSink<Geom::SubpathInserter> sink(inserter);
    readPathData(e, sink, error);
    return outline;
}

// Takes alternating x and y values. Fewer than two give an empty outline, and the loop bound keeps
// an unpaired last value from being read as a point.
Geom::PathVector points(const std::vector<double>& xy, bool closed) {
    Geom::PathVector out;
    if (xy.size() < 2) return out;
    Geom::PathBuilder builder(out);
    builder.moveTo({xy[0], xy[1]});
    for (std::size_t i = 2; i + 1 < xy.size(); i += 2)
        builder.lineTo({xy[i], xy[i + 1]});
    if (closed) builder.closePath();
    builder.flush();
    return out;
}

// Four quarter arcs with growing angle, from the rightmost point: centre (0,0) with both radii 10
// goes through (10,0), (0,10), (-10,0), (0,-10) and back. The last arc ends on exactly the
// starting coordinates, so toSubPaths can recognise the repeat and leave four anchors.
Geom::PathVector ellipse(double cx, double cy, double rx, double ry) {
    Geom::PathVector out;
    Geom::PathBuilder builder(out);
    builder.moveTo({cx + rx, cy});
    builder.arcTo(rx, ry, 0, false, true, {cx, cy + ry});
    builder.arcTo(rx, ry, 0, false, true, {cx - rx, cy});
    builder.arcTo(rx, ry, 0, false, true, {cx, cy - ry});
    builder.arcTo(rx, ry, 0, false, true, {cx + rx, cy});
    builder.closePath();
    builder.flush();
    return out;
}

// If either radius is zero or less the corners are square. Otherwise the outline starts just past
// the top left corner and alternates edges and quarter arcs, so the radii must already be limited
// to half the sides.
Geom::PathVector rectangle(double x, double y, double w, double h, double rx, double ry) {
    Geom::PathVector out;
    Geom::PathBuilder b(out);
    if (rx <= 0 || ry <= 0) {
        b.moveTo({x, y});
        b.lineTo({x + w, y});
        b.lineTo({x + w, y + h});
        b.lineTo({x, y + h});
    } else {
        b.moveTo({x + rx, y});
        b.lineTo({x + w - rx, y});
        b.arcTo(rx, ry, 0, false, true, {x + w, y + ry});
        b.lineTo({x + w, y + h - ry});
        b.arcTo(rx, ry, 0, false, true, {x + w - rx, y + h});
        b.lineTo({x + rx, y + h});
        b.arcTo(rx, ry, 0, false, true, {x, y + h - ry});
        b.lineTo({x, y + ry});
        b.arcTo(rx, ry, 0, false, true, {x + rx, y});
    }
    b.closePath();
    b.flush();
    return out;
}

} // namespace

// The result and `error` must be read together. Nothing with `error` untouched means the element
// is not a shape handled here; nothing with `error` set means unusable attributes. An empty
// outline is a valid shape that draws nothing, and a path can return an outline and an error at
// once. `error` is not cleared here, so it should arrive empty.
std::optional<Geom::PathVector> shapeOutline(const XmlElement& e, std::string& error) {
    if (!e.prefix.empty()) return std::nullopt;
    auto num = [&](const char* name, double fallback = 0) {
        return numberAttribute(e, name, fallback, error);
    };
    if (e.name == "path") return parsePathData(e, error);
    if (e.name == "line") {
        auto x1 = num("x1"), y1 = num("y1"), x2 = num("x2"), y2 = num("y2");
        if (!x1 || !y1 || !x2 || !y2) return std::nullopt;
        return points({*x1, *y1, *x2, *y2}, false);
    }
    if (e.name == "polyline" || e.name == "polygon") {
        const std::string* list = e.attribute("points");
        auto xy = parseNumberList(list ? *list : "");
        if (!xy) {
            error = "attribute 'points' is not a list of numbers";
            return std::nullopt;
        }
        if (xy->size() % 2) xy->pop_back(); // an odd number ends the list, as browsers draw it
        return points(*xy, e.name == "polygon");
    }
    if (e.name == "circle" || e.name == "ellipse") {
        auto cx = num("cx"), cy = num("cy");
        auto rx = num(e.name == "circle" ? "r" : "rx"), ry = num(e.name == "circle" ? "r" : "ry");
        if (!cx || !cy || !rx || !ry) return std::nullopt;
        if (*rx < 0 || *ry < 0) {
            error = "a negative radius";
            return std::nullopt;
        }
        if (*rx == 0 || *ry == 0) return Geom::PathVector(); // not drawn
        return ellipse(*cx, *cy, *rx, *ry);
    }
    if (e.name == "rect") {
        auto x = num("x"), y = num("y"), w = num("width"), h = num("height");
        if (!x || !y || !w || !h) return std::nullopt;
        if (*w < 0 || *h < 0) {
            error = "a negative width or height";
            return std::nullopt;
        }
        if (*w == 0 || *h == 0) return Geom::PathVector(); // not drawn
        // -1 marks a radius that was not given, which lets the steps below treat it like a
        // negative one.
        std::optional<double> rx = e.attribute("rx") ? num("rx") : std::optional<double>(-1);
        std::optional<double> ry = e.attribute("ry") ? num("ry") : std::optional<double>(-1);
        if (!rx || !ry) return std::nullopt;
        // One radius given stands for both; each is at most half the side.
        if (*rx < 0) rx = *ry;
        if (*ry < 0) ry = *rx;
        // With width 40, height 20 and only rx = 15, ry becomes 15 too, then the limits of 20 and
        // 10 leave radii 15 and 10. When neither was given both are still -1, which is raised to 0
        // and gives square corners.
        return rectangle(*x, *y, *w, *h, std::min(std::max(*rx, 0.0), *w / 2),
                         std::min(std::max(*ry, 0.0), *h / 2));
    }
    return std::nullopt;
}

namespace {

// Double precision ends here; points compared after this step are equal when they round to the
// same floats.
doc::ArtPoint art(Geom::Point p) {
    return {static_cast<float>(p[Geom::X]), static_cast<float>(p[Geom::Y])};
}

// The integral of a smooth function from a to b by composite Gauss-Legendre: for the speeds of
// arcs and of their cubics it reaches double precision, however small the shape.
template <typename F> double integrateSmooth(const F& f, double a, double b) {
    // The nodes are half of a symmetric eight-point rule: each is used on both sides of the
    // interval's middle, so the function is evaluated 8 times per interval, 256 times in all.
    static constexpr double kNode[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                                        0.9602898564975363};
    static constexpr double kWeight[4] = {0.3626837833783620, 0.3137066458778873,
                                          0.2223810344533745, 0.1012285362903763};
    constexpr int kIntervals = 32;
    const double h = (b - a) / kIntervals;
    double sum = 0;
    for (int i = 0; i < kIntervals; ++i) {
        const double mid = a + (i + 0.5) * h;
        for (int j = 0; j < 4; ++j)
            sum += kWeight[j] * (f(mid - 0.5 * h * kNode[j]) + f(mid + 0.5 * h * kNode[j]));
    }
    // The step is negative when b is below a; taking the absolute value gives arcs that sweep
    // backwards a positive length.
    return std::abs(sum * 0.5 * h);
}

// Length of the arc of `unit` (the unit circle to the ellipse) from angle a to b.
double ellipticalArcLength(const Geom::Affine& unit, double a, double b) {
    // The speed is the derivative of the mapped circle point, which does not depend on the
    // translation; leaving it in would add the ellipse's position to the speed.
    const Geom::Affine linear = unit.withoutTranslation();
    return integrateSmooth(
        [&](double t) { return Geom::L2(Geom::Point(-std::sin(t), std::cos(t)) * linear); }, a, b);
}

double cubicLength(Geom::Point p0, const Cubic& c) {
    const Geom::CubicBezier curve(p0, c.c1, c.c2, c.end);
    const Geom::D2<Geom::Bezier> velocity = Geom::derivative(curve.fragment());
    return integrateSmooth([&](double t) { return Geom::L2(velocity.valueAt(t)); }, 0, 1);
}

// The piece of the arc from angle a to b as a cubic through its ends, tangent there, with the
// handle length chosen so the cubic is exactly as long as the arc: lengths measured on the path
// are the arc's, not the approximation's.
Cubic arcPiece(const Geom::Affine& unit, double a, double b) {
    const Geom::Point p0 = Geom::Point(std::cos(a), std::sin(a)) * unit;
    const Geom::Point p3 = Geom::Point(std::cos(b), std::sin(b)) * unit;
    const Geom::Affine linear = unit.withoutTranslation();
    const Geom::Point t0 = Geom::Point(-std::sin(a), std::cos(a)) * linear;
    const Geom::Point t3 = Geom::Point(-std::sin(b), std::cos(b)) * linear;
    const double target = ellipticalArcLength(unit, a, b);
    // One factor `k` scales both end tangents, so the length depends on a single unknown. For a
    // backward sweep the starting `k` is negative, which turns both handles to the proper side.
    // For a quarter turn it starts near 0.5523.
    auto cubicOf = [&](double k) { return Cubic{p0 + k * t0, p3 - k * t3, p3}; };
    auto error = [&](double k) {
        const Cubic c = cubicOf(k);
        return cubicLength(p0, c) - target;
    };
    // Secant steps from the classic handle length, which is already within 1e-4.
    double k0 = 4.0 / 3.0 * std::tan((b - a) / 4), k1 = k0 * (1 - 1e-4);
    double e0 = error(k0), e1 = error(k1);
    // Stops once the length agrees to a relative 1e-14, or after 30 steps. Equal errors must also
    // stop it, since the step divides by their difference.
    for (int i = 0; i < 30 && std::abs(e1) > target * 1e-14 && e1 != e0; ++i) {
        const double k2 = k1 - e1 * (k1 - k0) / (e1 - e0);
        k0 = k1;
        e0 = e1;
        k1 = k2;
        e1 = error(k1);
    }
    return cubicOf(k1);
}

} // namespace

std::vector<Cubic> arcToCubics(const Geom::EllipticalArc& arc) {
    std::vector<Cubic> out;
    const double sweep = arc.sweepAngle();
    // A sweep that is no number (an arc of non-finite radii) still gives one piece, whose
    // points the caller refuses; never an unchecked cast.
    const double quarters = std::ceil(std::abs(sweep) / (M_PI / 2) - 1e-9);
    const int pieces =
        std::isfinite(quarters) ? static_cast<int>(std::clamp(quarters, 1.0, 8.0)) : 1;
    const double step = sweep / pieces;
    const Geom::Affine unit = arc.unitCircleTransform();
    const double start = arc.initialAngle().radians();
    for (int i = 0; i < pieces; ++i) {
        Cubic piece = arcPiece(unit, start + i * step, start + (i + 1) * step);
        if (i + 1 == pieces) piece.end = arc.finalPoint();
        out.push_back(piece);
    }
    return out;
}

// An anchor is smooth only if both handles have length and point in opposite directions; a
// retracted handle makes it a corner.
bool looksLikeCorner(const doc::Anchor& anchor) {
    const double ix = anchor.in.x - anchor.point.x, iy = anchor.in.y - anchor.point.y;
    const double ox = anchor.out.x - anchor.point.x, oy = anchor.out.y - anchor.point.y;
    const double inLength = std::hypot(ix, iy), outLength = std::hypot(ox, oy);
    if (inLength == 0 || outLength == 0) return true;
    const double cross = ix * oy - iy * ox, dot = ix * ox + iy * oy;
    // Dividing the cross product by both lengths gives the sine of the angle, so the tolerance
    // does not depend on handle size. With handles (-10,0) and (20,0.001) the cross product is
    // 0.01 against a limit of 0.2, so it is smooth; with (20,0.1) it is 1, a corner.
    return !(dot < 0 && std::abs(cross) <= 1e-4 * inLength * outLength);
}

namespace {

bool fits(Geom::Point p) {
    return doc::representable(p[Geom::X]) && doc::representable(p[Geom::Y]);
}

// Subpaths of cubic anchors made one segment at a time from points already in artwork
// coordinates; both the outline converter and the path data reader build with it.
class SubPathBuilder {
  public:
    explicit SubPathBuilder(const std::vector<std::size_t>& anchorCounts)
        : anchorCounts_(anchorCounts) {}

    // Once a point is too large the outline is refused whole: nothing more is worth building.
    void start(Geom::Point p) {
        if (tooLarge_ || !fits(p)) {
            tooLarge_ = true;
            return;
        }
        const doc::ArtPoint a = art(p);
        sub_.anchors.assign(1, {a, a, a, true});
    }

    void add(const Cubic& c) {
        if (tooLarge_ || !fits(c.c1) || !fits(c.c2) || !fits(c.end)) {
            tooLarge_ = true;
            return;
        }
        sub_.anchors.back().out = art(c.c1);
        const doc::ArtPoint end = art(c.end);
        sub_.anchors.push_back({end, art(c.c2), end, true});
    }

    // Lines get retracted handles, quadratics are raised, arcs become cubics.
    void add(const Geom::Curve& curve) {
        if (tooLarge_) return;
        if (auto* arc = dynamic_cast<const Geom::EllipticalArc*>(&curve); arc && !arc->isChord()) {
            for (const Cubic& piece : arcToCubics(*arc))
                add(piece);
            return;
        }
        const Geom::Point a = curve.initialPoint(), b = curve.finalPoint();
        if (auto* bezier = dynamic_cast<const Geom::BezierCurve*>(&curve)) {
            if (bezier->order() == 3)
                return add({bezier->controlPoint(1), bezier->controlPoint(2), b});
            if (bezier->order() == 2) return add(raised(a, bezier->controlPoint(1), b));
        }
        add({a, b, b});
    }

    static Cubic raised(Geom::Point a, Geom::Point q, Geom::Point b) {
        return {a + (q - a) * (2.0 / 3.0), b + (q - b) * (2.0 / 3.0), b};
    }

    // A closed path's repeated end point is folded into its first anchor, unless the counts say
    // the path had that anchor twice.
    void finish(bool closed) {
        if (tooLarge_) return;
        sub_.closed = closed;
        const bool counted = done_.size() < anchorCounts_.size();
        const bool repeatsStart =
            sub_.anchors.size() > 1 && sub_.anchors.back().point == sub_.anchors.front().point;
        if (closed && repeatsStart &&
            (!counted || anchorCounts_[done_.size()] < sub_.anchors.size())) {
            sub_.anchors.front().in = sub_.anchors.back().in;
            sub_.anchors.pop_back();
        }
        for (doc::Anchor& a : sub_.anchors)
            a.corner = looksLikeCorner(a);
        sub_.anchors.shrink_to_fit(); // kept as long as the drawing is open
        done_.push_back(std::move(sub_));
        sub_ = {};
    }

    std::optional<std::vector<SubPath>> take() {
        if (tooLarge_) return std::nullopt;
        return std::move(done_);
    }

  private:
    const std::vector<std::size_t>& anchorCounts_;
    SubPath sub_;
    std::vector<SubPath> done_;
    bool tooLarge_ = false;
};

// What the parser reports, built into subpaths as lib2geom's path builder would make paths of
// it (a segment after a close starts again at the last moveto; a close draws a line back
// unless the end is the start) and each point transformed as its curve's transform does.
class SubPathSink final : public Geom::PathSink {
  public:
    SubPathSink(const Geom::Affine& ctm, const std::vector<std::size_t>& anchorCounts)
        : ctm_(ctm), builder_(anchorCounts) {}

    void moveTo(Geom::Point const& p) override {
        flush();
        start_ = current_ = p;
        inPath_ = true;
        builder_.start(p * ctm_);
    }
    void lineTo(Geom::Point const& p) override {
        reopen();
        const Geom::Point end = p * ctm_;
        builder_.add({current_ * ctm_, end, end});
        current_ = p;
    }
    void quadTo(Geom::Point const& c, Geom::Point const& p) override {
        reopen();
        builder_.add(SubPathBuilder::raised(current_ * ctm_, c * ctm_, p * ctm_));
        current_ = p;
    }
    void curveTo(Geom::Point const& c0, Geom::Point const& c1, Geom::Point const& p) override {
        reopen();
        builder_.add({c0 * ctm_, c1 * ctm_, p * ctm_});
        current_ = p;
    }
    void arcTo(Geom::Coord rx, Geom::Coord ry, Geom::Coord angle, bool largeArc, bool sweep,
               Geom::Point const& p) override {
        reopen();
        Geom::EllipticalArc arc(current_, rx, ry, angle, largeArc, sweep, p);
        arc.transform(ctm_);
        builder_.add(arc);
        current_ = p;
    }
    void closePath() override {
        if (!inPath_) return;
        const Geom::Point end = current_ * ctm_, start = start_ * ctm_;
        if (end != start) builder_.add({end, start, start});
        builder_.finish(true);
        inPath_ = false;
    }
    void flush() override {
        if (!inPath_) return;
        builder_.finish(false);
        inPath_ = false;
    }

    std::optional<std::vector<SubPath>> take() { return builder_.take(); }

  private:
    void reopen() {
        if (!inPath_) moveTo(start_);
    }

    Geom::Affine ctm_;
    SubPathBuilder builder_;
    Geom::Point start_, current_; // in the path data's own units
    bool inPath_ = false;
};

} // namespace

std::optional<std::vector<SubPath>> toSubPaths(const Geom::PathVector& outline,
                                               const std::vector<std::size_t>& anchorCounts) {
    SubPathBuilder builder(anchorCounts);
    for (const Geom::Path& path : outline) {
        builder.start(path.initialPoint());
        for (std::size_t i = 0; i < path.size_default(); ++i)
            builder.add(path[i]);
        builder.finish(path.closed());
    }
    return builder.take();
}

std::optional<std::vector<SubPath>> pathDataSubPaths(const XmlElement& e, const Geom::Affine& ctm,
                                                     const std::vector<std::size_t>& anchorCounts,
                                                     std::string& error) {
    SubPathSink sink(ctm, anchorCounts);
    readPathData(e, sink, error);
    sink.flush();
    return sink.take();
}

// `pointText` alone decides how a point is written, including a change of coordinates if wanted.
// Subpaths without anchors are skipped.
std::string pathData(const std::vector<SubPath>& subpaths,
                     const std::function<std::string(doc::ArtPoint)>& pointText) {
    std::string d;
    auto point = [&](doc::ArtPoint p) { d += pointText(p); };
    for (const SubPath& sub : subpaths) {
        if (sub.anchors.empty()) continue;
        if (!d.empty()) d += ' ';
        d += "M ";
        point(sub.anchors[0].point);
        const std::size_t n = sub.anchors.size();
        // A closed subpath has one more segment than an open one, leading from the last anchor
        // back to the first through the modulo below. A triangle is therefore written with three L
        // commands before Z, and the repeated start is what toSubPaths folds away on reading.
        const std::size_t segments = sub.closed ? n : n - 1;
        for (std::size_t i = 0; i < segments; ++i) {
            const doc::Anchor& a = sub.anchors[i];
            const doc::Anchor& b = sub.anchors[(i + 1) % n];
            // Only a segment with both handles exactly on their anchors is a line, matching how
            // appendCurve stores straight segments; one extended handle is enough to need a C.
            if (a.out == a.point && b.in == b.point) {
                d += " L ";
            } else {
                d += " C ";
                point(a.out);
                d += ' ';
                point(b.in);
                d += ' ';
            }
            point(b.point);
        }
        if (sub.closed) d += " Z";
    }
    return d;
}

} // namespace gw::svg
