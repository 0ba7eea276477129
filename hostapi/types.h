// Types shared by the host and its plug-in modules: codes, handles, points, rectangles, records.
#pragma once

#include <cstddef>
#include <cstdint>

// A 32-bit host error code: 0 for success, otherwise as a rule four ASCII letters with the
// first one in the most significant byte.
using HostErr = int32_t;

constexpr int32_t FourCharCode(char a, char b, char c, char d) {
    return static_cast<int32_t>((uint32_t(uint8_t(a)) << 24) | (uint32_t(uint8_t(b)) << 16) |
                                (uint32_t(uint8_t(c)) << 8) | uint32_t(uint8_t(d)));
}

constexpr HostErr kNoErr = 0;
constexpr HostErr kSuiteNotFoundErr = FourCharCode('S', '!', 'F', 'd'); // never shown
constexpr HostErr kStopErr = FourCharCode('S', 'T', 'O', 'P');          // never shown
constexpr HostErr kBadToolIconErr = FourCharCode('!', 'i', 'c', 'o');
constexpr HostErr kBadParameterErr = FourCharCode('P', 'A', 'R', 'M');
constexpr HostErr kNoDocumentErr = FourCharCode('D', 'O', 'C', '?');
constexpr HostErr kOutOfMemoryErr = -108;
constexpr HostErr kNotImplementedErr = FourCharCode('!', 'I', 'M', 'P');

// Opaque handles; the host owns what they point to.
using PluginRef = struct HostPlugin_*;
using ArtHandle = struct HostArt_*;
using LayerHandle = struct HostLayer_*;
using DocumentHandle = struct HostDocument_*;
using DocumentViewHandle = struct HostDocumentView_*;
using ArtSetHandle = struct HostArtSet_*;
using HitHandle = struct HostHit_*;
using ToolHandle = struct HostTool_*;
using TimerHandle = struct HostTimer_*;
using NotifierHandle = struct HostNotifier_*;
using AnnotatorHandle = struct HostAnnotator_*;
using UnicodeStringHandle = struct HostUnicodeString_*;
using ArtStyleHandle = struct HostArtStyle_*;
using ArtboardListHandle = struct HostArtboardList_*;
using ArtboardPropertiesHandle = struct HostArtboardProperties_*;
using ToolEventHandle = struct HostToolEvent_*;

// Dialog manager handles.
using DialogRef = struct HostDialog_*;
using ItemRef = struct HostItem_*;
using ListRef = struct HostList_*;
using EntryRef = struct HostEntry_*;
using DrawerRef = struct HostDrawer_*;
using PortRef = struct HostPort_*;
using IconRef = struct HostIcon_*;
using DialogNotifierRef = struct HostDialogNotifier_*;
using TrackerRef = struct HostTracker_*;

// Text engine handles.
using TextRangeRef = struct HostTextRange_*;
using TextResourcesRef = struct HostTextResources_*;
using CharStyleRef = struct HostCharStyle_*;
using CharFeaturesRef = struct HostCharFeatures_*;
using TextEngineErr = int32_t;

// Artwork coordinates: points, y growing upwards.
struct RealPoint {
    float x;
    float y;
};

// Artwork rectangle: top lies above bottom (top > bottom).
struct RealRect {
    float left;
    float top;
    float right;
    float bottom;
};

// View coordinates: pixels, v growing downwards.
struct ViewPoint {
    int32_t h;
    int32_t v;
};

struct ViewRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// A view coordinate that does not fit comes back as this value.
constexpr int32_t kViewCoordinateOverflow = -32768;

// One anchor of a path. A handle equal to its anchor point is retracted.
struct AnchorRecord {
    RealPoint p;
    RealPoint in;
    RealPoint out;
    int32_t corner;
};

struct Bezier {
    RealPoint p0;
    RealPoint p1;
    RealPoint p2;
    RealPoint p3;
};

struct RealMatrix {
    float a, b, c, d;
    float tx, ty;
};

// Art types.
constexpr int16_t kAnyArt = -1;
constexpr int16_t kGroupArt = 1;
constexpr int16_t kPathArt = 2;
constexpr int16_t kCompoundPathArt = 3;
constexpr int16_t kPluginArt = 10;
constexpr int16_t kTextFrameArt = 12;

