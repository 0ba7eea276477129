#pragma once
// The host's own eyedropper: a click on art takes its paint (fill and stroke, with gradients
// and opacity) and gives it to the selected paths, or, with nothing selected, its fill and
// stroke to the art drawn next.

#include "host/document/document.h"

namespace gw::editing {

enum class EyedropperResult { Nothing, ArtRestyled, CurrentStyleSet };

// `at`: a pixel of the view.
EyedropperResult pickStyle(doc::Document& document, const doc::DocumentView& view,
                           doc::ViewPoint at);

} // namespace gw::editing
