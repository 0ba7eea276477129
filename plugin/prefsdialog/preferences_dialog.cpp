// The preferences dialog: a frame with its buttons and page chooser, the four page templates
// copied into it, one item group per page, and what OK, Cancel and About do.
#include "prefsdialog/preferences_dialog.h"

#include "prefsdialog/about_box.h"
#include "prefsdialog/preference_pages.h"
#include "prefsdialog/preview.h"
#include "shell/plugin_globals.h"
#include "shell/resource_ids.h"
#include "shell/settings.h"
#include "shell/suites.h"
#include "tool/measurements.h"
#include "view/view_areas.h"

#include <cstdio>

namespace {

constexpr int32_t kPageCount = 4;
constexpr int32_t kOffscreen = -8000;
constexpr int32_t kItemTextBytes = 256;

// Items of the frame dialog.
constexpr int32_t kOKItem = 1;
constexpr int32_t kPreviousItem = 3;
constexpr int32_t kNextItem = 4;
constexpr int32_t kAboutItem = 5;
constexpr int32_t kPageChooserItem = 6;
// The frame's own items end at id 6, so the copies start at 7. The frame boxes begin at 97 and the
// page groups at 300; the running ids of the copies have to stay below those.
constexpr int32_t kFirstCopiedItem = 7;
constexpr int32_t kFirstPageGroup = 300;
constexpr ViewRect kGroupRect{0, 0, 1, 1};

// The "1:" before the scale field: an empty text of the General template, made a picture.
constexpr int32_t kScaleLabelItem = 27;
constexpr ViewRect kScaleLabelRect{60, 447, 73, 458};
constexpr int32_t kScaleLabelStyle = 2;

constexpr int32_t kPreviewFrame = 107;
constexpr int32_t kNoPage = -1;

struct FrameRow {
    int32_t id;
    int32_t page; // kNoPage: in no group, always shown
    const char* label;
    ViewRect rect;
};

// Within a page each frame's top lies 8 pixels below the previous one's bottom.
constexpr FrameRow kFrames[] = {
    {97, 0, "Mode:", {27, 39, 387, 94}},          {98, 0, "Options:", {27, 102, 387, 391}},
    {99, 0, "Scale:", {27, 399, 387, 483}},       {100, 1, "Mode:", {27, 39, 387, 138}},
    {101, 1, "Style:", {27, 146, 387, 262}},      {102, 1, "Options:", {27, 270, 387, 358}},
    {103, 2, "Mode:", {27, 62, 387, 178}},        {104, 2, "Fields:", {27, 186, 200, 295}},
    {105, 2, "Style:", {214, 186, 387, 295}},     {106, 2, "Position:", {27, 303, 387, 351}},
    {107, 2, "Preview:", {27, 359, 387, 576}},    {108, 3, "Path Data:", {27, 62, 387, 245}},
    {109, 3, "Point Data:", {27, 253, 387, 449}}, {110, 3, "Handle Data:", {27, 457, 387, 549}},
    {111, kNoPage, nullptr, {15, 15, 398, 589}},
};

using PageProc = void (*)(DialogRef dialog);
// Both tables are indexed by page, in the same order as page_templates, page_groups and the page
// numbers in kFrames. Moving a page means moving it in all of them, or one page's procedure would
// work on another page's controls.
constexpr PageProc kInitPage[kPageCount] = {InitGeneralPage, InitHighlightingPage,
                                            InitOnScreenDisplayPage, InitGlidescanPage};
constexpr PageProc kReadPage[kPageCount] = {ReadGeneralPage, ReadHighlightingPage,
                                            ReadOnScreenDisplayPage, ReadGlidescanPage};

ItemRef CreateItem(DialogRef dialog, int32_t id, const char* type, const ViewRect& rect) {
    return sADMDialog->CreateItem(dialog, id, type, &rect, nullptr, nullptr, 0);
}

// Page p is the chooser's entry with id p + 1.
void SelectPageEntry(DialogRef dialog, int32_t page) {
    ListRef list = sADMItem->GetList(sADMDialog->GetItem(dialog, kPageChooserItem));
    // Without the list or its suites the chooser is left as it is; the caller can still switch
    // pages.
    if (!list || !sADMList || !sADMEntry) return;
    EntryRef entry = sADMList->FindEntry(list, page + 1);
    if (entry) sADMEntry->Select(entry, 1);
}

// Every item of the template becomes an item of the frame with the next id, in the page's group.
void CopyTemplateItems(DialogRef dialog, DialogRef pageTemplate, ItemRef group, int32_t* lastId) {
    if (!pageTemplate) return;
    // Only type, bounds and text are carried over. Check marks, ranges and notification procedures
    // come later from the page's init procedure.
    for (ItemRef item = sADMDialog->GetItem(pageTemplate, -1); item;
         item = sADMDialog->GetNextItem(pageTemplate, item)) {
        ViewRect rect{};
        sADMItem->GetBoundsRect(item, &rect);
        char text[kItemTextBytes] = {0};
        sADMItem->GetText(item, text, kItemTextBytes);
        // The count runs on from page to page, so an id depends on every item copied before it.
        // One item added at the head of the General template would put kScaleLabelItem (27) and
        // the Highlighting page's first box (32) on the wrong controls.
        ItemRef copy = CreateItem(dialog, ++*lastId, sADMItem->GetItemType(item), rect);
        sADMItem->SetText(copy, text);
        sADMItem->AddItem(group, copy);
    }
}

void MakeScaleLabel(DialogRef dialog) {
    // The copied text goes first because the picture takes over its id. The ids of its neighbours
    // stay as they were.
    sADMDialog->DestroyItem(dialog, sADMDialog->GetItem(dialog, kScaleLabelItem));
    ItemRef label = CreateItem(dialog, kScaleLabelItem, kADMPictureStaticType, kScaleLabelRect);
    sADMItem->SetPictureID(label, kScaleLabelPicture, "GaugewrenScaleLabel");
    sADMItem->SetDisabledPictureID(label, kScaleLabelDisabledPicture, "GaugewrenScaleLabelDis");
    sADMItem->SetDrawProc(label, DrawScaleLabel);
    sADMItem->SetItemStyle(label, kScaleLabelStyle);
    // The new item is in no group yet; without this it would stay visible on the other pages.
    sADMItem->AddItem(globals->page_groups[0], label);
}

void MakeFrames(DialogRef dialog) {
    for (const FrameRow& row : kFrames) {
        ItemRef frame = CreateItem(dialog, row.id, kADMFrameType, row.rect);
        if (row.label) sADMItem->SetText(frame, row.label);
        if (row.page != kNoPage) sADMItem->AddItem(globals->page_groups[row.page], frame);
        if (row.id == kPreviewFrame) sADMItem->SetDrawProc(frame, DrawPreview);
    }
}

// What goes into the readout texts of measurements; a change of any of them makes the texts
// of the kept measurements stale.
struct ReadoutSettings {
    int32_t precision;
    int32_t scale_enabled;
    double scale;
    int32_t scale_units;
    int32_t annot_fields;
    int32_t annot_big;

