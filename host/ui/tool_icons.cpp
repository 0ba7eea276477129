/*
 * Supplies toolbox icons, either looked up or painted. For a tool with an owner, toolIcon uses the
 * icon the tool refers to; for others it asks the matching built-in tool, and it gives an empty
 * icon when nothing usable is found. The selection arrow and the eyedropper are painted as shapes
 * on a shared kind of transparent square.
 */
#include "host/ui/tool_icons.h"

#include "host/runtime/dialogs/handles.h"
#include "host/runtime/dialogs/icon_library.h"
#include "host/runtime/host_objects.h"
#include "host/ui/builtin_tools.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace gw::ui {

namespace {

constexpr int kIconSize = 48; // drawn large, shown at the toolbox's size

QPixmap canvas() {
    QPixmap pixmap(kIconSize, kIconSize);
    // A new pixmap holds undefined pixels, so it has to be cleared before shapes are painted over
    // it.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap selectionArrow() {
    QPixmap pixmap = canvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(14, 6);
    arrow.lineTo(14, 38);
    arrow.lineTo(22, 30);
    arrow.lineTo(28, 43);
    arrow.lineTo(33, 41);
    arrow.lineTo(27, 28);
    arrow.lineTo(38, 28);
    arrow.closeSubpath();
    // The white outline sets the dark arrow off from a dark background.
    painter.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(30, 30, 32));
    painter.drawPath(arrow);
    return pixmap;
}

QPixmap eyedropper() {
    QPixmap pixmap = canvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Puts the origin at the icon's centre and turns it, so the shapes below can be laid out
    // upright around zero. The bulb, at negative y, lands at the upper right and the tip at the
    // lower left.
    painter.translate(24, 24);
    painter.rotate(45);
    painter.setPen(QPen(QColor(30, 30, 32), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(30, 30, 32));
    painter.drawRoundedRect(QRectF(-5, -20, 10, 10), 3, 3); // the bulb
    painter.drawRect(QRectF(-7, -10, 14, 3));               // the collar
    painter.setBrush(Qt::white);
    QPainterPath tube;
    tube.moveTo(-3.5, -7);
    tube.lineTo(3.5, -7);
    tube.lineTo(3.5, 12);
    tube.lineTo(0, 19);
    tube.lineTo(-3.5, 12);
    tube.closeSubpath();
    painter.drawPath(tube);
    return pixmap;
}

} // namespace

QIcon toolIcon(const Tool& tool) {
    // A tool with an owner never reaches the built-in lookup, even if its own icon is missing or
    // unusable.
    if (tool.owner) {
        const dialogs::Icon* icon = dialogs::fromRef(tool.icon);
        if (icon && icon->type != kUnusableIcon && !icon->image.isNull())
            return QIcon(QPixmap::fromImage(icon->image));
        return QIcon(); // the button shows the tool's name instead
    }
    const BuiltInTool* builtIn = builtInToolFor(tool);
    return builtIn ? builtIn->icon() : QIcon();
}

QIcon selectionToolIcon() {
    return QIcon(selectionArrow());
}

QIcon eyedropperToolIcon() {
    return QIcon(eyedropper());
}

} // namespace gw::ui
