// The direction chevron: a small arrow just past the middle of a measure line, pointing from
// its start towards its end.
#include "display/annotations.h"
#include "shell/suites.h"

namespace {

int32_t Round(float value) {
    return static_cast<int32_t>(value + 0.5f);
}

} // namespace

void DirectionChevron(int32_t index, ViewPoint* a, ViewPoint* b, ViewPoint* c) {
    float x1, y1, x2, y2, theta;
    if (index >= 0) {
        const Measurement& m = globals->measurements[index];
        x1 = float(m.start_view.h);
        y1 = float(m.start_view.v);
        x2 = float(m.end_view.h);
        y2 = float(m.end_view.v);
        if (!sMath) {
            *a = *b = *c = m.start_view;
            return;
        }
        theta = sMath->PointAngle(&m.start, &m.end);
    } else {
        x1 = float(a->h);
        y1 = float(a->v);
        x2 = float(c->h);
        y2 = float(c->v);
        if (!sMath) {
            *b = *c = *a;
            return;
        }
        // Pixels grow downwards; the angle must be the one artwork (y up) would give, as for a
        // measure, or the chevron points back towards the start on any line that is not level.
        const RealPoint from{x1, -y1};
        const RealPoint to{x2, -y2};
        theta = sMath->PointAngle(&from, &to);
    }
    const float cosine = sMath->RealCos(theta);
    const float sine = sMath->RealSin(theta);
    // The line in its own frame: u along the direction of measurement, w across it.
    const float u = cosine * (x2 - x1) - sine * (y2 - y1);
    const float w = sine * (x2 - x1) + cosine * (y2 - y1);
    const float backCos = sMath->RealCos(-theta);
    const float backSin = sMath->RealSin(-theta);
    auto place = [&](float x, float y) {
        return ViewPoint{Round(x1 + x * backCos - y * backSin),
                         Round(y1 + x * backSin + y * backCos)};
    };
    *a = place(u / 2 - 5, w / 2 + 4);
    *b = place(u / 2 + 5, w / 2);
    *c = place(u / 2 - 5, w / 2 - 4);
}
