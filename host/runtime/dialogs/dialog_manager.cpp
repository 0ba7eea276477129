/*
 * Builds dialogs from module templates, owns them in dialogs_ and runs the modal ones. create()
 * stores a dialog before building it and calling its init procedure, so a failed init is undone
 * through destroy(). runModal() puts the dialog's own loop between create() and destroy() and
 * keeps modalStack_ in step, its last entry being the innermost dialog.
 */
#include "host/runtime/dialogs/dialog_manager.h"

#include "host/runtime/dialogs/dialog.h"
#include "host/runtime/dialogs/handles.h"
#include "host/runtime/log.h"
#include "host/runtime/module_text.h"

#include <QDialog>
#include <QTimer>

#include <algorithm>

namespace gw {
namespace {

DialogManager* currentManager = nullptr;

} // namespace

// resources_ is declared ahead of pictures_ and icons_, so it is already set when both are handed
// a reference to it.
DialogManager::DialogManager(std::unique_ptr<ResourceProvider> resources)
    : resources_(std::move(resources)), pictures_(*resources_), icons_(pictures_, *resources_) {
    currentManager = this;
}

DialogManager::~DialogManager() {
    // Dialogs go first, while current() still answers and the pictures and icons still exist.
    dialogs_.clear();
    // If another manager was constructed after this one, the pointer is already its own and has to
    // stay.
    if (currentManager == this) currentManager = nullptr;
}

DialogManager* DialogManager::current() {
    return currentManager;
}

DialogManager::Dialog* DialogManager::create(PluginRef plugin, const char* name, int resourceId,
                                             ADMDialogInitProc init, void* userData) {
    const std::string dialogName = fromModuleText(name).toStdString();
    const auto* dialogTemplate = resources_->dialog(plugin, resourceId);
    if (!dialogTemplate) {
        qWarning("dialog \"%s\": the module has no dialog resource %d", dialogName.c_str(),
                 resourceId);
        return nullptr;
    }
    dialogs_.push_back(std::make_unique<Dialog>(*this, plugin, dialogName, resourceId, userData));
    Dialog* dialog = dialogs_.back().get();
    dialog->build(*dialogTemplate);
    if (init) {
        // The init procedure gets only the handle; userData went to the Dialog's constructor
        // instead.
        const HostErr error = init(dialogs::toRef(dialog));
        if (error != kNoErr) {
            qWarning("dialog \"%s\": its init procedure failed with %d", dialogName.c_str(), error);
            destroy(dialog);
            return nullptr;
        }
    }
    return dialog;
}

int DialogManager::runModal(PluginRef plugin, const char* name, int resourceId,
                            ADMDialogInitProc init, void* userData) {
    Dialog* dialog = create(plugin, name, resourceId, init, userData);
    if (!dialog) return -1;
    QJsonObject opened = dialog->record();
    opened["when"] = "open";
    ObservationLog::record(opened);

    modalStack_.push_back(dialog);
    // The zero timer fires once the modal loop handles events. With the window as its context, it
    // is dropped if the window goes first.
    if (modalHook_)
        QTimer::singleShot(0, &dialog->window(), [this, dialog] { modalHook_(*dialog); });
    const int result = dialog->runModal();
    std::erase(modalStack_, dialog);
    destroy(dialog);
    return result;
}

void DialogManager::destroy(Dialog* dialog) {
    if (!dialog) return;
    // The run that shows it destroys it once its loop has ended.
    if (dialog->isRunningModal()) return dialog->endModal(0);
    std::erase_if(dialogs_, [dialog](const auto& held) { return held.get() == dialog; });
}

DialogManager::Dialog* DialogManager::topmostModal() const {
    return modalStack_.empty() ? nullptr : modalStack_.back();
}

void DialogManager::renderForLog(Dialog& dialog) {
    recordingDraws_ = true;
    dialog.window().grab();
    recordingDraws_ = false;
}

} // namespace gw
