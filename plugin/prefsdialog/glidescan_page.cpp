// The Glidescan page: what the hover readout tells about paths and segments, anchor points
// and handles, and into how many divisions curve normals are drawn.
#include "prefsdialog/page_items.h"
#include "prefsdialog/preference_pages.h"

#include "shell/plugin_globals.h"

namespace {

enum GlidescanItem : int32_t {
    kEnableGlidescan = 74,
    kFirstControl = 75, // the rest of the page
    kPathInfo = 76,
    kSegmentLength = 77,
    kPathLength = 78,
    kSegmentRadius = 79,
    kSegmentTangent = 80,
    kCurveNormals = 81,
    kDivisionsField = 82,
    kDivisionsLabel = 83,
    kLastControl = 96,
    kFirstFrame = 108,
    kLastFrame = 110,
};

// The field shows radii_lines - 1, so its range keeps radii_lines within 3..1000.
constexpr float kMinDivisions = 2;
constexpr float kMaxDivisions = 999;
constexpr int32_t kDivisionsPrecision = -1;

struct BitBox {
    int32_t item;
    int32_t bit;
};

constexpr BitBox kPointBoxes[] = {
    {85, kPointType},        // "Show point type"
    {86, kPointNumber},      // "Show point number"
    {87, kPointCoordinates}, // "Show point coordinates"
    {88, kPointHandles},     // "Show handle information"
    {89, kPointRadii},       // "Show radius/ii of curvature"
    {90, kPointTangents},    // "Show tangent angle(s)"
    {91, kPointPathAngle},   // "Show path angle at point"
    {92, kPointNormals},     // "Show point normal(s) with Alt/Shift"
};

constexpr BitBox kHandleBoxes[] = {
    {94, kHandleCoordinates}, // "Show handle coordinates"
    {95, kHandleLength},      // "Show handle length"
    {96, kHandleAngle},       // "Show handle angle"
};

constexpr struct {
    int32_t item;
    int32_t Settings::*setting;
} kSegmentBoxes[] = {
    {kPathInfo, &Settings::hover_path_info},         {kSegmentLength, &Settings::hover_seg_length},
    {kPathLength, &Settings::hover_path_length},     {kSegmentRadius, &Settings::hover_seg_radius},
    {kSegmentTangent, &Settings::hover_seg_tangent}, {kCurveNormals, &Settings::hover_seg_normals},
};

template <size_t N> void SetBits(DialogRef dialog, const BitBox (&boxes)[N], int32_t bits) {
    for (const BitBox& box : boxes)
        SetItem(dialog, box.item, (bits & box.bit) != 0);
}

template <size_t N> int32_t ReadBits(DialogRef dialog, const BitBox (&boxes)[N]) {
    int32_t bits = 0;
    for (const BitBox& box : boxes)
        if (IsItemSet(dialog, box.item)) bits |= box.bit;
    return bits;
}

// One rule for the opening and both boxes: the divisions are used only when Glidescan is on
// and curve normals are shown.
void EnableGlidescanControls(DialogRef dialog) {
    const bool on = IsItemSet(dialog, kEnableGlidescan);
    EnableItems(dialog, kFirstControl, kLastControl, on);
    EnableItems(dialog, kFirstFrame, kLastFrame, on);
    EnableItems(dialog, kDivisionsField, kDivisionsLabel, on && IsItemSet(dialog, kCurveNormals));
}

void OnEnableGlidescan(ItemRef item, DialogNotifierRef notifier) {
    if (TakeUserChange(item, notifier)) EnableGlidescanControls(DialogOf(item));
}

void OnCurveNormals(ItemRef item, DialogNotifierRef notifier) {
    if (TakeUserChange(item, notifier)) EnableGlidescanControls(DialogOf(item));
}

} // namespace

void InitGlidescanPage(DialogRef dialog) {
    const Settings& s = globals->settings;
    SetItemNotifyProc(dialog, kEnableGlidescan, OnEnableGlidescan);
    SetItem(dialog, kEnableGlidescan, s.show_hover != 0);
    for (const auto& box : kSegmentBoxes)
        SetItem(dialog, box.item, s.*box.setting != 0);
    SetItemNotifyProc(dialog, kCurveNormals, OnCurveNormals);
    EnableGlidescanControls(dialog);
    SetFieldPrecision(dialog, kDivisionsField, kDivisionsPrecision);
    SetUpNumericField(dialog, kDivisionsField, kMinDivisions, kMaxDivisions,
                      float(s.radii_lines - 1));
    SetBits(dialog, kPointBoxes, s.hover_pt_mode);
    SetBits(dialog, kHandleBoxes, s.hover_handle_mode);
}

void ReadGlidescanPage(DialogRef dialog) {
    Settings& s = globals->settings;
    s.show_hover = IsItemSet(dialog, kEnableGlidescan);
    for (const auto& box : kSegmentBoxes)
        s.*box.setting = IsItemSet(dialog, box.item);
    s.radii_lines = FieldWholeValue(dialog, kDivisionsField) + 1;
    s.hover_pt_mode = ReadBits(dialog, kPointBoxes);
    s.hover_handle_mode = ReadBits(dialog, kHandleBoxes);
}
