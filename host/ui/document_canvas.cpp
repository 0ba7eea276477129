/*
 * Shows the current document's first view and turns mouse, wheel and key events into scrolling,
 * zooming, panning or tool input. Painting has three stages: artwork with grid, selection and gap
 * line is kept in artwork_, a copy with the modules' annotations becomes frame_, and paintEvent
 * puts that on screen with the tool's overlay on top. Changes only mark things as stale; flush()
 * brings the frame up to date. View changes pass through viewMoved(), which tells the host,
 * refreshes the rulers and flushes. Tool results pass through afterTool(), which decides what to
 * repaint and whom to tell.
 */
#include "host/ui/document_canvas.h"

#include "host/editing/selection.h"
#include "host/rendering/artwork_painter.h"
#include "host/runtime/dialogs/drawer_port.h"
#include "host/runtime/host.h"
#include "host/runtime/host_actions.h"
#include "host/runtime/host_objects.h"
#include "host/runtime/tool_events.h"
#include "host/ui/canvas_overlays.h"
#include "host/ui/ruler.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace gw::ui {

namespace {

const QColor kEmptyCanvas(72, 72, 76);

// The zoom steps a designer knows, in pixels per point.
constexpr std::array kZoomSteps{0.03125, 0.0625, 0.125, 0.25, 0.3333, 0.5,  0.6667, 1.0,  1.5, 2.0,
                                3.0,     4.0,    6.0,   8.0,  12.0,   16.0, 24.0,   32.0, 64.0};
// The limits are the ends of the list, and zoomIn and zoomOut search it by halves, so the steps
// must stay in ascending order.
constexpr double kMinZoom = kZoomSteps.front();
constexpr double kMaxZoom = kZoomSteps.back();

doc::ViewPoint viewPoint(QPoint at) {
    return {at.x(), at.y()};
}

int32_t modifierBits(Qt::KeyboardModifiers modifiers) {
    int32_t bits = 0;
    if (modifiers & Qt::ShiftModifier) bits |= kShiftKey;
    if (modifiers & Qt::AltModifier) bits |= kAltKey;
    return bits;
}

int32_t modifierBitOfKey(int key) {
    if (key == Qt::Key_Shift) return kShiftKey;
    if (key == Qt::Key_Alt) return kAltKey;
    return 0;
}

// A QRect made from two corners includes the second one, hence the minus one: left 10 and right 20
// cover pixels 10 to 19, a width of 10.
QRect toQRect(const ViewRect& rect) {
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

} // namespace

DocumentCanvas::DocumentCanvas(Host& host, ToolEvents& tools, QWidget* parent)
    : QAbstractScrollArea(parent), host_(host), tools_(tools),
      horizontalRuler_(new Ruler(Qt::Horizontal, this)),
      verticalRuler_(new Ruler(Qt::Vertical, this)), rulerCorner_(new QWidget(this)) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is down, and the rulers and tools also
    // follow a hovering cursor.
    viewport()->setMouseTracking(true);
    // Qt no longer clears the viewport before a paint, so paintEvent has to fill the area itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    rulerCorner_->setAutoFillBackground(true);
    QPalette corner = rulerCorner_->palette();
    corner.setColor(QPalette::Window, QColor(236, 236, 238));
    rulerCorner_->setPalette(corner);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    setRulersShown(true);
}

DocumentCanvas::~DocumentCanvas() {
    // The listener captures this canvas, so it must be gone from the document before the canvas
    // is.
    watch(nullptr);
}

// Keeps one listener on one document at a time. Watching the same document again changes nothing,
// so its kept artwork survives.
void DocumentCanvas::watch(doc::Document* document) {
    if (watched_ == document) return;
    // A closed document is gone, and its listeners with it.
    if (watched_ && host_.workspace().contains(watched_)) watched_->removeListener(listener_);
    watched_ = document;
    artwork_.invalidateAll();
    // The listener only records what changed. Drawing waits for the next flush(), so many changes
    // in a row cost one repaint.
    listener_ = document ? document->addListener([this](const doc::ArtChange& change) {
        artwork_.apply(change);
        artworkDirty_ = true;
    })
                         : 0;
}

doc::Document* DocumentCanvas::document() const {
    return host_.workspace().current();
}

