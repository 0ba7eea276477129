#pragma once
// The document window's canvas: the artwork of the current document's first view, the
// modules' annotations over it (redrawn for exactly the areas the host was asked to redraw),
// zoom and scroll, rulers, and the mouse and keys handed to the current tool.

#include "host/document/document.h"
#include "host/geometry/measure.h"
#include "host/rendering/kept_artwork.h"
#include "host/ui/canvas_tool.h"

#include <QAbstractScrollArea>
#include <QImage>

#include <memory>
#include <optional>

namespace gw {
class Host;
class ToolEvents;
struct Tool;
} // namespace gw

namespace gw::ui {

class Ruler;

class DocumentCanvas : public QAbstractScrollArea {
    Q_OBJECT
  public:
    DocumentCanvas(Host& host, ToolEvents& tools, QWidget* parent = nullptr);
    ~DocumentCanvas() override;

    doc::Document* document() const; // the host's current document, or null
    doc::DocumentView* view() const; // its first view

    // The pixel size a document's view gets before it is shown here.
    QSize viewSize() const;

    // Paints what the host was asked to redraw since the last time; cheap when nothing was.
    void flush();
    // A document was opened or closed: the view takes the canvas's size and shows the page.
    void documentReplaced();
    // What the artwork shows changed beyond the art (the grid, the units): it is all painted
    // anew at the next flush. Changes of the art itself repaint only where they were.
    void artworkChanged();
    // The gap the Measure panel shows, drawn over the selection but not while art is being
    // moved; none draws nothing.
    void showGap(std::optional<geometry::Gap> gap);

    void zoomIn();
    void zoomOut();
    void zoomToFit();
    void zoomToActualSize();
    // Zooms to `pixelsPerPoint`, keeping the artwork point under `anchor` where it is.
    void zoomTo(double pixelsPerPoint, QPoint anchor);

    void setRulersShown(bool shown);
    void setArtboardCoordinates(bool on);
    void refreshRulers(); // after the units changed
    const Ruler& horizontalRuler() const { return *horizontalRuler_; }
    const Ruler& verticalRuler() const { return *verticalRuler_; }

    // The current tool changed: its cursor, and no gesture left half done.
    void toolChanged();

    // What a person sees on the canvas now: artwork, grid, selection and annotations.
    const QImage& image() const { return frame_; }

  signals:
    void cursorMoved(std::optional<doc::ArtPoint> at); // none: the cursor left the canvas
    void toolMessageSent();                            // the Info panel may have new values
    void selectionChanged();
    void documentEdited(); // a host tool changed the art
    void zoomChanged(double pixelsPerPoint);
    // The "]" key switched between document and artboard coordinates; the module knows.
    void coordinatesToggled();

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // The canvas behaviour of the host's current tool, made anew when that tool changes.
    CanvasTool* currentTool();
    void resetTool();
    ToolInput inputAt(QMouseEvent* event, doc::DocumentView& view);
    void afterTool(ToolResult result);

    void renderArtwork();
    void updateScrollBars();
    void viewMoved(); // zoom, scroll or size changed: tell the modules, redraw
    void followViewportSize();
    void placeRulers();
    void updateRulerCursor(std::optional<QPoint> at);
    void afterToolMessage();
    void setHeldKeys(int32_t bits);
    void keysChangedOverCanvas(int32_t bits);
    void updateCursor();
    void watch(doc::Document* document);
    bool startPanning(QMouseEvent* event);

    Host& host_;
    ToolEvents& tools_;
    std::unique_ptr<CanvasTool> tool_;
    const Tool* toolMadeFor_ = nullptr;
    bool artInMotion_ = false;         // a tool's edit under way, not yet done
    rendering::KeptArtwork artwork_;   // artwork, grid and selection, without annotations
    QImage frame_;                     // artwork_ with the annotations drawn over it
    bool artworkDirty_ = true;         // the artwork or the view changed since the last flush
    std::optional<geometry::Gap> gap_; // artwork points
    doc::ArtRect extent_;              // what the scroll bars span, in artwork points
    Ruler* horizontalRuler_;
    Ruler* verticalRuler_;
    QWidget* rulerCorner_;
    bool rulersShown_ = true;
    bool artboardCoordinates_ = false;
    int32_t heldKeys_ = 0; // kShiftKey, kAltKey
    bool spaceHeld_ = false;
    std::optional<QPoint> panFrom_;
    // Art changes from anywhere (a module making art included) repaint the artwork.
    doc::Document* watched_ = nullptr;
    int listener_ = 0;
};

} // namespace gw::ui