// Art attributes.
constexpr int32_t kArtSelected = 1;
constexpr int32_t kArtLocked = 2;
constexpr int32_t kArtHidden = 4;

// Paint orders for new art and layers.
constexpr int16_t kPlaceInsideOnTop = 3;
constexpr int16_t kPlaceInsideOnBottom = 4;
constexpr int16_t kPlaceAboveAll = 5;

// Text frame kinds.
constexpr int32_t kPointTextFrame = 0;
constexpr int32_t kInPathTextFrame = 1;
constexpr int32_t kOnPathTextFrame = 2;

// Anchor selection states.
constexpr int16_t kAnchorNotSelected = 0;
constexpr int16_t kAnchorPointSelected = 1;
constexpr int16_t kInHandleSelected = 2;
constexpr int16_t kOutHandleSelected = 3;
constexpr int16_t kBothHandlesSelected = 4;

// Hit types.
constexpr int32_t kAnchorHit = 0;
constexpr int32_t kOutHandleHit = 1;
constexpr int32_t kInHandleHit = 2;
constexpr int32_t kSegmentHit = 3;
constexpr int32_t kFillHit = 4;
constexpr int32_t kTextHit = 5;

// Hit requests: 6 covers the points and outlines of paths, 8 also fills and text.
constexpr int32_t kHitPathPoints = 6;
constexpr int32_t kHitAnything = 8;

// One record of the art-set matching specification.
struct ArtSpec {
    int16_t type; // kAnyArt for any type
    int32_t whichAttr;
    int32_t attr;
};

// A guide line handed to the host's snapping: a line through a point at an angle.
struct ConstraintRecord {
    int32_t kind; // 2: line through a point
    int32_t flags;
    RealPoint point;
    float angle; // degrees
    const char* label;
};
constexpr int32_t kLineConstraint = 2;

// Colours of path styles.
constexpr int32_t kNoColor = 0;
constexpr int32_t kGrayColor = 1;
constexpr int32_t kRGBColor = 2;

struct PaintColor {
    int32_t kind;
    float gray; // 1.0 is full black, as printers count ink
    float red, green, blue;
};

struct FillStyle {
    PaintColor color;
    int32_t overprint;
};

struct StrokeStyle {
    PaintColor color;
    int32_t overprint;
    float width;
    float dashOffset;
    int32_t dashCount; // 0: solid
    float dash[6];
    int32_t cap;  // 0 butt, 1 round, 2 square
    int32_t join; // 0 miter, 1 round, 2 bevel
    float miterLimit;
};

struct PathStyle {
    int32_t fillPaint;
    FillStyle fill;
    int32_t strokePaint;
    StrokeStyle stroke;
    int32_t clip;
    int32_t lockClip;
    int32_t evenOdd;
    float resolution;
};

// Ruler unit codes of a document.
constexpr int16_t kInchesUnits = 1;
constexpr int16_t kCentimetersUnits = 2;
constexpr int16_t kPointsUnits = 3;
constexpr int16_t kPicasUnits = 4;
constexpr int16_t kMillimetersUnits = 5;
constexpr int16_t kPixelsUnits = 6;

// Tool description given when a tool is added.
struct ToolDescription {
    const char* title;
    const char* tooltip;
    IconRef icon;
    int32_t sameGroupAs;   // tool number, or -1
    int32_t sameToolsetAs; // tool number, or -1
};

// Drawer colours: red, green, blue in the three high bytes, 0xFF in the low one.
using DrawerColor = uint32_t;
constexpr DrawerColor kDrawerBlack = 0;
constexpr DrawerColor kDrawerWhite = 1;

// Drawer modes and fonts.
constexpr int32_t kDrawNormal = 0;
constexpr int32_t kDrawXor = 1;
constexpr int32_t kDialogFont = 1;
constexpr int32_t kPaletteFont = 2;
constexpr int32_t kBoldDialogFont = 5;
constexpr int32_t kBoldPaletteFont = 6;

// Modifier key bits.
constexpr int32_t kShiftKey = 0x20;
constexpr int32_t kAltKey = 0x80;

// Icon type of an icon that could not be loaded.
constexpr int32_t kUnusableIcon = 7;