    bool operator==(const ReadoutSettings&) const = default;
};

ReadoutSettings CurrentReadoutSettings() {
    const Settings& s = globals->settings;
    // The values are matched to the fields by position. Two swapped int32_t values would still
    // compile, and a field added to the struct but not here would be zero on both sides and never
    // show a change.
    return {s.precision, s.scale_enabled, s.scale, s.scale_units, s.annot_fields, s.annot_big};
}

void TrimToRetainedMeasures() {
    PluginGlobals& g = *globals;
    // Worked out before the loop because each removal lowers measure_count. With 5 records and 3
    // to retain, excess is 2 and the oldest record, at index 0, is removed twice; with 2 records
    // it is -1 and nothing is removed.
    const int32_t excess = g.measure_count - g.settings.retained_measures;
    for (int32_t i = 0; i < excess; ++i)
        RemoveMeasurement(0);
}

} // namespace

HostErr OpenPreferences(ToolMessage* message) {
    PluginGlobals& g = *globals;
    // A refused opening still returns kNoErr, so the host sees no failure.
    if (!sADMDialog || !sADMItem || g.preferences_open) return kNoErr;
    g.preferences_open = 1;
    PluginRef self = message->d.self;
    // The templates must exist before the modal call, since InitPreferencesDialog copies their
    // items while that call runs.
    for (int32_t p = 0; p < kPageCount; ++p) {
        char name[32];
        std::snprintf(name, sizeof name, "GaugewrenTempDLOG%d", int(p));
        g.page_templates[p] = sADMDialog->Create(self, name, kFirstPageTemplate + p, 0,
                                                 PlaceTemplateOffscreen, nullptr, 0);
    }
    sADMDialog->Modal(self, "GaugewrenPreferenceDLOG", kPreferencesDialog, 0, InitPreferencesDialog,
                      nullptr, 0);
    // Modal returns once the frame is closed. The groups were items of that frame, so their
    // pointers are cleared along with the templates.
    for (int32_t p = 0; p < kPageCount; ++p) {
        if (g.page_templates[p]) sADMDialog->Destroy(g.page_templates[p]);
        g.page_templates[p] = nullptr;
        g.page_groups[p] = nullptr;
    }
    g.preferences_open = 0;
    return kNoErr;
}

