// Readout label layout: a label column for Glidescan lines, the block's width, its origin and
// box, the move to the middle of the line, the stored click area, the box and the lines.
#include "display/readout_label.h"

#include "display/drawer_colors.h"
#include "display/text_buffer.h"
#include "shell/suites.h"
#include "view/view_areas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The stored rectangle is larger than the box, so that a click just beside it still counts.
constexpr int32_t kStoredMargin = 6;
constexpr int32_t kLabelGap = 3;

int32_t LineCount(const ReadoutText* text) {
    return std::clamp<int32_t>(text->count, 0, kReadoutLines);
}

// The value part of a line: what follows its first ':'; null for a heading.
const char* ValuePart(const char* line) {
    const char* colon = std::strchr(line, ':');
    return colon ? colon + 1 : nullptr;
}

// The label part of a line, up to and including its first ':'.
void CopyLabelPart(const char* line, const char* value, char* out) {
    const size_t length = std::min<size_t>(size_t(value - line), kTextBytes - 1);
    std::memcpy(out, line, length);
    out[length] = 0;
}

int32_t TextWidth(DrawerRef drawer, const char* text) {
    return sADMDrawer->GetTextWidth(drawer, text);
}

void DrawTextAt(DrawerRef drawer, const char* text, int32_t h, int32_t v) {
    const ViewPoint at{h, v};
    sADMDrawer->DrawText(drawer, text, &at);
}

ViewRect Grown(const ViewRect& r, int32_t by) {
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// Glidescan values line up after the widest label.
int32_t LabelColumn(const ReadoutText* text, int32_t n, DrawerRef drawer) {
    int32_t column = 0;
    for (int32_t i = 0; i < n; ++i) {
        const char* value = ValuePart(text->lines[i]);
        if (!value) continue;
        char label[kTextBytes];
        CopyLabelPart(text->lines[i], value, label);
        column = std::max(column, TextWidth(drawer, label) + kLabelGap);
    }
    return column;
}

int32_t BlockWidth(const ReadoutText* text, int32_t n, int32_t hover, int32_t column,
                   DrawerRef drawer) {
    int32_t width = 0;
    for (int32_t i = 0; i < n; ++i) {
        const char* value = hover ? ValuePart(text->lines[i]) : nullptr;
        const int32_t w =
            value ? TextWidth(drawer, value) + column : TextWidth(drawer, text->lines[i]);
        width = std::max(width, w);
    }
    return width;
}

void DrawHoverLine(const char* line, int32_t x, int32_t y, int32_t column, DrawerRef drawer) {
    const char* value = ValuePart(line);
    if (!value) return DrawTextAt(drawer, line, x, y);
    if (line[0] != ':') {
        char label[kTextBytes];
        CopyLabelPart(line, value, label);
        DrawTextAt(drawer, label, x, y);
    }
    DrawTextAt(drawer, value, x + column, y);
}

} // namespace

void DrawReadoutLabel(const ReadoutText* text, int32_t h, int32_t v, int32_t index, int32_t hover,
                      int32_t dim, DocumentViewHandle view, DrawerRef drawer) {
    PluginGlobals& g = *globals;
    const Settings& s = g.settings;
    const int32_t n = LineCount(text);
    const bool big = s.annot_big != 0;
    const int32_t pitch = big ? 14 : 12;

    const int32_t column = hover ? LabelColumn(text, n, drawer) : 0;
    const int32_t width = BlockWidth(text, n, hover, column, drawer);

    // Glidescan sits below the cursor; a measure's block ends just above its anchor.
    int32_t x = h + 14;
    int32_t y = hover ? v + (big ? 23 : 21) : (big ? v + 1 - 14 * n : v - 1 - 12 * n);
    ViewRect box{h + 10, big ? y - 13 : y - 11, h + 17 + width,
                 big ? y - 10 + 14 * n : y - 8 + 12 * n};

    if (!hover) {
        const bool live = g.measuring && index == g.measure_count - 1;
        if (s.annot_pos == 1 || (s.annot_pos == 2 && !live)) {
            const ViewPoint offset = CenteredLabelOffset(&box, view, index);
            box = {box.left + offset.h, box.top + offset.v, box.right + offset.h,
                   box.bottom + offset.v};
            x += offset.h;
            y += offset.v;
        }
    }

    ViewRect& stored = hover ? g.hover_label_rect : g.measurements[index].label_rect;
    stored = Grown(box, kStoredMargin);

    const bool faded = !hover && (index == g.alt_label_index || dim);
    const DrawerColor color =
        s.annot_red ? (faded ? kPinkColor : kRedColor) : (faded ? kLightGreyColor : kBlackColor);
    if (s.annot_boxed) {
        // A label under the cursor (a click makes artwork) gives every box a double frame.
        const bool thick = g.label_index >= 0;
        ViewRect frame = thick ? Grown(box, 1) : box;
        sADMDrawer->SetColor(drawer, kDrawerWhite);
        sADMDrawer->FillRect(drawer, &frame);
        sADMDrawer->SetColor(drawer, color);
        sADMDrawer->DrawRect(drawer, &frame);
        if (thick) {
            frame = Grown(frame, -1);
            sADMDrawer->DrawRect(drawer, &frame);
        }
    }

    sADMDrawer->SetColor(drawer, color);
    for (int32_t i = 0; i < n; ++i, y += pitch) {
        if (hover)
            DrawHoverLine(text->lines[i], x, y, column, drawer);
        else
            DrawTextAt(drawer, text->lines[i], x, y);
    }
}

ViewPoint CenteredLabelOffset(const ViewRect* box, DocumentViewHandle view, int32_t index) {
    if (!sMath) return {0, 0};
    const Measurement& m = globals->measurements[index];
    const float width = float(box->right - box->left + 1);
    const float height = float(box->bottom - box->top + 1);
    if (sMath->PointEqual(&m.start, &m.end)) return {int32_t(std::trunc(-width / 2 - 4.5f)), 0};

    RealPoint middle{};
    sMath->PointInterpolate(&m.start, &m.end, 0.5f, &middle);
    const ViewPoint mid = ToViewPoint(view, middle);
    // The reference endpoint decides on which side of the line the label goes.
    ViewPoint reference;
    bool leftward;
    if (m.start_view.v == m.end_view.v) {
        reference = m.start_view.h < m.end_view.h ? m.start_view : m.end_view;
        leftward = true;
    } else {
        reference = m.start_view.v < m.end_view.v ? m.start_view : m.end_view;
        leftward = reference.h < mid.h;
    }
    const float ph = float(reference.h - mid.h);
    float pv = float(reference.v - mid.v);
    if (pv == 0) pv = 0.01f;

    const float theta = sMath->PointAngle(&m.start, &m.end);
    const float across = width * std::fabs(sMath->RealCos(theta));
    const float distance = std::fabs(std::sqrt(ph * ph + pv * pv));
    float k = 0.5f * pv * across - 8 * distance;
    k = leftward ? k + 0.5f * ph * height : k - 0.5f * ph * height;
    const float t = k / (pv + ph * ph / pv);

    const float dh = std::floor(float(mid.h) + t - across / 2 - float(box->left) + 0.5f);
    const float dv = std::floor(float(mid.v) - t * ph / pv - height / 2 - float(box->top) +
                                (leftward ? 0.0f : 1.0f) + 0.5f);
    return {int32_t(dh), int32_t(dv)};
}