// Null without a document or when it has no view; callers test this before they touch either.
doc::DocumentView* DocumentCanvas::view() const {
    doc::Document* current = document();
    return current && !current->views().empty() ? current->views().front().get() : nullptr;
}

// At least one pixel each way, so a collapsed viewport never gives the view an empty size.
QSize DocumentCanvas::viewSize() const {
    return viewport()->size().expandedTo(QSize(1, 1));
}

// ---- painting ------------------------------------------------------------------------------

void DocumentCanvas::renderArtwork() {
    doc::Document* current = document();
    doc::DocumentView* shown = view();
    if (!current || !shown) {
        artwork_.invalidateAll();
        return;
    }
    // Whatever the callback paints becomes part of the kept image. A new selection or gap
    // therefore needs artworkChanged(), as a plain viewport update would show the old one.
    artwork_.update(*current, *shown, [&](QPainter& painter, const QRect&) {
        paintGrid(painter, *current, *shown);
        // The selection is looked for in every node; most of the time there is none.
        if (editing::anythingSelected(*current)) paintSelection(painter, *current, *shown);
        // While art moves the gap is out of date; it is measured again when the move ends.
        if (!artInMotion_) paintGapLine(painter, gap_, *shown);
    });
}

// Brings the frame up to date in one of two ways: all of it when the artwork or the size changed,
// otherwise only the areas that modules asked for. The invalidations are taken first in either
// case, so none is left over to be drawn again later.
void DocumentCanvas::flush() {
    const std::vector<Invalidation> invalidations = host_.takeInvalidations();
    doc::DocumentView* shown = view();
    if (!shown) {
        frame_ = QImage();
        artwork_.invalidateAll();
        viewport()->update();
        return;
    }
    const QSize size(shown->width(), shown->height());
    if (artworkDirty_ || frame_.size() != size) {
        // Everything is new: the whole view's annotations cover every area asked for.
        artworkDirty_ = false;
        renderArtwork();
        // Annotations go onto a copy, which leaves artwork_ free of them; the partial path below
        // needs that image to wipe old annotations away.
        frame_ = artwork_.image().copy();
        QPainter painter(&frame_);
        DrawerPort port{&painter, 0};
        host_.drawAnnotations(shown, toPortRef(port), {});
        viewport()->update();
        return;
    }
    std::vector<ViewRect> areas;
    QRegion region;
    for (const Invalidation& invalidation : invalidations) {
        if (invalidation.view != shown) continue;
        // Only the part inside the frame counts for clipping and updating, while the host is given
        // the area as it was asked for.
        const QRect area = toQRect(invalidation.rect).intersected(frame_.rect());
        if (area.isEmpty()) continue;
        areas.push_back(invalidation.rect);
        region += area;
    }
    if (areas.empty()) return;
    // Annotations are drawn afresh over clean artwork inside the areas and nowhere else, so
    // exclusive-or drawing never meets its own earlier strokes.
    QPainter painter(&frame_);
    painter.setClipRegion(region);
    painter.drawImage(0, 0, artwork_.image());
    DrawerPort port{&painter, 0};
    host_.drawAnnotations(shown, toPortRef(port), areas);
    painter.end();
    viewport()->update(region);
}

// Marks everything stale without drawing; the next flush() repaints it.
void DocumentCanvas::artworkChanged() {
    artwork_.invalidateAll();
    artworkDirty_ = true;
}

void DocumentCanvas::showGap(std::optional<geometry::Gap> gap) {
    // Two missing gaps count as equal, a missing and a present one do not. An unchanged gap then
    // returns early and saves a full repaint.
    const auto same = [](const std::optional<geometry::Gap>& a,
                         const std::optional<geometry::Gap>& b) {
        if (!a || !b) return !a && !b;
        return a->onFirst == b->onFirst && a->onSecond == b->onSecond;
    };
    if (same(gap, gap_)) return;
    gap_ = gap;
    artworkChanged();
}

void DocumentCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    if (frame_.isNull()) {
        painter.fillRect(event->rect(), kEmptyCanvas);
        painter.setPen(QColor(200, 200, 204));
        painter.drawText(viewport()->rect(), Qt::AlignCenter,
                         tr("Open a drawing to measure it\n(File \u203a Open\u2026, Ctrl+O)"));
        return;
    }
    // Copies just the exposed part of the finished frame.
    painter.drawImage(event->rect().topLeft(), frame_, event->rect());
    // The overlay is drawn on the viewport and not into the frame, so a moving marquee needs only
    // an update() and leaves no trace behind.
    if (CanvasTool* tool = currentTool()) tool->paintOverlay(painter);
}

