#pragma once
// The host's own Selection Tool under the mouse: a click selects the object under it (or the
// anchor point under it alone), Shift adds or takes away, a drag from empty space draws a
// marquee (with Alt it takes only the anchors inside), and a drag from selected art moves it.

#include "host/document/document.h"

#include <QRect>

namespace gw::ui {

class SelectionTool {
  public:
    enum class Outcome {
        Nothing,
        SelectionChanged,
        ArtMoved, // the document changed: a host tells its listeners
    };

    Outcome press(doc::Document& document, const doc::DocumentView& view, QPoint at, bool shift);
    Outcome drag(doc::Document& document, const doc::DocumentView& view, QPoint at);
    Outcome release(doc::Document& document, const doc::DocumentView& view, QPoint at, bool alt);

    // The marquee being drawn, in view pixels; null when there is none.
    QRect marquee() const;
    bool moving() const { return moving_; }

  private:
    enum class Gesture { None, Marquee, Move };

    Gesture gesture_ = Gesture::None;
    QPoint pressedAt_;
    QPoint current_;
    doc::ArtPoint lastArtPoint_;
    bool moving_ = false; // past the distance that tells a drag from a click
};

} // namespace gw::ui
