#pragma once
// Toolbox icons: a module's tool shows the icon it gave when it added the tool; the host's own
// tools are drawn here.

#include <QIcon>

namespace gw {
struct Tool;
}

namespace gw::ui {

QIcon toolIcon(const Tool& tool);

QIcon selectionToolIcon();
QIcon eyedropperToolIcon();

} // namespace gw::ui