// ---- zoom and scroll -------------------------------------------------------------------------

void DocumentCanvas::documentReplaced() {
    // The listener moves over first. Then the tool and any panning are dropped, so a half-done
    // gesture does not go on in another document.
    watch(document());
    resetTool();
    panFrom_.reset();
    if (doc::DocumentView* shown = view()) {
        const QSize size = viewSize();
        // A view that already has the viewport's size keeps its zoom and position; another one is
        // resized and fitted to the page.
        if (shown->width() != size.width() || shown->height() != size.height()) {
            shown->setSize(size.width(), size.height());
            shown->fitRect(document()->documentRect());
        }
        updateScrollBars();
        // A new window onto a document is a view change: the modules take it as their view.
        viewMoved();
    } else {
        updateScrollBars();
        refreshRulers();
        flush();
    }
    emit zoomChanged(view() ? view()->zoom() : 1);
}

void DocumentCanvas::updateScrollBars() {
    doc::DocumentView* shown = view();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // Setting ranges and values would otherwise call scrollContentsBy(), which would move the
    // view's origin from half-updated bars.
    const QSignalBlocker blockH(h), blockV(v);
    if (!shown) {
        h->setRange(0, 0);
        v->setRange(0, 0);
        return;
    }
    // The page with a pasteboard around it as wide as the page, and wherever the view is now.
    const doc::ArtRect page = document()->documentRect();
    // The larger side of the page, but at least 100 points: a page 600 wide and 400 high gets 600
    // on every side.
    const float margin = std::max({page.width(), page.height(), 100.f});
    const doc::ArtRect seen = shown->visibleArtRect();
    extent_ = {std::min(page.left - margin, seen.left), std::max(page.top + margin, seen.top),
               std::max(page.right + margin, seen.right),
               std::min(page.bottom - margin, seen.bottom)};
    const double zoom = shown->zoom();
    // The range is what does not fit on screen. An extent 1800 wide at zoom 0.5 takes 900 pixels,
    // so a view of 800 leaves a range of 0 to 100.
    h->setRange(0, std::max(0, int(extent_.width() * zoom) - shown->width()));
    v->setRange(0, std::max(0, int(extent_.height() * zoom) - shown->height()));
    h->setPageStep(shown->width());
    v->setPageStep(shown->height());
    // The distance of the view's origin from the extent's left and top edges in pixels.
    // scrollContentsBy() does the reverse, so the two must change together.
    h->setValue(int(std::lround((shown->origin().x - extent_.left) * zoom)));
    v->setValue(int(std::lround((extent_.top - shown->origin().y) * zoom)));
}

// Ignores the step it is given and works the origin out from the bars' values, so rounding does
// not add up over many scrolls. It relies on extent_ as updateScrollBars() last left it.
void DocumentCanvas::scrollContentsBy(int, int) {
    doc::DocumentView* shown = view();
    if (!shown) return;
    const double zoom = shown->zoom();
    shown->setOrigin({float(extent_.left + horizontalScrollBar()->value() / zoom),
                      float(extent_.top - verticalScrollBar()->value() / zoom)});
    viewMoved();
}

void DocumentCanvas::viewMoved() {
    doc::DocumentView* shown = view();
    if (!shown) return;
    // The host hears of the change before flush(), so areas it invalidates in answer are taken up
    // by the same repaint.
    actions::viewChanged(host_, *shown);
    refreshRulers();
    artworkDirty_ = true; // the kept artwork moves or is painted anew, as the view asks
    flush();
}

// Changes the zoom while the art under `anchor`, a viewport pixel, stays where it is. The zoom is
// clamped to the range of the steps.
void DocumentCanvas::zoomTo(double pixelsPerPoint, QPoint anchor) {
    doc::DocumentView* shown = view();
    if (!shown) return;
    const double zoom = std::clamp(pixelsPerPoint, kMinZoom, kMaxZoom);
    // Must be read before the zoom changes, as the conversion uses the old one.
    const doc::ArtPoint fixed = shown->viewToArt(viewPoint(anchor));
    shown->setZoom(zoom);
    // Puts the origin back by the anchor's distance in art units. With the fixed point at x 100,
    // the anchor at pixel 200 and zoom 2, the origin becomes 0, and (100 - 0) * 2 is 200 again.
    // For y the distance is added, since art y grows upwards.
    shown->setOrigin({float(fixed.x - anchor.x() / zoom), float(fixed.y + anchor.y() / zoom)});
    updateScrollBars();
    viewMoved();
    emit zoomChanged(zoom);
}

