// The About box.
#include "prefsdialog/about_box.h"

#include "shell/resource_ids.h"
#include "shell/suites.h"

namespace {
constexpr const char kAboutDialogName[] = "GaugewrenAboutDialog";
constexpr const char kVersionText[] = "Gaugewren 2.01";
constexpr ViewPoint kVersionBaseline = {23, 35};
constexpr ViewPoint kLogoTopLeft = {17, 230};
} // namespace

// The dialog's result is dropped, and without the dialog suite nothing is shown, yet the caller
// still gets kNoErr.
HostErr ShowAboutBox(PluginRef self) {
    if (sADMDialog != nullptr)
        sADMDialog->Modal(self, kAboutDialogName, kAboutDialog, 0, InitAboutBox, nullptr, 0);
    return kNoErr;
}

// Handed to Modal as the init routine; it hooks up DrawAboutBox, which does the custom drawing.
HostErr InitAboutBox(DialogRef dialog) {
    sADMDialog->SetDrawProc(dialog, DrawAboutBox);
    return kNoErr;
}

void DrawAboutBox(DialogRef dialog, DrawerRef drawer) {
    // The default drawing comes first so that the version text and logo land on top of it.
    sADMDialog->DefaultDraw(dialog, drawer);
    if (sADMDrawer == nullptr) return;
    sADMDrawer->SetFont(drawer, kBoldDialogFont);
    sADMDrawer->DrawText(drawer, kVersionText, &kVersionBaseline);
    sADMDrawer->DrawResPicture(drawer, sADMDialog->GetPluginRef(dialog), kLogoPicture,
                               &kLogoTopLeft);
}
