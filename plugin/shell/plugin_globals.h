// The plug-in globals: the one state block of the module. Startup allocates it through the
// host, Shutdown frees it; Unload and Reload carry the pointer through the message.
#pragma once

#include "hostapi/hostapi.h"

// Twelve NUL-terminated 8-bit lines and a count. A line's label ends at its first ':'; a line
// that begins with ':' continues the one above; a line without ':' is a heading.
constexpr int kReadoutLines = 12;
constexpr int kReadoutLineBytes = 128;
struct ReadoutText {
    char lines[kReadoutLines][kReadoutLineBytes];
    int32_t count;
};

// What lies under the cursor. Copied whole into a Measurement, so order and widths are fixed.
struct SnapResult {
    ArtHandle hoverArt;
    int16_t hoverSegStart;
    int16_t hoverIndex;
    int16_t hoverSegCount;
    int32_t hoverClosed;
    AnchorRecord hoverPrevSeg;
    AnchorRecord hoverSeg;
    float hoverT;
    float hoverPathLength;
    int32_t hoverDirIndex;
};

// hoverKind bits.
constexpr int32_t kHoverOutHandle = 0x01;
constexpr int32_t kHoverInHandle = 0x02;
constexpr int32_t kHoverAnchor = 0x04;
constexpr int32_t kHoverSegment = 0x08;
constexpr int32_t kHoverOnPath = kHoverAnchor | kHoverSegment;
constexpr int32_t kHoverAny = 0x0F;

// Radius codes.
constexpr float kRadiusStraight = -1.0f;
constexpr float kRadiusZeroSpeed = 0.0f;
constexpr float kRadiusNotComputed = -2.0f;

struct Measurement {
    RealPoint start;
    RealPoint end;
    ViewPoint start_view;
    ViewPoint end_view;
    ViewRect line_rect;
    ViewRect label_rect;
    ViewRect drawn_label_rect;
    int32_t start_highlight;
    int32_t end_highlight;
    int32_t start_on_path;
    int32_t end_on_path;
    int32_t end_constrained;
    int32_t along_path_measured;
    SnapResult start_hit;
    SnapResult end_hit;
    ReadoutText text; // its count is the text_line_count
    int32_t lifetime;
};

constexpr int kMeasurementSlots = 51;
// A record, label or icon index that names nothing.
constexpr int32_t kNoIndex = -1;

// The user settings, each named by its preference key under the prefix "Gaugewren".
struct Settings {
    int32_t click_drag;
    int32_t precision;
    int32_t red_line;
    int32_t measure_dir_indicator;
    int32_t set_angle;
    int32_t set_distance;
    int32_t shift_required;
    int32_t reset_on_select;
    int32_t scale_enabled;
    double scale;
    int32_t scale_units;
    int32_t ring_mode;
    int32_t icon_num;
    int32_t show_arrows;
    int32_t keep_arrows;
    int32_t annot_mode;
    int32_t retained_measures;
    int32_t annot_delay;
    int32_t show_when_deselected;
    int32_t annot_fields;
    int32_t annot_big;
    int32_t annot_bold;
    int32_t annot_boxed;
    int32_t annot_red;
    int32_t annot_pos;
    int32_t show_hover;
    int32_t hover_path_info;
    int32_t hover_seg_length;
    int32_t hover_path_length;
    int32_t hover_seg_radius;
    int32_t hover_seg_tangent;
    int32_t hover_seg_normals;
    int32_t radii_lines;
    int32_t hover_pt_mode;
    int32_t hover_handle_mode;
};

// set_angle and set_distance: a check box (on/off) and a radio pair ("Always" or "Use Alt key
// rotation") in one number.
constexpr int32_t kCopyOffAlways = 0;
constexpr int32_t kCopyAlways = 1;
constexpr int32_t kCopyAltRotation = 2;
constexpr int32_t kCopyOffAltRotation = 4;

// copy_state bits: what a finished measurement hands to the host's preferences.
constexpr int32_t kCopyStateDistance = 1;
constexpr int32_t kCopyStateAngle = 2;
constexpr int32_t kCopyStateBoth = kCopyStateDistance | kCopyStateAngle;

