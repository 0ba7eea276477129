#pragma once
// A module's monochrome cursor resource as a cursor Qt can show.

#include "host/runtime/resources/resource_types.h"

#include <QCursor>

namespace gw::ui {

QCursor cursorFromResource(const resources::Cursor& cursor);

} // namespace gw::ui