HostErr PlaceTemplateOffscreen(DialogRef dialog) {
    sADMDialog->Move(dialog, kOffscreen, kOffscreen);
    return kNoErr;
}

HostErr InitPreferencesDialog(DialogRef dialog) {
    PluginGlobals& g = *globals;
    ItemRef chooser = sADMDialog->GetItem(dialog, kPageChooserItem);
    sADMItem->SetNotifyProc(chooser, OnPagePopup);
    // The menu is set before an entry is selected, because SelectPageEntry searches this list for
    // it.
    if (sADMList) sADMList->SetMenuID(sADMItem->GetList(chooser), kPagesMenu);
    SelectPageEntry(dialog, g.current_page);

    for (int32_t p = 0; p < kPageCount; ++p)
        g.page_groups[p] = CreateItem(dialog, kFirstPageGroup + p, kADMItemGroupType, kGroupRect);

    // Holds the last id given out and is raised before each use, so 6 makes the first copy item 7.
    int32_t lastId = kFirstCopiedItem - 1;
    for (int32_t p = 0; p < kPageCount; ++p)
        CopyTemplateItems(dialog, g.page_templates[p], g.page_groups[p], &lastId);

    // Needs the copied item 27 and group 0, so it can't come before the copying.
    MakeScaleLabel(dialog);
    MakeFrames(dialog);

    sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, kOKItem), OnOK);
    sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, kPreviousItem), OnPreviousPage);
    sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, kNextItem), OnNextPage);
    sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, kAboutItem), OnAbout);

    // The page procedures find their controls by id, so every copy and the replaced scale label
    // must be in place by now.
    for (PageProc init : kInitPage)
        init(dialog);

    // current_page lives in the globals and is not reset on closing, so the dialog reopens on the
    // page last shown, even after Cancel.
    ShowPage(g.current_page);
    sADMDialog->SetDrawProc(dialog, DrawPreferencePictures);
    return kNoErr;
}

void ShowPage(int32_t page) {
    PluginGlobals& g = *globals;
    for (int32_t p = 0; p < kPageCount; ++p)
        sADMItem->Show(g.page_groups[p], p == page);
    // The dialog is reached through the first group, so this works only after the groups have been
    // created.
    SelectPageEntry(sADMItem->GetDialog(g.page_groups[0]), page);
}

void OnPagePopup(ItemRef item, DialogNotifierRef) {
    int32_t index = -1;
    if (sADMList && sADMEntry) {
        EntryRef chosen = sADMList->GetActiveEntry(sADMItem->GetList(item));
        if (chosen) index = sADMEntry->GetIndex(chosen);
    }
    // No page to show for anything else: the page shown stays, and the chooser says so again.
    if (index >= 0 && index < kPageCount) globals->current_page = index;
    ShowPage(globals->current_page);
}

void OnPreviousPage(ItemRef, DialogNotifierRef) {
    int32_t& page = globals->current_page;
    // Wraps around: from page 0 back to page 3.
    page = page > 0 ? page - 1 : kPageCount - 1;
    ShowPage(page);
}

void OnNextPage(ItemRef, DialogNotifierRef) {
    int32_t& page = globals->current_page;
    // Wraps the other way: from page 3 on to page 0.
    page = page < kPageCount - 1 ? page + 1 : 0;
    ShowPage(page);
}

void OnAbout(ItemRef item, DialogNotifierRef) {
    DialogRef dialog = sADMItem->GetDialog(item);
    ShowAboutBox(sADMDialog->GetPluginRef(dialog));
    sADMDialog->Update(dialog);
}

void OnOK(ItemRef item, DialogNotifierRef notifier) {
    DialogRef dialog = sADMItem->GetDialog(item);
    // Must be taken before the pages are read; afterwards the old values are overwritten and the
    // comparison below would find no change.
    const ReadoutSettings before = CurrentReadoutSettings();
    // Reads all the pages, not just the visible one, since changes may have been made on a page
    // that is now hidden.
    for (PageProc read : kReadPage)
        read(dialog);
    InitialCopyState();
    // Trimming uses the retained count just read, and comes before the rebuild so that no texts
    // are made for records about to go.
    TrimToRetainedMeasures();
    if (!(CurrentReadoutSettings() == before)) RebuildMeasureTexts();
    InvalidateFirstView(globals->view_rect);
    // The default handling ends the modal dialog, so it comes after everything that reads the
    // controls.
    sADMItem->DefaultNotify(item, notifier);
}