// hover_pt_mode bits: what Glidescan tells of an anchor point.
constexpr int32_t kPointNormals = 0x01;
constexpr int32_t kPointTangents = 0x02;
constexpr int32_t kPointRadii = 0x04;
constexpr int32_t kPointCoordinates = 0x08;
constexpr int32_t kPointNumber = 0x10;
constexpr int32_t kPointType = 0x20;
constexpr int32_t kPointPathAngle = 0x40;
constexpr int32_t kPointHandles = 0x80;
constexpr int32_t kPointAny = 0xFF;

// hover_handle_mode bits: what Glidescan tells of a handle.
constexpr int32_t kHandleAngle = 0x01;
constexpr int32_t kHandleLength = 0x02;
constexpr int32_t kHandleCoordinates = 0x04;
constexpr int32_t kHandleAny = 0x07;

// ring_mode bits.
constexpr int32_t kRingOnSegments = 1;
constexpr int32_t kRingWithSmartGuides = 2;
constexpr int32_t kRingWithoutSmartGuides = 4;

// annot_mode bits.
constexpr int32_t kAnnotIndefinitely = 0x04;
constexpr int32_t kAnnotAfterMeasure = 0x08;
constexpr int32_t kAnnotContinuously = 0x10;
constexpr int32_t kAnnotShow = 0x20;

// annot_fields bits.
constexpr int32_t kFieldAlongPath = 0x01;
constexpr int32_t kFieldDeltaY = 0x02;
constexpr int32_t kFieldDeltaX = 0x04;
constexpr int32_t kFieldAngle = 0x08;
constexpr int32_t kFieldDistance = 0x10;

constexpr int kNotifierCount = 8;
constexpr int kRingIconCount = 9;
constexpr int kDirectionIconCount = 36;

struct PluginGlobals {
    const SPBasicSuite* basic; // the basic suite that came with Startup

    Settings settings;

    // Installation.
    ToolHandle tool_handle;
    AnnotatorHandle annotator_handle;
    TimerHandle timer_handle;
    NotifierHandle notifier_handles[kNotifierCount];
    IconRef ring_icons[kRingIconCount];           // null where a picture did not load
    IconRef direction_icons[kDirectionIconCount]; // likewise

    // Start-up state not stored by the plug-in.
    int32_t ruler_in_4th_quad;
    int32_t artboard_coordinates;
    int32_t copy_state;
    int32_t current_page;

    // Bezier outputs kept for later readers.
    RealPoint curvePoint;
    RealPoint curveCentre;

    // Candidate paths of one nearest-point search.
    ArtSetHandle candidateSet;
    int32_t candidateCount;

    // What lies under the cursor.
    SnapResult snap;
    int32_t hoverKind;
    float hoverSegLength;
    float hoverRadius;
    float hoverRadiusIn;
    float hoverRadiusOut;
    float hoverTangent;
    float hoverTangentIn;
    float hoverTangentOut;
    float hoverPathAngle;
    RealPoint hoverInAnchor;
    RealPoint hoverInCentre;
    RealPoint hoverOutAnchor;
    RealPoint hoverOutCentre;

    // Measurements, oldest first; the latest is index measure_count - 1.
    Measurement measurements[kMeasurementSlots];
    int32_t measure_count;
    int32_t measuring;
    int32_t show_retained;
    int32_t grab_index;
    int32_t grab_start;
    int32_t skip_next_rotation;

    // Tool tracking.
    RealPoint cursor_point;
    int32_t cursor_highlight;
    int32_t alt_label_index;
    int32_t alt_label_shift;
    int32_t label_index;
    int32_t hover_shift;
    int32_t hover_alt;
    int32_t redraw_all_pending;
    ViewRect ring_rect;
    ViewRect hover_label_rect;

    // Copying to host preferences.
    int32_t alt_latched;

    // Selection, timer and notifications.
    int32_t tool_deselected;
    int32_t selection_tolerance;
    char decimal_separator[2];
    DocumentViewHandle measure_view;
    ViewRect view_rect;
    ViewRect drawn_hover_label_rect;
    ViewRect normals_rect;

    // Glidescan readout.
    ReadoutText hover_text; // its count is the hover_line_count

    // Curve normals.
    int32_t normals_pair_point;
    ArtHandle normals_group;

    // Preferences dialog, valid only while it is open.
    DialogRef page_templates[4];
    ItemRef page_groups[4];
    int32_t preferences_open; // a second opening meanwhile would reuse the items of the first
};

// The module-wide pointer to the plug-in globals; null before Startup and after Shutdown.
extern PluginGlobals* globals;
