#pragma once
// Plain value types of the artwork model: points in points with y up, view pixels with v down.

#include <cmath>
#include <cstdint>

namespace gw::doc {

// Far beyond any drawing, yet small enough that sums and products of a few coordinates stay
// finite in single precision: art, text positions and page sizes stay within it.
constexpr double kMaxCoordinate = 1e15;

inline bool representable(double v) {
    return std::isfinite(v) && std::abs(v) <= kMaxCoordinate;
}

struct ArtPoint {
    float x = 0;
    float y = 0;
    bool operator==(const ArtPoint&) const = default;
};

// Artwork rectangle: top > bottom because y grows upwards.
struct ArtRect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    bool operator==(const ArtRect&) const = default;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
};

struct ViewPoint {
    int32_t h = 0;
    int32_t v = 0;
    bool operator==(const ViewPoint&) const = default;
};

struct ViewRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const ViewRect&) const = default;
};

// Affine map x' = a·x + c·y + tx, y' = b·x + d·y + ty (the SVG matrix(a b c d tx ty) order).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    bool operator==(const Matrix&) const = default;

    static Matrix translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

    ArtPoint apply(ArtPoint p) const {
        return {static_cast<float>(a * p.x + c * p.y + tx),
                static_cast<float>(b * p.x + d * p.y + ty)};
    }
    // This map first, then `next`.
    Matrix then(const Matrix& next) const {
        return {a * next.a + b * next.c,
                a * next.b + b * next.d,
                c * next.a + d * next.c,
                c * next.b + d * next.d,
                tx * next.a + ty * next.c + next.tx,
                tx * next.b + ty * next.d + next.ty};
    }
    bool isIdentity() const { return *this == Matrix{}; }
    bool representable() const {
        return doc::representable(a) && doc::representable(b) && doc::representable(c) &&
               doc::representable(d) && doc::representable(tx) && doc::representable(ty);
    }
};

} // namespace gw::doc
