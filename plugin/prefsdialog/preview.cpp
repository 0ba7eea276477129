// The pictures and the live readout preview of the preferences dialog.
#include "prefsdialog/preview.h"

#include "display/annotations.h"
#include "display/drawer_colors.h"
#include "display/format.h"
#include "display/readout.h"
#include "display/text_buffer.h"
#include "shell/plugin_globals.h"
#include "shell/resource_ids.h"
#include "shell/suites.h"

#include <cmath>

namespace {

// Draws the dialog's pictures and a sample measurement that follows the controls as they stand,
// before anything is stored. DrawPreview gathers the controls into a PreviewState, draws the
// canvas, sample line and end mark, then builds the readout text, lays it out and paints it. The
// font has to be set before the layout, which measures the text with it. The settings supply the
// current precision only when the popup has no choice, and BuildPreviewText changes them briefly
// and puts them back. Control ids are those of the assembled dialog, so they move with the
// template items.
constexpr int32_t kGeneralPage = 0;
constexpr int32_t kHighlightingPage = 1;

constexpr ViewPoint kRedLineAt{143, 156};
constexpr ViewPoint kBlackLineAt{288, 156};
constexpr int32_t kRingStyles = 4;
// Ring wells start at 60, 149, 238 and 327.
constexpr int32_t kRingWellStep = 89;

// Controls the preview reads, by their ids in the assembled dialog.
constexpr int32_t kPrecisionPopup = 12;
constexpr int32_t kRedLineRadio = 14;
constexpr int32_t kIndicatorBox = 16;
constexpr int32_t kShowBox = 44;
constexpr int32_t kDistanceBox = 58;
constexpr int32_t kAngleBox = 59;
constexpr int32_t kDeltaXBox = 60;
constexpr int32_t kDeltaYBox = 61;
constexpr int32_t kAlongPathBox = 62;
constexpr int32_t kBigBox = 64;
constexpr int32_t kBoldBox = 65;
constexpr int32_t kBoxedBox = 66;
constexpr int32_t kRedTextRadio = 67;
constexpr int32_t kCenteredRadio = 71;

constexpr ViewPoint kWatermarkAt{33, 54};
constexpr ViewPoint kHelpTextAt{17, 154};
constexpr int32_t kMinPrecision = 2;
// The sample "distance along path", in points.
constexpr float kSampleAlongPath = 206.277f;
// The box of a centred readout clears the line by this many pixels.
constexpr float kCentredClearance = 8.0f;

// A snapshot of the controls for one drawing; nothing in it is kept until the next. A false
// redLine or redText means black. A false centered covers both other positions, so "endpoint, then
// centered" is previewed at the endpoint.
struct PreviewState {
    bool show, redLine, indicator, big, bold, boxed, redText, centered, alongPath;
    int32_t fields;
    int32_t precision;
};

bool IsSet(DialogRef dialog, int32_t id) {
    return sADMItem->GetBooleanValue(sADMDialog->GetItem(dialog, id)) != 0;
}

// The precision popup's entry index plus 2; the stored precision when nothing is chosen.
int32_t ChosenPrecision(DialogRef dialog) {
    ListRef list = sADMItem->GetList(sADMDialog->GetItem(dialog, kPrecisionPopup));
    EntryRef chosen = list && sADMList ? sADMList->GetActiveEntry(list) : nullptr;
    if (!chosen || !sADMEntry) return globals->settings.precision;
    return sADMEntry->GetIndex(chosen) + kMinPrecision;
}

PreviewState ReadPreviewState(DialogRef dialog) {
    PreviewState s{};
    s.show = IsSet(dialog, kShowBox);
    s.redLine = IsSet(dialog, kRedLineRadio);
    s.indicator = IsSet(dialog, kIndicatorBox);
    s.precision = ChosenPrecision(dialog);
    // "Distance along path" has no line of its own here: the sample has no path to follow.
    s.fields = (IsSet(dialog, kDistanceBox) ? kFieldDistance : 0) |
               (IsSet(dialog, kAngleBox) ? kFieldAngle : 0) |
               (IsSet(dialog, kDeltaXBox) ? kFieldDeltaX : 0) |
               (IsSet(dialog, kDeltaYBox) ? kFieldDeltaY : 0);
    s.alongPath = IsSet(dialog, kAlongPathBox);
    s.big = IsSet(dialog, kBigBox);
    s.bold = IsSet(dialog, kBoldBox);
    s.boxed = IsSet(dialog, kBoxedBox);
    s.redText = IsSet(dialog, kRedTextRadio);
    s.centered = IsSet(dialog, kCenteredRadio);
    return s;
}

int32_t PreviewFont(const PreviewState& s) {
    if (s.big) return s.bold ? kBoldDialogFont : kDialogFont;
    return s.bold ? kBoldPaletteFont : kPaletteFont;
}

void DrawLine(DrawerRef drawer, ViewPoint a, ViewPoint b) {
    sADMDrawer->DrawLine(drawer, &a, &b);
}

// The readout of the sample line in ruler units (never scale units) at the dialog's precision,
// on every line: the stored settings stand aside for the one build.
void BuildPreviewText(const PreviewState& s, ViewPoint p1, ViewPoint p2, ReadoutText* text) {
    Settings& settings = globals->settings;
    // No return may come between here and the restoring lines below, or the preview's values would
    // remain in the real settings.
    const int32_t keptScaleEnabled = settings.scale_enabled;
    const int32_t keptPrecision = settings.precision;
    settings.scale_enabled = 0;
    settings.precision = s.precision;
    // The dialog's axis grows downwards, the artwork's upwards.
    const RealPoint start{float(p1.h), -float(p1.v)};
    const RealPoint end{float(p2.h), -float(p2.v)};
    BuildMeasureText(s.fields, text, s.precision, s.big, start, end, 0);
    settings.scale_enabled = keptScaleEnabled;
    settings.precision = keptPrecision;

    // The extra line is left out when the text has already used its kReadoutLines lines.
    if (!s.alongPath || text->count >= kReadoutLines) return;
    char length[kTextBytes];
    FormatHostLength(kSampleAlongPath, s.precision, length);
    char* line = text->lines[text->count++];
    CopyText(line, "DP: ");
    AppendText(line, length);
}

// The readout box and the origin of its first line.
struct TextLayout {
    ViewRect box;
    int32_t tx, ty, step;
};

TextLayout LayOutText(DrawerRef drawer, const PreviewState& s, const ReadoutText& text,
                      ViewPoint p2) {
    const int32_t n = text.count;
    int32_t maxw = 0;
    for (int32_t i = 0; i < n; ++i) {
        // Widths depend on the drawer's current font, so this must run after SetFont.
        const int32_t w = sADMDrawer->GetTextWidth(drawer, text.lines[i]);
        if (w > maxw) maxw = w;
    }
    TextLayout t{};
    t.step = s.big ? 14 : 12;
    t.tx = p2.h + 14;
    // More lines push the text up, not down. With small type, two lines and p2.v = 300, ty is 277
    // and the box runs from 266 to 293. The bottom comes out 7 pixels above p2.v for either type
    // size and any line count.
    t.ty = s.big ? p2.v - 14 * n + 3 : p2.v - 12 * n + 1;
    t.box.left = t.tx - 4;
    t.box.top = s.big ? t.ty - 13 : t.ty - 11;
    t.box.right = t.tx + maxw + 2 + (s.bold ? 0 : 1);
    t.box.bottom = s.big ? t.ty + 14 * n - 10 : t.ty + 12 * n - 8;
    return t;
}

// Moves the box onto the perpendicular through the line's middle m, above the line, clear of
// it; (dx, dy) runs from m to the line's start.
void CentreOnLine(TextLayout* t, ViewPoint m, float dx, float dy) {
    ViewRect& box = t->box;
    // Both edges count as part of the box, hence the added 1.
    const float w = float(box.right - box.left + 1);
    const float h = float(box.bottom - box.top + 1);
    const float l = std::sqrt(dx * dx + dy * dy);
    // Finds how far right of m the box's centre must lie for its nearest corner to clear the line
    // by 8 pixels. The slope is divided by dy, so dy must not be 0. For the sample, dx = -84 and
    // dy = -5; a box 101 wide and 27 high gives about -2059.7 / -1416.2 = 1.45.
    const float along =
        (0.5f * dy * w - kCentredClearance * std::fabs(l) + 0.5f * dx * h) / (dx * dx / dy + dy);
    const float cx = float(m.h) + along;
    // Moving by along and -along * dx / dy stays at right angles to the line. In the same example
    // the centre lies about 24.4 pixels above m.
    const float cy = float(m.v) - along * dx / dy;
    // One whole-pixel shift moves box and text origin together, so the margins around the text do
    // not change.
    const int32_t sx = int32_t(cx - 0.5f * w - float(box.left) + 0.5f);
    const int32_t sy = int32_t(cy - 0.5f * h - float(box.top) + 0.5f);
    box.left += sx;
    box.right += sx;
    t->tx += sx;
    box.top += sy;
    box.bottom += sy;
    t->ty += sy;
}

} // namespace

