#include "host/document/appearance.h"

namespace gw::doc {

void transformAppearance(Appearance& appearance, const Matrix& m) {
    for (auto* gradient : {&appearance.fillGradient, &appearance.strokeGradient})
        if (*gradient) (*gradient)->toArtwork = (*gradient)->toArtwork.then(m);
}

} // namespace gw::doc
