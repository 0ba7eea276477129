/*
 * Gives the module a function table for loading, measuring and destroying icons. Loading and
 * destroying go through the current DialogManager's icon library, while the getters read the Icon
 * behind the handle directly. Without a current manager a load gives a null handle, which the
 * getters report as an unusable icon of size 0 by 0.
 */
#include "host/runtime/dialogs/dialog_manager.h"
#include "host/runtime/dialogs/dialog_suites.h"
#include "host/runtime/dialogs/handles.h"
#include "host/runtime/dialogs/icon_library.h"
#include "host/runtime/suite_guard.h"

namespace gw::dialogs {
namespace {

IconRef GetFromResource(PluginRef self, int32_t base, int32_t index) {
    DialogManager* manager = DialogManager::current();
    return manager ? toRef(manager->icons().load(self, base, index)) : nullptr;
}

void Destroy(IconRef icon) {
    if (DialogManager* manager = DialogManager::current()) manager->icons().destroy(fromRef(icon));
}

int32_t GetType(IconRef icon) {
    return icon ? fromRef(icon)->type : kUnusableIcon;
}

int32_t GetWidth(IconRef icon) {
    // A null QImage has width 0, so an icon without a picture measures the same as a null handle.
    return icon ? fromRef(icon)->image.width() : 0;
}

int32_t GetHeight(IconRef icon) {
    return icon ? fromRef(icon)->image.height() : 0;
}

} // namespace

const ADMIconSuite& iconSuite() {
    static const ADMIconSuite suite = [] {
        ADMIconSuite s{};
        s.GetFromResource = guarded<GetFromResource>;
        s.Destroy = guarded<Destroy>;
        s.GetType = guardedValue<GetType>;
        s.GetWidth = guardedValue<GetWidth>;
        s.GetHeight = guardedValue<GetHeight>;
        return s;
    }();
    return suite;
}

} // namespace gw::dialogs
