/*
 * Provides the table of drawing functions that modules call, each checking its pointers and then
 * forwarding to a Drawer. Text is converted by fromModuleText() on the way, and resource pictures
 * come from the current manager's cache. A module gets a drawer either from a dialog that is
 * painting or from Create on a port; in the second case it must also call Destroy, which is when
 * the drawing is logged.
 */
#include "host/runtime/dialogs/dialog_manager.h"
#include "host/runtime/dialogs/dialog_suites.h"
#include "host/runtime/dialogs/drawer.h"
#include "host/runtime/dialogs/drawer_port.h"
#include "host/runtime/dialogs/handles.h"
#include "host/runtime/log.h"
#include "host/runtime/module_text.h"
#include "host/runtime/suite_guard.h"

#include <QPainter>

namespace gw::dialogs {
namespace {

// Runs the action on the drawer, or returns a value-initialised Result for a null one: 0 for
// numbers, nothing for void.
template <class Result = void, class Action> Result on(DrawerRef drawer, Action action) {
    if (!drawer) return Result();
    return action(*fromRef(drawer));
}

void Clear(DrawerRef drawer) {
    on(drawer, [](Drawer& d) { d.clear(); });
}

// The caller's rectangle is left untouched when there is no drawer.
void GetBoundsRect(DrawerRef drawer, ViewRect* rect) {
    if (drawer && rect) *rect = fromRef(drawer)->bounds();
}

// A null rectangle does not remove the clip; it leaves the present one in force.
void SetClipRect(DrawerRef drawer, const ViewRect* rect) {
    if (drawer && rect) fromRef(drawer)->setClipRect(*rect);
}

void UnionClipRect(DrawerRef drawer, const ViewRect* rect) {
    if (drawer && rect) fromRef(drawer)->unionClipRect(*rect);
}

void SetColor(DrawerRef drawer, DrawerColor color) {
    on(drawer, [color](Drawer& d) { d.setColor(color); });
}

// A null drawer gives 0, which is also the code for black.
DrawerColor GetColor(DrawerRef drawer) {
    return on<DrawerColor>(drawer, [](Drawer& d) { return d.color(); });
}

void SetDrawMode(DrawerRef drawer, int32_t mode) {
    on(drawer, [mode](Drawer& d) { d.setMode(mode); });
}

int32_t GetFont(DrawerRef drawer) {
    return on<int32_t>(drawer, [](Drawer& d) { return d.font(); });
}

void SetFont(DrawerRef drawer, int32_t font) {
    on(drawer, [font](Drawer& d) { d.setFont(font); });
}

void DrawLine(DrawerRef drawer, const ViewPoint* a, const ViewPoint* b) {
    if (drawer && a && b) fromRef(drawer)->drawLine(*a, *b);
}

void DrawRect(DrawerRef drawer, const ViewRect* rect) {
    if (drawer && rect) fromRef(drawer)->frameRect(*rect);
}

void FillRect(DrawerRef drawer, const ViewRect* rect) {
    if (drawer && rect) fromRef(drawer)->fillRect(*rect);
}

void DrawSunkenRect(DrawerRef drawer, const ViewRect* rect) {
    if (drawer && rect) fromRef(drawer)->drawSunkenRect(*rect);
}

void DrawIcon(DrawerRef drawer, IconRef icon, const ViewPoint* topLeft) {
    if (drawer && icon && topLeft) fromRef(drawer)->drawIcon(*fromRef(icon), *topLeft);
}

void DrawResPicture(DrawerRef drawer, PluginRef self, int32_t resourceID,
                    const ViewPoint* topLeft) {
    DialogManager* manager = DialogManager::current();
    if (!drawer || !topLeft || !manager) return;
    // An empty picture paints nothing, but the drawer still records the request with its resource
    // id.
    fromRef(drawer)->drawPicture(manager->pictures().picture(self, resourceID), resourceID,
                                 *topLeft);
}

int32_t GetTextWidth(DrawerRef drawer, const char* text) {
    if (!drawer || !text) return 0;
    return fromRef(drawer)->textWidth(fromModuleText(text));
}

void DrawText(DrawerRef drawer, const char* text, const ViewPoint* point) {
    if (drawer && text && point) fromRef(drawer)->drawText(fromModuleText(text), *point);
}

// A drawer on a view's annotation layer; its draw record names the view.
DrawerRef Create(PortRef port, const ViewRect* bounds, int32_t font) {
    DrawerPort* surface = fromPortRef(port);
    // An inactive painter has no device to measure below, and the drawer could not save its state.
    if (!surface || !surface->painter || !surface->painter->isActive()) return nullptr;
    const QPaintDevice* device = surface->painter->device();
    // Without bounds the drawing covers the whole device: a 640 by 480 image gives {0, 0, 640,
    // 480}.
    const ViewRect drawing = bounds ? *bounds : ViewRect{0, 0, device->width(), device->height()};
    std::optional<QJsonObject> record;
    // With logging off the drawer gets no record head and so skips building its operation records.
    if (ObservationLog::enabled()) record = QJsonObject{{"view", surface->view}};
    // The caller owns the drawer, which keeps using the port's painter. Destroy must therefore
    // come while that painter still exists.
    return toRef(new Drawer(*surface->painter, drawing, font, std::move(record)));
}

// Deleting restores the painter's state and writes the draw record. This is for drawers from
// Create alone; the one DialogWindow::paintEvent() makes is a local variable and goes by itself.
void Destroy(DrawerRef drawer) {
    delete fromRef(drawer);
}

} // namespace

// The table is a function-local static, so it is built once and the reference stays good for later
// callers.
const ADMDrawerSuite& drawerSuite() {
    static const ADMDrawerSuite suite = [] {
        ADMDrawerSuite s{};
        s.Clear = guarded<Clear>;
        s.GetBoundsRect = guarded<GetBoundsRect>;
        s.SetClipRect = guarded<SetClipRect>;
        s.UnionClipRect = guarded<UnionClipRect>;
        s.SetColor = guarded<SetColor>;
        s.GetColor = guarded<GetColor>;
        s.SetDrawMode = guarded<SetDrawMode>;
        s.GetFont = guardedValue<GetFont>;
        s.SetFont = guarded<SetFont>;
        s.DrawLine = guarded<DrawLine>;
        s.DrawRect = guarded<DrawRect>;
        s.FillRect = guarded<FillRect>;
        s.DrawSunkenRect = guarded<DrawSunkenRect>;
        s.DrawIcon = guarded<DrawIcon>;
        s.DrawResPicture = guarded<DrawResPicture>;
        s.GetTextWidth = guardedValue<GetTextWidth>;
        s.DrawText = guarded<DrawText>;
        s.Create = guarded<Create>;
        s.Destroy = guarded<Destroy>;
        return s;
    }();
    return suite;
}

} // namespace gw::dialogs
