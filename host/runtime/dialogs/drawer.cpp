/*
 * Draws a module's operations with a QPainter and collects them as JSON for one log record,
 * written by the destructor. The painter is either borrowed or opened on a widget, and just the
 * second kind can be suspended and resumed. Colour, mode, font and clip live in the drawer's own
 * fields; prepare() applies them afresh before each painting operation. An operation is noted even
 * when its rectangle or picture is unfit to paint, so the record shows what was asked for.
 */
#include "host/runtime/dialogs/drawer.h"

#include "host/runtime/dialogs/drawer_fonts.h"
#include "host/runtime/dialogs/icon_library.h"
#include "host/runtime/log.h"
#include "host/runtime/suite_guard.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace gw::dialogs {
namespace {

QRect toQRect(const ViewRect& rect) {
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

QJsonArray toJson(const ViewRect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

qint64 colorValue(DrawerColor color) {
    return qint64(color);
}

} // namespace

Drawer::Drawer(QPainter& painter, ViewRect bounds, int font, std::optional<QJsonObject> recordHead)
    : painter_(&painter), bounds_(bounds), record_(std::move(recordHead)) {
    // While the painter is active, exactly one saved state of this drawer is outstanding.
    // prepare(), suspend() and the destructor each restore that one, so an extra save or restore
    // elsewhere would break the pairing.
    painter_->save();
    setFont(font);
}

Drawer::Drawer(QWidget& widget, int font, std::optional<QJsonObject> recordHead)
    : ownPainter_(std::make_unique<QPainter>(&widget)),
      device_(&widget), bounds_{0, 0, widget.width(), widget.height()},
      record_(std::move(recordHead)) {
    painter_ = ownPainter_.get();
    painter_->save();
    setFont(font);
}

Drawer::~Drawer() {
    // After a suspend() without a resume() the painter is inactive and its state was already
    // restored.
    if (painter_->isActive()) painter_->restore();
    if (!record_) return;
    // An exception leaving a destructor would end the program, so a failure to log is reported
    // here instead.
    try {
        QJsonObject record = *record_;
        record["ev"] = "draw";
        record["ops"] = ops_;
        ObservationLog::record(record);
    } catch (const std::exception& error) {
        reportException("logging a drawing", error.what());
    }
}

void Drawer::suspend() {
    if (!ownPainter_ || !ownPainter_->isActive()) return;
    // The saved state has to be popped before end(). resume() begins with a fresh painter state,
    // which is harmless because prepare() sets up all it needs each time.
    ownPainter_->restore();
    ownPainter_->end();
}

void Drawer::resume() {
    if (!ownPainter_ || ownPainter_->isActive()) return;
    ownPainter_->begin(device_);
    ownPainter_->save();
}

void Drawer::setFont(int32_t fontCode) {
    fontCode_ = fontCode;
    font_ = drawerFont(fontCode);
}

void Drawer::setClipRect(const ViewRect& rect) {
    // Replaces the whole clip, including rectangles added by unionClipRect(). clip_ is what the
    // painter uses, while clipRects_ keeps the rectangles as they were given, for the record.
    clip_ = QRegion(toQRect(rect));
    clipRects_ = QJsonArray{toJson(rect)};
    clipped_ = true;
    noteClip();
}

void Drawer::unionClipRect(const ViewRect& rect) {
    // Adding to no clip at all would still leave everything drawable.
    if (!clipped_) return setClipRect(rect);
    clip_ = clip_.united(toQRect(rect));
    clipRects_.append(toJson(rect));
    noteClip();
}

// Every operation starts from the state the drawer was given, so that the module's colour,
// mode, font and clip are all it changes.
QPainter& Drawer::prepare() {
    if (!painter_->isActive()) resume();
    // Restoring drops what the previous operation set, and saving again keeps the original state
    // for the next one.
    painter_->restore();
    painter_->save();
    // Intersecting keeps any clip the painter came with, so the module can narrow the drawable
    // area but not widen it. Without the restore above, successive clips would pile up and shrink
    // it.
    if (clipped_) painter_->setClipRegion(clip_, Qt::IntersectClip);
    // Exclusive-or in the sense drawing tools mean it: black inverts what lies beneath and a
    // second stroke puts it back.
    painter_->setCompositionMode(mode_ == kDrawXor ? QPainter::RasterOp_NotSourceXorDestination
                                                   : QPainter::CompositionMode_SourceOver);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    // Width 0 is a cosmetic pen, one pixel wide whatever the painter's scale.
    QPen pen(drawerColor(color_), 0);
    pen.setCapStyle(Qt::FlatCap);
    painter_->setPen(pen);
    painter_->setBrush(Qt::NoBrush);
    painter_->setFont(font_);
    return *painter_;
}

void Drawer::noteClip() {
    note([&] { return QJsonObject{{"op", "clip"}, {"rects", clipRects_}}; });
}

void Drawer::clear() {
    // device_ is null on a borrowed painter, so the cast fails and only the record is made.
    if (auto* widget = dynamic_cast<QWidget*>(device_)) {
        QPainter& painter = prepare();
        // Overrides the module's mode: the background replaces the pixels even when exclusive-or
        // is set.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(toQRect(bounds_), widget->palette().window());
    }
    note([&] { return QJsonObject{{"op", "clear"}, {"rect", toJson(bounds_)}}; });
}

void Drawer::drawLine(ViewPoint a, ViewPoint b) {
    prepare().drawLine(a.h, a.v, b.h, b.v);
    note([&] {
        return QJsonObject{{"op", "line"}, {"h1", a.h}, {"v1", a.v},
                           {"h2", b.h},    {"v2", b.v}, {"color", colorValue(color_)},
                           {"mode", mode_}};
    });
}

void Drawer::frameRect(const ViewRect& rect) {
    // QPainter's outline reaches one pixel past the given width and height. For {10, 10, 20, 20}
    // the size passed is 9 by 9, which covers pixels 10 to 19 and leaves out edge 20.
    if (rect.right > rect.left && rect.bottom > rect.top)
        prepare().drawRect(rect.left, rect.top, rect.right - rect.left - 1,
                           rect.bottom - rect.top - 1);
    note([&] {
        return QJsonObject{
            {"op", "frame-rect"}, {"rect", toJson(rect)}, {"color", colorValue(color_)}};
    });
}

void Drawer::fillRect(const ViewRect& rect) {
    prepare().fillRect(toQRect(rect), drawerColor(color_));
    note([&] {
        return QJsonObject{
            {"op", "fill-rect"}, {"rect", toJson(rect)}, {"color", colorValue(color_)}};
    });
}

void Drawer::drawSunkenRect(const ViewRect& rect) {
    if (rect.right - rect.left >= 2 && rect.bottom - rect.top >= 2) {
        QPainter& painter = prepare();
        const int left = rect.left, top = rect.top;
        // The last pixels inside the rectangle: a right edge of 20 gives 19.
        const int right = rect.right - 1, bottom = rect.bottom - 1;
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // Setting a colour replaces the whole pen from prepare(), flat cap included. The default
        // square cap paints both end points, which the corners rely on.
        painter.setPen(QColor(128, 128, 128));
        painter.drawLine(left, top, right, top);
        painter.drawLine(left, top, left, bottom);
        // White comes after grey, so the bottom-left and top-right corners that both share end up
        // white.
        painter.setPen(QColor(255, 255, 255));
        painter.drawLine(left, bottom, right, bottom);
        painter.drawLine(right, top, right, bottom);
        painter.setPen(QColor(64, 64, 64));
        painter.drawLine(left + 1, top + 1, right - 1, top + 1);
        painter.drawLine(left + 1, top + 1, left + 1, bottom - 1);
        painter.setPen(QColor(212, 212, 212));
        painter.drawLine(left + 1, bottom - 1, right - 1, bottom - 1);
        painter.drawLine(right - 1, top + 1, right - 1, bottom - 1);
    }
    note([&] { return QJsonObject{{"op", "sunken-rect"}, {"rect", toJson(rect)}}; });
}

void Drawer::drawIcon(const Icon& icon, ViewPoint topLeft) {
    if (icon.type != kUnusableIcon) prepare().drawImage(QPoint(topLeft.h, topLeft.v), icon.image);
    note([&] {
        return QJsonObject{{"op", "icon"},
                           {"resource", icon.resource},
                           {"index", icon.index},
                           {"h", topLeft.h},
                           {"v", topLeft.v}};
    });
}

// Recorded as an "icon" operation with index 0, in the same form as drawIcon().
void Drawer::drawPicture(const QImage& picture, int resourceId, ViewPoint topLeft) {
    if (!picture.isNull()) prepare().drawImage(QPoint(topLeft.h, topLeft.v), picture);
    note([&] {
        return QJsonObject{{"op", "icon"},
                           {"resource", resourceId},
                           {"index", 0},
                           {"h", topLeft.h},
                           {"v", topLeft.v}};
    });
}

int32_t Drawer::textWidth(const QString& text) {
    // Measures from font_ alone and needs no active painter.
    const int32_t width = QFontMetrics(font_).horizontalAdvance(text);
    note([&] {
        return QJsonObject{
            {"op", "text-width"}, {"text", text}, {"font", fontCode_}, {"width", width}};
    });
    return width;
}

void Drawer::drawText(const QString& text, ViewPoint point) {
    prepare().drawText(QPoint(point.h, point.v), text);
    note([&] {
        return QJsonObject{{"op", "text"}, {"h", point.h},      {"v", point.v},
                           {"text", text}, {"font", fontCode_}, {"color", colorValue(color_)}};
    });
}

} // namespace gw::dialogs
