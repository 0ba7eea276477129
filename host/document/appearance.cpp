/*
 * Carries an appearance through a change of its art's place, and lends one art's paint to another.
 * The stored matrices lead towards artwork points, so a change is appended with then(m): inner
 * space first, m last. withPaintOf builds a matrix from one box to the other, sends only the
 * gradients through transformAppearance and lays the outcome over a copy of the target.
 */
#include "host/document/appearance.h"

namespace gw::doc {

void transformAppearance(Appearance& appearance, const Matrix& m) {
    for (auto* gradient : {&appearance.fillGradient, &appearance.strokeGradient})
        if (*gradient) (*gradient)->toArtwork = (*gradient)->toArtwork.then(m);
    for (auto* pattern : {&appearance.fillPattern, &appearance.strokePattern})
        if (*pattern) {
            (*pattern)->art.toArtwork = (*pattern)->art.toArtwork.then(m);
            (*pattern)->tileToArtwork = (*pattern)->tileToArtwork.then(m);
        }
    if (appearance.clip) appearance.clip->toArtwork = appearance.clip->toArtwork.then(m);
    if (appearance.mask) {
        appearance.mask->art.toArtwork = appearance.mask->art.toArtwork.then(m);
        appearance.mask->regionToArtwork = appearance.mask->regionToArtwork.then(m);
    }
    if (appearance.markers) {
        // userLinear takes only scale, turn and skew; with tx and ty left in, moving the art by
        // 100 points would add a shift to it.
        Matrix linear = m;
        linear.tx = linear.ty = 0;
        appearance.markers->userLinear = appearance.markers->userLinear.then(linear);
    }
    if (appearance.picture) {
        appearance.picture->toArtwork = appearance.picture->toArtwork.then(m);
        appearance.picture->drawing.toArtwork = appearance.picture->drawing.toArtwork.then(m);
        appearance.picture->viewportToArtwork = appearance.picture->viewportToArtwork.then(m);
    }
}

Appearance withPaintOf(const Appearance& target, const Appearance& source, const ArtRect& from,
                       const ArtRect& to) {
    const double fromWidth = from.width(), fromHeight = from.height();
    const double toWidth = to.width(), toHeight = to.height();
    Matrix fit = Matrix::translation(to.left - from.left, to.bottom - from.bottom);
    // A point keeps its relative place: where from spans 10 to 30 and to spans 100 to 140, x = 20
    // goes to 10, then 20, then 120, the middle of both. A zero size in from would divide by zero,
    // so the plain move above stands.
    if (fromWidth > 0 && fromHeight > 0 && toWidth > 0 && toHeight > 0)
        fit = Matrix::translation(-from.left, -from.bottom)
                  .then(Matrix::scaling(toWidth / fromWidth, toHeight / fromHeight))
                  .then(Matrix::translation(to.left, to.bottom));
    // Holds the gradients alone, so the fit cannot reach the source's patterns.
    Appearance paint;
    paint.fillGradient = source.fillGradient;
    paint.strokeGradient = source.strokeGradient;
    transformAppearance(paint, fit);
    Appearance out = target;
    out.fillGradient = paint.fillGradient;
    out.strokeGradient = paint.strokeGradient;
    // Tiles stay where they lie, their size kept, so that the target continues the source's
    // texture; one that shows nothing is not taken, and the target keeps the style's colour.
    auto taken = [](const std::optional<Pattern>& pattern) {
        // An empty result also clears the target's own pattern.
        return pattern && pattern->art.content ? pattern : std::nullopt;
    };
    out.fillPattern = taken(source.fillPattern);
    out.strokePattern = taken(source.strokePattern);
    out.fillOpacity = source.fillOpacity;
    out.strokeOpacity = source.strokeOpacity;
    out.opacity = source.opacity;
    return out;
}

} // namespace gw::doc
