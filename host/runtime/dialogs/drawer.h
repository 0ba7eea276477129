#pragma once
// A drawing context the module draws through: on a view's annotation layer (a port) or on a
// dialog or item while it paints. Coordinates are pixels local to what is drawn on, rectangles
// exclude their right and bottom edges. Every operation is also kept, and the drawer writes one
// "draw" record with all of them when it goes.

#include "hostapi/types.h"

#include <QFont>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegion>

#include <memory>
#include <optional>

class QImage;
class QPainter;
class QPaintDevice;
class QWidget;

namespace gw::dialogs {

struct Icon;

class Drawer {
  public:
    // recordHead names what was drawn ({"view": 0} or {"dialog": NAME}); without one nothing
    // is recorded.
    //
    // On a painter someone else holds open; its state is restored when the drawer goes.
    Drawer(QPainter& painter, ViewRect bounds, int font, std::optional<QJsonObject> recordHead);
    // On a widget inside its paint event; the drawer opens and closes its own painter.
    Drawer(QWidget& widget, int font, std::optional<QJsonObject> recordHead);
    ~Drawer();
    Drawer(const Drawer&) = delete;
    Drawer& operator=(const Drawer&) = delete;

    // Lets the widget's own painting run in between (its default appearance).
    void suspend();
    void resume();

    ViewRect bounds() const { return bounds_; }
    void setClipRect(const ViewRect& rect);
    void unionClipRect(const ViewRect& rect);
    void setColor(DrawerColor color) { color_ = color; }
    DrawerColor color() const { return color_; }
    void setMode(int32_t mode) { mode_ = mode; }
    int32_t font() const { return fontCode_; }
    void setFont(int32_t fontCode);

    // The drawing bounds in the background of the widget drawn on; on a port, which has no
    // background of its own, nothing but the record.
    void clear();
    void drawLine(ViewPoint a, ViewPoint b);
    void frameRect(const ViewRect& rect);
    void fillRect(const ViewRect& rect);
    void drawSunkenRect(const ViewRect& rect);
    void drawIcon(const Icon& icon, ViewPoint topLeft);
    void drawPicture(const QImage& picture, int resourceId, ViewPoint topLeft);
    int32_t textWidth(const QString& text);
    // The text's baseline starts at the point.
    void drawText(const QString& text, ViewPoint point);

  private:
    QPainter& prepare();
    // Records are only made when this draw is logged: drawing runs on every cursor move.
    template <class MakeOp> void note(MakeOp makeOp) {
        if (record_) ops_.append(makeOp());
    }
    void noteClip();

    QPainter* painter_ = nullptr;
    std::unique_ptr<QPainter> ownPainter_;
    QPaintDevice* device_ = nullptr;
    ViewRect bounds_{};
    DrawerColor color_ = kDrawerBlack;
    int32_t mode_ = kDrawNormal;
    int32_t fontCode_ = kDialogFont;
    QFont font_;
    QRegion clip_;
    QJsonArray clipRects_;
    bool clipped_ = false;
    std::optional<QJsonObject> record_;
    QJsonArray ops_;
};

} // namespace gw::dialogs