void DocumentCanvas::zoomIn() {
    if (doc::DocumentView* shown = view()) {
        // The factor makes a zoom a hair under a step count as that step: 0.9995 becomes about
        // 1.0005, so the next one is 1.5 and not 1.0. Past the last step the maximum stays.
        const auto next =
            std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), shown->zoom() * 1.001);
        zoomTo(next == kZoomSteps.end() ? kMaxZoom : *next, viewport()->rect().center());
    }
}

void DocumentCanvas::zoomOut() {
    if (doc::DocumentView* shown = view()) {
        // Finds the first step not below the current zoom and takes the one before it. From 1.0
        // that is 0.6667; from 1.2 the search stops at 1.5 and the answer is 1.0.
        auto below = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), shown->zoom() * 0.999);
        zoomTo(below == kZoomSteps.begin() ? kMinZoom : *(below - 1), viewport()->rect().center());
    }
}

void DocumentCanvas::zoomToFit() {
    doc::DocumentView* shown = view();
    if (!shown) return;
    shown->fitRect(document()->documentRect());
    updateScrollBars();
    viewMoved();
    // fitRect chose the zoom, so it is read back from the view.
    emit zoomChanged(shown->zoom());
}

void DocumentCanvas::zoomToActualSize() {
    zoomTo(1, viewport()->rect().center());
}

bool DocumentCanvas::viewportEvent(QEvent* event) {
    // The viewport also changes size when the rulers come and go, without the canvas resizing.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move) placeRulers();
    if (event->type() == QEvent::Resize) followViewportSize();
    return QAbstractScrollArea::viewportEvent(event);
}

// Unlike documentReplaced(), this keeps zoom and origin: a resized window shows more or less of
// the drawing. An unchanged size returns early and spares the repaint.
void DocumentCanvas::followViewportSize() {
    doc::DocumentView* shown = view();
    if (!shown) return;
    const QSize size = viewSize();
    if (shown->width() == size.width() && shown->height() == size.height()) return;
    shown->setSize(size.width(), size.height());
    updateScrollBars();
    viewMoved();
}

void DocumentCanvas::wheelEvent(QWheelEvent* event) {
    // Without Ctrl, or with nothing to zoom, the wheel scrolls as in any scroll area.
    if (!(event->modifiers() & Qt::ControlModifier) || !view()) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // Qt counts 120 for one notch of a common wheel. Each notch multiplies the zoom by 1.2, so a
    // notch back undoes it, and finer wheels give fractions: 60 makes about 1.095. The result may
    // lie between the zoom steps.
    const double notches = event->angleDelta().y() / 120.0;
    zoomTo(view()->zoom() * std::pow(1.2, notches), event->position().toPoint());
    event->accept();
}

// ---- rulers ------------------------------------------------------------------------------

void DocumentCanvas::setRulersShown(bool shown) {
    rulersShown_ = shown;
    const int margin = shown ? Ruler::kThickness : 0;
    // The margins free a strip above and to the left of the viewport for the rulers. The viewport
    // changes size with them, which viewportEvent() passes on to the view.
    setViewportMargins(margin, margin, 0, 0);
    horizontalRuler_->setVisible(shown);
    verticalRuler_->setVisible(shown);
    rulerCorner_->setVisible(shown);
    placeRulers();
    refreshRulers();
}

void DocumentCanvas::setArtboardCoordinates(bool on) {
    artboardCoordinates_ = on;
    refreshRulers();
}

// The rulers lie outside the viewport but line up with its edges, so a viewport pixel is the same
// pixel along the ruler. updateRulerCursor() relies on this and converts nothing.
void DocumentCanvas::placeRulers() {
    const QRect area = viewport()->geometry();
    const int t = Ruler::kThickness;
    horizontalRuler_->setGeometry(area.left(), area.top() - t, area.width(), t);
    verticalRuler_->setGeometry(area.left() - t, area.top(), t, area.height());
    rulerCorner_->setGeometry(area.left() - t, area.top() - t, t, t);
}