void DrawPreferencePictures(DialogRef dialog, DrawerRef drawer) {
    // The default drawing comes first, so the pictures end up on top of it.
    sADMDialog->DefaultDraw(dialog, drawer);
    if (!sADMDrawer) return;
    PluginRef self = sADMDialog->GetPluginRef(dialog);
    // These pictures are painted on the dialog itself and belong to no page group, so the current
    // page has to be tested here. Pages 2 and 3 add nothing.
    if (globals->current_page == kGeneralPage) {
        sADMDrawer->DrawResPicture(drawer, self, kRedLinePicture, &kRedLineAt);
        sADMDrawer->DrawResPicture(drawer, self, kBlackLinePicture, &kBlackLineAt);
    } else if (globals->current_page == kHighlightingPage) {
        for (int32_t i = 0; i < kRingStyles; ++i) {
            const int32_t x = kRingWellStep * i;
            const ViewRect well{60 + x, 185, 109 + x, 227};
            // Two pixels in from the well on each side, so the white fill leaves the sunken edge
            // visible.
            const ViewRect inside{62 + x, 187, 107 + x, 225};
            const ViewPoint ringAt{72 + x, 194};
            sADMDrawer->DrawSunkenRect(drawer, &well);
            sADMDrawer->SetColor(drawer, kDrawerWhite);
            sADMDrawer->FillRect(drawer, &inside);
            // Ring i sits in well i, in the same order as the style buttons and the stored
            // icon_num.
            sADMDrawer->DrawResPicture(drawer, self, kRingPictureBase + i, &ringAt);
        }
    }
}

