/*
 * Places a label beside the measurement's end, or centred on the end when both points coincide, or
 * at the middle of the line and clear of it. An index out of range leaves position unwritten.
 */
#include "geometry/measure_line.h"
#include "shell/plugin_globals.h"

#include <cmath>

void LabelPosition(int32_t k, float fontSize, const RealRect* bounds, RealPoint* position) {
    if (k < 0 || k >= kMeasurementSlots) return;
    const RealPoint s = globals->measurements[k].start;
    const RealPoint e = globals->measurements[k].end;
    const float width = bounds->right - bounds->left;
    const float height = (bounds->top - bounds->bottom) - 0.5f * fontSize;

    if (globals->settings.annot_pos == 0) {
        *position = {e.x + fontSize, e.y + height};
        return;
    }
    if (s.x == e.x && s.y == e.y) {
        *position = {e.x - 0.5f * width, e.y + height};
        return;
    }

    const RealPoint m{(s.x + e.x) * 0.5f, (s.y + e.y) * 0.5f};
    // Seen from the midpoint the two ends are opposite, so the one chosen as c never has a
    // negative y.
    const RealPoint u{s.x - m.x, s.y - m.y};
    const RealPoint v{e.x - m.x, e.y - m.y};
    RealPoint c;
    bool flag;
    if (u.y == v.y) {
        flag = true;
        c = u.x < v.x ? u : v;
    } else {
        c = u.y > v.y ? u : v;
        flag = c.x < 0.0f;
    }
    // A horizontal line would otherwise divide by zero below.
    const float cy = c.y == 0.0f ? 0.01f : c.y;
    const float cx = c.x;
    const float theta = std::atan2(e.y - s.y, e.x - s.x);
    const float across = std::fabs(std::cos(theta)) * width;
    const float n = std::fabs(std::sqrt(cy * cy + cx * cx));
    float q = 0.5f * cy * across + n * 0.625f * fontSize;
    q = flag ? q - 0.5f * cx * height : q + 0.5f * cx * height;
    // From (0, 0) to (100, 0) with width 40, height 10 and font size 12, q is about 625 and along
    // about 0.0025, which puts the label near (30, 10).
    const float along = q / (cx * cx / cy + cy);
    *position = {m.x + along - 0.5f * across,
                 m.y - along * cx / cy + 0.5f * height - 0.625f * fontSize};
}