void DocumentCanvas::refreshRulers() {
    doc::DocumentView* shown = view();
    if (!shown) {
        horizontalRuler_->clear();
        verticalRuler_->clear();
        return;
    }
    // Built anew for each refresh, so it matches the current document and the chosen coordinate
    // mode.
    const readout::RulerCoordinates coordinates(host_, document(), artboardCoordinates_);
    horizontalRuler_->show(*shown, coordinates);
    verticalRuler_->show(*shown, coordinates);
}

void DocumentCanvas::updateRulerCursor(std::optional<QPoint> at) {
    horizontalRuler_->setCursorPixel(at ? std::optional<int>(at->x()) : std::nullopt);
    verticalRuler_->setCursorPixel(at ? std::optional<int>(at->y()) : std::nullopt);
}

// ---- tools ---------------------------------------------------------------------------------

void DocumentCanvas::toolChanged() {
    resetTool();
    updateCursor();
    flush();
}

// Compares the host's current tool with the one tool_ was made for, so a switch is noticed even
// before toolChanged() is called. Null when no tool is chosen or it has no canvas behaviour.
CanvasTool* DocumentCanvas::currentTool() {
    if (tools_.current() != toolMadeFor_) resetTool();
    return tool_.get();
}

void DocumentCanvas::resetTool() {
    toolMadeFor_ = tools_.current();
    tool_ = makeCanvasTool(host_, tools_, toolMadeFor_);
    // The new tool cannot finish the old one's move; a flag left set would keep the gap line
    // hidden.
    artInMotion_ = false;
}

// Needs a current document. Callers have just got a view, which exists only with one.
ToolInput DocumentCanvas::inputAt(QMouseEvent* event, doc::DocumentView& view) {
    return {*document(), view, event->position().toPoint(), event->modifiers(), event->buttons()};
}

void DocumentCanvas::afterTool(ToolResult result) {
    // Set before the switch, because the flush below reads it when it decides whether to draw the
    // gap line. Other results leave it as it is.
    if (result == ToolResult::ArtChanging) artInMotion_ = true;
    if (result == ToolResult::ArtEdited || result == ToolResult::SelectionChanged)
        artInMotion_ = false;
    switch (result) {
    case ToolResult::Nothing:
        return;
    case ToolResult::OverlayChanged:
        viewport()->update();
        return;
    case ToolResult::ModuleMessaged:
        afterToolMessage();
        return;
    // Listeners are told before the repaint below, so what they change in answer is drawn by the
    // same flush.
    case ToolResult::ArtEdited:
        // The edit is done: now the host tells its listeners, once.
        actions::documentChanged(host_, *document());
        emit documentEdited();
        break;
    case ToolResult::SelectionChanged:
    case ToolResult::ArtChanging:
        break;
    }
    artworkChanged(); // the gap line comes and goes with a move
    flush();
    // Sent after the frame is up to date, so a receiver finds the new selection already drawn.
    if (result == ToolResult::SelectionChanged) emit selectionChanged();
}

// Panning comes before the tool's cursor: a closed hand while dragging, an open one while the
// space bar only waits for a press.
void DocumentCanvas::updateCursor() {
    if (spaceHeld_ || panFrom_) {
        viewport()->setCursor(panFrom_ ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
        return;
    }
    const CanvasTool* tool = currentTool();
    viewport()->setCursor(tool ? tool->cursor() : QCursor(Qt::ArrowCursor));
}

// A module may have changed its cursor or asked for areas to be redrawn while it handled the
// message, so both are looked at afterwards.
void DocumentCanvas::afterToolMessage() {
    updateCursor();
    flush();
    emit toolMessageSent();
}

// The one place that sets the held keys, which keeps the canvas's copy and the host's the same.
void DocumentCanvas::setHeldKeys(int32_t bits) {
    heldKeys_ = bits;
    host_.setModifiers(bits);
}

void DocumentCanvas::keysChangedOverCanvas(int32_t bits) {
    // A held key repeats; only a change tells the tool anything.
    if (bits == heldKeys_) return;
    setHeldKeys(bits);
    doc::DocumentView* shown = view();
    // The keys are stored by now even if no tool hears of them. While panning, the tool is left
    // alone.
    if (!shown || panFrom_ || !currentTool()) return;
    tools_.keysChanged(*shown);
    afterToolMessage();
}

// Starts a pan on the middle button, or on the left one with the space bar held. True means that
// the press is used up and must not reach the tool.
bool DocumentCanvas::startPanning(QMouseEvent* event) {
    const bool pan =
        event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && spaceHeld_);
    if (!pan) return false;
    panFrom_ = event->position().toPoint();
    updateCursor();
    return true;
}

