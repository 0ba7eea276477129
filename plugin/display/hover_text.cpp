// The Glidescan readout: facts of the segment, anchor point or handle under the cursor.
#include "display/format.h"
#include "display/readout.h"
#include "display/text_buffer.h"
#include "shell/suites.h"

#include <cmath>
#include <cstdio>

namespace {

// Tangents closer than this count as one.
constexpr float kSameTangent = 0.00001f;

// The one block that the functions below fill. Its count says how many lines are valid, and text
// left in later lines from an earlier readout is ignored.
ReadoutText& Text() {
    return globals->hover_text;
}

// Starts the next line with its label. Twelve lines hold every option at once; were there
// more, the last line would be rewritten rather than the block overrun.
char* NewLine(const char* label) {
    ReadoutText& text = Text();
    char* line = text.lines[text.count < kReadoutLines ? text.count++ : kReadoutLines - 1];
    CopyText(line, label);
    return line;
}

// Needs at least one line already started, since a count of 0 would index before the array.
char* LastLine() {
    return Text().lines[Text().count - 1];
}

// Formatted in a buffer of its own because FormatLength writes from the start of its output and
// would erase the label.
void AppendLength(char* line, float length) {
    char value[kTextBytes];
    FormatLength(length, value);
    AppendText(line, value);
}

void AppendDegrees(char* line, float degrees) {
    char value[kTextBytes];
    FormatDegrees(degrees, globals->settings.precision, value);
    AppendText(line, value);
}

// Both numbers are passed even when the format uses one; printf-style functions ignore surplus
// arguments.
void AppendFormatted(char* line, const char* format, int a, int b) {
    char value[kTextBytes];
    std::snprintf(value, sizeof value, format, a, b);
    AppendText(line, value);
}

float Distance(RealPoint a, RealPoint b) {
    return sMath ? sMath->PointLength(&a, &b) : 0.0f;
}

float AngleDegrees(RealPoint from, RealPoint to) {
    return sMath ? sMath->RadianToDegree(sMath->PointAngle(&from, &to)) : 0.0f;
}

// Coordinates as the rulers show them: relative to the active artboard when asked, and with
// y growing downwards when the rulers count that way.
RealPoint DisplayPoint(RealPoint p) {
    RealPoint shown = p;
    if (globals->artboard_coordinates && sArtboard) {
        ArtboardListHandle list = nullptr;
        ArtboardPropertiesHandle properties = nullptr;
        int32_t active = 0;
        // Zeros leave the point unshifted if the host fills nothing in.
        RealPoint origin{0, 0};
        RealRect bounds{0, 0, 0, 0};
        sArtboard->GetArtboardList(&list);
        sArtboard->GetActive(list, &active);
        sArtboard->GetArtboardProperties(list, active, &properties);
        sArtboard->GetRulerOrigin(properties, &origin);
        sArtboard->GetPosition(properties, &bounds);
        // Both handles are released here, after origin and bounds have been copied out of them.
        if (properties) sArtboard->DisposeArtboardProperties(properties);
        if (list) sArtboard->ReleaseArtboardList(list);
        // The origin is taken off x but added to y, so a point at top - origin.y shows as 0. With
        // top 500, origin.y 20 and p.y 450, y is -30, which the flip below turns into 30.
        shown.x = p.x - bounds.left - origin.x;
        shown.y = p.y - bounds.top + origin.y;
    }
    // Applies with or without an active artboard, so it stays outside the block above.
    if (globals->ruler_in_4th_quad) shown.y = -shown.y;
    return shown;
}

// Coordinates are formatted as lengths, so they carry the same unit and scale as the other values.
void AddCoordinateLines(RealPoint p) {
    const RealPoint shown = DisplayPoint(p);
    AppendLength(NewLine("X:"), shown.x);
    AppendLength(NewLine("Y:"), shown.y);
}

void DescribeSegmentPoint() {
    const PluginGlobals& g = *globals;
    const Settings& s = g.settings;
    if (s.hover_path_info) {
        char* line = NewLine(g.snap.hoverClosed ? "Closed path (" : "Open path (");
        AppendFormatted(line, "%d points)", g.snap.hoverSegCount, 0);
    }
    if (s.hover_seg_length) AppendLength(NewLine("S:"), g.hoverSegLength);
    if (s.hover_path_length) AppendLength(NewLine("P:"), g.snap.hoverPathLength);
    if (s.hover_seg_radius) {
        // kRadiusStraight is a marker, not a length, and has to be caught before it reaches the
        // formatter.
        if (g.hoverRadius == kRadiusStraight)
            NewLine("R:Infinite");
        else
            AppendLength(NewLine("R:"), g.hoverRadius);
    }
    if (s.hover_seg_tangent) AppendDegrees(NewLine("T:"), g.hoverTangent);
}

// Continues the type line, as in "Corner point 3 (0-7)" for index 3 of 8 points, or starts its
// own, "Point 3 (0-7)". Numbering is from 0, hence the count minus one as the upper end.
void AddPointNumber(bool onTypeLine) {
    const SnapResult& snap = globals->snap;
    const bool single = snap.hoverSegCount == 1;
    char* line = onTypeLine ? LastLine() : NewLine("Point");
    if (single)
        AppendFormatted(line, " %d (single point)", snap.hoverIndex, 0);
    else
        AppendFormatted(line, " %d (0-%d)", snap.hoverIndex, snap.hoverSegCount - 1);
}

// Each side gets a length, "Infinite" or no line at all, depending on whether its radius is a real
// value, kRadiusStraight or another marker.
void AddRadiusLines() {
    const PluginGlobals& g = *globals;
    if (g.hoverRadiusIn >= 0.0f) {
        char* line = NewLine("R:");
        AppendLength(line, g.hoverRadiusIn);
        AppendText(line, " (in)");
    } else if (g.hoverRadiusIn == kRadiusStraight) {
        NewLine("R:Infinite (in)");
    }
    // The second line drops the letter when the incoming side came before it: "R:42.5 pt (in)" is
    // followed by ":8 pt (out)". With no incoming radius computed, the outgoing line carries "R:"
    // itself.
    const char* label = Text().count > 0 && g.hoverRadiusIn != kRadiusNotComputed ? ":" : "R:";
    if (g.hoverRadiusOut >= 0.0f) {
        char* line = NewLine(label);
        AppendLength(line, g.hoverRadiusOut);
        AppendText(line, " (out)");
    } else if (g.hoverRadiusOut == kRadiusStraight) {
        AppendText(NewLine(label), "Infinite (out)");
    }
}

void AddTangentLines() {
    const PluginGlobals& g = *globals;
    // Only two positive radii can share one tangent line; in other cases each side is listed
    // separately, even if the tangents agree.
    const bool bothCurved = g.hoverRadiusOut > 0.0f && g.hoverRadiusIn > 0.0f;
    if (bothCurved && std::fabs(g.hoverTangentIn - g.hoverTangentOut) < kSameTangent) {
        AppendDegrees(NewLine("T:"), g.hoverTangentIn);
        return;
    }
    // Compares by order, so any marker greater than kRadiusNotComputed still gets a tangent line.
    // Keep that in mind when changing the marker values.
    if (g.hoverRadiusIn > kRadiusNotComputed) {
        char* line = NewLine("T:");
        AppendDegrees(line, g.hoverTangentIn);
        AppendText(line, " (in)");
    }
    if (g.hoverRadiusOut > kRadiusNotComputed) {
        char* line = NewLine(g.hoverRadiusIn != kRadiusNotComputed ? ":" : "T:");
        AppendDegrees(line, g.hoverTangentOut);
        AppendText(line, " (out)");
    }
}

// The mode bits are independent, and the lines appear in the order tested here. With all of them
// set, type and number share one line, coordinates take 2, handles 4, radii 2, tangents 2 and the
// path angle 1, which makes the twelve that NewLine counts on.
void DescribeAnchor() {
    const PluginGlobals& g = *globals;
    const int32_t mode = g.settings.hover_pt_mode;
    const AnchorRecord& anchor = g.snap.hoverSeg;
    if (mode & kPointType) {
        char* line = NewLine(anchor.corner ? "Corner " : "Smooth ");
        AppendText(line, "point");
    }
    // Has to follow the type line directly, because the number is appended to whatever line is
    // last.
    if (mode & kPointNumber) AddPointNumber((mode & kPointType) != 0);
    if (mode & kPointCoordinates) AddCoordinateLines(anchor.p);
    if (mode & kPointHandles) {
        // Lengths and angles run from the anchor to the handle. The bare ":" marks the angle as
        // belonging to the length line above it.
        AppendLength(NewLine("IH:"), Distance(anchor.p, anchor.in));
        AppendDegrees(NewLine(":"), AngleDegrees(anchor.p, anchor.in));
        AppendLength(NewLine("OH:"), Distance(anchor.p, anchor.out));
        AppendDegrees(NewLine(":"), AngleDegrees(anchor.p, anchor.out));
    }
    if (mode & kPointRadii) AddRadiusLines();
    if (mode & kPointTangents) AddTangentLines();
    // A path angle of -1 or less means there is none to show.
    if ((mode & kPointPathAngle) && g.hoverPathAngle > -1.0f)
        AppendDegrees(NewLine("A:"), g.hoverPathAngle);
}

void DescribeHandle() {
    const PluginGlobals& g = *globals;
    const int32_t mode = g.settings.hover_handle_mode;
    // With no handle option set, not even the heading is written and the readout stays empty.
    if (!(mode & kHandleAny)) return;
    // Anything not flagged as the in handle is described as the out handle.
    const bool in = (g.hoverKind & kHoverInHandle) != 0;
    const AnchorRecord& anchor = g.snap.hoverSeg;
    const RealPoint handle = in ? anchor.in : anchor.out;
    NewLine(in ? "In handle" : "Out handle");
    if (mode & kHandleCoordinates) AddCoordinateLines(handle);
    if (mode & kHandleLength) AppendLength(NewLine("L:"), Distance(anchor.p, handle));
    if (mode & kHandleAngle) AppendDegrees(NewLine("A:"), AngleDegrees(anchor.p, handle));
}

} // namespace

// The count must be reset first, since both NewLine and the label choice in AddRadiusLines depend
// on it. If several kind bits are set, segment wins over anchor and anchor over handle.
void BuildHoverText() {
    Text().count = 0;
    const int32_t kind = globals->hoverKind;
    if (kind & kHoverSegment)
        DescribeSegmentPoint();
    else if (kind & kHoverAnchor)
        DescribeAnchor();
    else
        DescribeHandle();
}
