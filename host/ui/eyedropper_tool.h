#pragma once
// The host's own eyedropper: a click on art takes its paint (fill and stroke) and gives it to
// the selected paths, or, with nothing selected, to the art drawn next.

#include "host/document/document.h"

#include <QPoint>

namespace gw::ui {

enum class EyedropperResult { Nothing, ArtRestyled, CurrentStyleSet };

EyedropperResult pickStyle(doc::Document& document, const doc::DocumentView& view, QPoint at);

} // namespace gw::ui
