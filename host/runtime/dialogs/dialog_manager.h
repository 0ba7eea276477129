#pragma once
// The host's dialog manager: the dialogs modules make from their templates, the modal ones
// open now, the icons modules keep, and the module pictures all of them draw.
//
// Suites are plain C tables without a context argument; their functions reach the one
// manager through DialogManager::current().

#include "host/runtime/dialogs/dialog_resources.h"
#include "host/runtime/dialogs/icon_library.h"
#include "host/runtime/dialogs/picture_cache.h"
#include "hostapi/adm_suites.h"

#include <functional>
#include <memory>
#include <vector>

namespace gw {

namespace dialogs {
class Dialog;
}

class DialogManager {
  public:
    using Dialog = dialogs::Dialog;
    using ResourceProvider = dialogs::ResourceProvider;
    using PictureCache = dialogs::PictureCache;
    using IconLibrary = dialogs::IconLibrary;

    explicit DialogManager(std::unique_ptr<ResourceProvider> resources);
    ~DialogManager();
    DialogManager(const DialogManager&) = delete;
    DialogManager& operator=(const DialogManager&) = delete;

    static DialogManager* current(); // null when no manager exists

    // A dialog from a template, its init procedure run, not shown. Null when the module has no
    // such template or its init procedure fails.
    Dialog* create(PluginRef plugin, const char* name, int resourceId, ADMDialogInitProc init,
                   void* userData);
    // Makes, shows and runs a dialog until an item ends it, then destroys it. Returns the id of
    // the item that ended it, or -1 when the dialog could not be made.
    int runModal(PluginRef plugin, const char* name, int resourceId, ADMDialogInitProc init,
                 void* userData);
    void destroy(Dialog* dialog);

    // The innermost modal dialog running now, or null.
    Dialog* topmostModal() const;
    int modalDepth() const { return int(modalStack_.size()); }
    // Called from inside the modal loop as soon as a modal dialog is up: whoever drives the
    // host without a person (the session runner) acts on the dialog from there.
    void setModalHook(std::function<void(Dialog&)> hook) { modalHook_ = std::move(hook); }

    // Draws the dialog once off screen with its draw procedures recording their operations.
    void renderForLog(Dialog& dialog);
    bool recordingDialogDraws() const { return recordingDraws_; }

    const ResourceProvider& resources() const { return *resources_; }
    PictureCache& pictures() { return pictures_; }
    IconLibrary& icons() { return icons_; }

  private:
    std::unique_ptr<ResourceProvider> resources_;
    PictureCache pictures_;
    IconLibrary icons_;
    std::vector<std::unique_ptr<Dialog>> dialogs_;
    std::vector<Dialog*> modalStack_;
    std::function<void(Dialog&)> modalHook_;
    bool recordingDraws_ = false;
};

} // namespace gw