void DrawScaleLabel(ItemRef item, DrawerRef drawer) {
    // Cleared first, so the label's picture is not drawn over what was there before.
    if (sADMDrawer) sADMDrawer->Clear(drawer);
    sADMItem->DefaultDraw(item, drawer);
}

void DrawPreview(ItemRef item, DrawerRef drawer) {
    sADMItem->DefaultDraw(item, drawer);
    // The preview frame belongs to page 2, so nothing more is drawn while another page hides it.
    if (!sADMDrawer || !sADMItem->IsVisible(item)) return;
    DialogRef dialog = sADMItem->GetDialog(item);
    PluginRef self = sADMDialog->GetPluginRef(dialog);
    const PreviewState s = ReadPreviewState(dialog);
    sADMDrawer->SetFont(drawer, PreviewFont(s));

    ViewRect bounds{};
    sADMDrawer->GetBoundsRect(drawer, &bounds);
    // The canvas stops 72 pixels above the bottom. In a drawer 217 high it ends at 145, which
    // leaves room for the help text at 154.
    const ViewRect canvas{14, 20, bounds.right - 14, bounds.bottom - 72};
    const ViewRect inside{canvas.left + 2, canvas.top + 2, canvas.right - 2, canvas.bottom - 2};
    sADMDrawer->DrawSunkenRect(drawer, &canvas);
    sADMDrawer->SetColor(drawer, kDrawerWhite);
    sADMDrawer->FillRect(drawer, &inside);
    sADMDrawer->DrawResPicture(drawer, self, kFadedLogoPicture, &kWatermarkAt);
    sADMDrawer->DrawResPicture(drawer, self, kHelpTextPicture, &kHelpTextAt);

    const ViewPoint p1{inside.left + 25, inside.bottom - 24};
    const ViewPoint p2{p1.h + 168, p1.v + 10};
    // Exactly halfway between p1 and p2. Changing the sample's 168 or 10 means changing 84 and 5
    // as well.
    const ViewPoint m{p1.h + 84, p1.v + 5};
    sADMDrawer->SetColor(drawer, s.redLine ? kRedColor : kDrawerBlack);
    DrawLine(drawer, p1, p2);
    if (s.indicator) {
        // The chevron works through pointers, so it gets copies and the line's ends stay as they
        // are for the readout.
        ViewPoint a = p1, b{}, c = p2;
        DirectionChevron(-1, &a, &b, &c);
        DrawLine(drawer, a, b);
        DrawLine(drawer, b, c);
    }

    // The end mark inverts what lies beneath, as on the document.
    sADMDrawer->SetColor(drawer, kDrawerBlack);
    sADMDrawer->SetDrawMode(drawer, kDrawXor);
    DrawLine(drawer, {p2.h, p2.v - 3}, {p2.h, p2.v + 3});
    DrawLine(drawer, {p2.h - 3, p2.v}, {p2.h + 3, p2.v});
    // Without this, the readout would be inverted against the canvas too.
    sADMDrawer->SetDrawMode(drawer, kDrawNormal);

    // Only the readout depends on the box; the sample line and its end mark are drawn either way.
    if (!s.show) return;
    ReadoutText text{};
    BuildPreviewText(s, p1, p2, &text);
    TextLayout t = LayOutText(drawer, s, text, p2);
    // Passes the half line from its middle to its start, here (-84, -5), so the division by dy in
    // CentreOnLine holds.
    if (s.centered) CentreOnLine(&t, m, float(p1.h - m.h), float(p1.v - m.v));

    const DrawerColor textColor = s.redText ? kRedColor : kDrawerBlack;
    if (s.boxed) {
        sADMDrawer->SetColor(drawer, kDrawerWhite);
        // Filled before the outline and the text are drawn, so whatever lies beneath does not show
        // through the readout.
        sADMDrawer->FillRect(drawer, &t.box);
        sADMDrawer->SetColor(drawer, textColor);
        sADMDrawer->DrawRect(drawer, &t.box);
    }
    // Set again because without a box the colour is still the black of the end mark.
    sADMDrawer->SetColor(drawer, textColor);
    for (int32_t i = 0; i < text.count; ++i) {
        const ViewPoint at{t.tx, t.ty + t.step * i};
        sADMDrawer->DrawText(drawer, text.lines[i], &at);
    }
}