void DocumentCanvas::mousePressEvent(QMouseEvent* event) {
    doc::DocumentView* shown = view();
    if (!shown) return;
    setFocus(Qt::MouseFocusReason);
    // Taken from the event before the tool runs, which also corrects keys that changed while the
    // canvas had no focus.
    setHeldKeys(modifierBits(event->modifiers()));
    if (startPanning(event) || event->button() != Qt::LeftButton) return;
    if (CanvasTool* tool = currentTool()) afterTool(tool->press(inputAt(event, *shown)));
}

void DocumentCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click is a press like any other to a tool.
    mousePressEvent(event);
}

void DocumentCanvas::mouseMoveEvent(QMouseEvent* event) {
    doc::DocumentView* shown = view();
    if (!shown) return;
    const QPoint at = event->position().toPoint();
    setHeldKeys(modifierBits(event->modifiers()));
    if (panFrom_) {
        // Each move counts from the last one. Dragging 10 pixels to the right lowers the bar by
        // 10, so the art follows the hand, and the bar's change repaints through
        // scrollContentsBy().
        const QPoint delta = at - *panFrom_;
        panFrom_ = at;
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
        return;
    }
    updateRulerCursor(at);
    emit cursorMoved(shown->viewToArt(viewPoint(at)));
    if (CanvasTool* tool = currentTool()) afterTool(tool->move(inputAt(event, *shown)));
}

void DocumentCanvas::mouseReleaseEvent(QMouseEvent* event) {
    doc::DocumentView* shown = view();
    if (!shown) return;
    setHeldKeys(modifierBits(event->modifiers()));
    // The release of either button ends the pan and stays hidden from the tool, which never saw
    // the press.
    if (panFrom_ && (event->button() == Qt::MiddleButton || event->button() == Qt::LeftButton)) {
        panFrom_.reset();
        updateCursor();
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    if (CanvasTool* tool = currentTool()) afterTool(tool->release(inputAt(event, *shown)));
}

void DocumentCanvas::leaveEvent(QEvent* event) {
    QAbstractScrollArea::leaveEvent(event);
    updateRulerCursor(std::nullopt);
    emit cursorMoved(std::nullopt);
    // With a button down the gesture goes on outside the canvas, so the tool is not told that the
    // cursor left.
    if (!tools_.buttonDown()) tools_.cursorLeft();
}

void DocumentCanvas::keyPressEvent(QKeyEvent* event) {
    if (const int32_t bit = modifierBitOfKey(event->key())) {
        keysChangedOverCanvas(heldKeys_ | bit);
        return;
    }
    // Repeats of a held space bar change nothing here and go on to the base class.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        spaceHeld_ = true;
        updateCursor();
        return;
    }
    if (event->key() == Qt::Key_BracketRight) {
        // A module's tool switches on the key itself; without one the host tells the modules.
        const Tool* tool = tools_.current();
        // Built-in tools have no owner, so with one of them the key switches the coordinate
        // system, just as with no tool at all.
        if (tool && tool->owner)
            tools_.increaseDiameter();
        else
            actions::switchCoordinateSystem(host_);
        afterToolMessage();
        emit coordinatesToggled();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void DocumentCanvas::keyReleaseEvent(QKeyEvent* event) {
    if (const int32_t bit = modifierBitOfKey(event->key())) {
        keysChangedOverCanvas(heldKeys_ & ~bit);
        return;
    }
    // A held key also sends repeated releases. Skipping them keeps the pan ready until the bar is
    // really let go.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        spaceHeld_ = false;
        updateCursor();
        return;
    }
    QAbstractScrollArea::keyReleaseEvent(event);
}

void DocumentCanvas::focusOutEvent(QFocusEvent* event) {
    // Keys released while another window had the focus never arrive here.
    spaceHeld_ = false;
    setHeldKeys(0);
    updateCursor();
    QAbstractScrollArea::focusOutEvent(event);
}

} // namespace gw::ui
