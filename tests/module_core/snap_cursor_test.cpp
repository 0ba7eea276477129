/*
 * Moves a cursor over paths, text, grid and smart guides and checks what SnapCursor returns and
 * what it leaves in the module globals. Besides the result, point and hit kind, a call fills
 * g->snap with the hit and the g->hover fields with length, tangents, radii and the angle at an
 * anchor. Several tests plant marker values there first, because which fields stay untouched is
 * part of what they check. The second fixture adds a live measurement and listens to the host's
 * log for the guide lines a snap installs.
 */
#include "geometry/bezier.h"
#include "host/geometry/cursor_snap.h"
#include "host/runtime/log.h"
#include "shell/suites.h"
#include "snapping/snapping.h"
#include "tests/support/module_on_host.h"

#include <QJsonArray>

#include <cmath>

namespace {

using namespace gw::test;

struct Snapped {
    int32_t result = -7;
    RealPoint point{-7, -7};
    int32_t kind = -7;
};

class SnapCursorTest : public ModuleOnHost {
  protected:
    void SetUp() override {
        ModuleOnHost::SetUp();
        g->settings.show_hover = 1;
        g->settings.ring_mode = 0; // the host's hit test alone, unless a test asks for more
    }
    Snapped Snap(float x, float y) {
        Snapped s;
        s.result = SnapCursor(x, y, &s.point, &s.kind, View(), nullptr);
        ExpectNothingLeftOpen();
        return s;
    }
    void ExpectNoHoverTarget() {
        // A miss is told by these fields, not by g->snap, which may still describe an earlier hit.
        EXPECT_EQ(g->hoverKind, 0);
        EXPECT_EQ(g->hoverRadius, kRadiusNotComputed);
        EXPECT_EQ(g->hoverRadiusIn, kRadiusNotComputed);
        EXPECT_EQ(g->hoverRadiusOut, kRadiusNotComputed);
        EXPECT_EQ(g->hoverPathAngle, -1);
    }
    // Two straight segments meeting at a right angle in (200, 100).
    doc::Art* AddRightAngle() {
        // Each segment is 200 long, which gives the 400 expected as path length further down.
        return AddPath(Layer(), {Anchor(0, 100), Anchor(200, 100), Anchor(200, 300)});
    }
    // Two curved segments meeting at (150, 200): arriving along (30, -40), leaving along
    // (30, 40) when `turning`, else straight on.
    doc::Art* AddBumps(bool turning, bool corner) {
        const float outDy = turning ? 40 : -40;
        // Handles are offsets, so the middle anchor has its in handle at (120, 240) and arrives
        // along (150 - 120, 200 - 240) = (30, -40). When turning, its out handle is at (180, 240).
        // The corner flag changes the anchor's type, not its coordinates.
        return AddPath(Layer(),
                       {Anchor(50, 200, 0, 0, 30, 40), Anchor(150, 200, -30, 40, 30, outDy, corner),
                        Anchor(250, 200, -30, -40)});
    }
};

float Degrees(float dx, float dy) {
    // The result lies between -180 and 180, so (30, -40) comes out as -53.13.
    return std::atan2(dy, dx) * 180.0f / float(M_PI);
}

TEST_F(SnapCursorTest, PointOnASegmentDescribesTheSegment) {
    doc::Art* path = AddRightAngle();
    const Snapped s = Snap(50, 101);
    EXPECT_EQ(s.result, 1);
    EXPECT_EQ(s.kind, kSegmentHit);
    EXPECT_NEAR(s.point.x, 50, 1e-3);
    EXPECT_NEAR(s.point.y, 100, 1e-3);
    const SnapResult& r = g->snap;
    EXPECT_EQ(r.hoverArt, HandleOf(path));
    // A segment is named by the anchor it ends at: index 1 is the end, hoverSegStart 0 the start,
    // and hoverSeg and hoverPrevSeg hold those two anchors.
    EXPECT_EQ(r.hoverIndex, 1);
    EXPECT_EQ(r.hoverSegStart, 0);
    EXPECT_EQ(r.hoverSegCount, 3);
    EXPECT_EQ(r.hoverClosed, 0);
    EXPECT_EQ(r.hoverPrevSeg.p.x, 0);
    EXPECT_EQ(r.hoverSeg.p.x, 200);
    // The point is a quarter of the way along, but on a cubic with retracted handles the parameter
    // is not proportional to length: 3t² - 2t³ = 0.25 gives t of about 0.33. Hence a range and not
    // 0.25.
    EXPECT_GT(r.hoverT, 0);
    EXPECT_LT(r.hoverT, 0.5f);
    EXPECT_EQ(r.hoverDirIndex, 18);
    EXPECT_EQ(g->hoverKind, kHoverSegment);
    EXPECT_NEAR(g->hoverSegLength, 200, 0.01f);
    EXPECT_EQ(g->hoverRadius, kRadiusStraight);
    EXPECT_EQ(g->hoverTangent, 0);
    EXPECT_EQ(g->hoverRadiusIn, kRadiusNotComputed);
    EXPECT_EQ(g->hoverRadiusOut, kRadiusNotComputed);
}

TEST_F(SnapCursorTest, ClosingSegmentStartsAtTheLastAnchor) {
    AddPath(Layer(), {Anchor(100, 100), Anchor(200, 100), Anchor(200, 200), Anchor(100, 200)},
            true);
    // The closing segment runs from anchor 3 at (100, 200) to anchor 0 at (100, 100), so its
    // length is 100 and its direction -90.
    const Snapped s = Snap(101, 150);
    EXPECT_EQ(s.kind, kSegmentHit);
    EXPECT_EQ(g->snap.hoverIndex, 0);
    EXPECT_EQ(g->snap.hoverSegStart, 3);
    EXPECT_EQ(g->snap.hoverPrevSeg.p.y, 200);
    EXPECT_NEAR(g->hoverSegLength, 100, 0.01f);
    EXPECT_NEAR(g->hoverTangent, -90, 1e-3);
    EXPECT_EQ(g->hoverKind, kHoverSegment);
}

TEST_F(SnapCursorTest, AnchorPointsGetTheirSidesAndThePathAngle) {
    const float none = kRadiusNotComputed;
    // The path angle is 180 minus the turn between the tangents. At the corner they are -53.13 and
    // 53.13, a turn of 106.26, which leaves 73.74; at the right angle 0 and 90 leave 90. The
    // smooth row has the same coordinates as the corner, yet its out tangent is expected to equal
    // the in tangent, which is no turn and so 180. An end of an open path has one side, so its
    // angle stays -1.
    const struct {
        const char* what;
        bool turning, corner, closedSquare, rightAngle;
        RealPoint at;
        bool inComputed, outComputed;
        float tangentIn, tangentOut, pathAngle;
    } cases[] = {
        {"first anchor of an open path",
         true,
         true,
         false,
         false,
         {50, 200},
         false,
         true,
         0,
         Degrees(30, 40),
         -1},
        {"last anchor of an open path",
         true,
         true,
         false,
         false,
         {250, 200},
         true,
         false,
         Degrees(30, 40),
         0,
         -1},
        {"corner between curves",
         true,
         true,
         false,
         false,
         {150, 200},
         true,
         true,
         Degrees(30, -40),
         Degrees(30, 40),
         73.7398f},
        {"smooth anchor between the same curves",
         true,
         false,
         false,
         false,
         {150, 200},
         true,
         true,
         Degrees(30, -40),
         Degrees(30, -40),
         180},
        {"straight right angle", false, true, false, true, {200, 100}, true, true, 0, 90, 90},
        {"first anchor of a closed path",
         false,
         true,
         true,
         false,
         {100, 100},
         true,
         true,
         -90,
         0,
         90},
    };
    for (const auto& c : cases) {
        doc::Art* path =
            c.closedSquare
                ? AddPath(Layer(),
                          {Anchor(100, 100), Anchor(200, 100), Anchor(200, 200), Anchor(100, 200)},
                          true)
            : c.rightAngle ? AddRightAngle()
                           : AddBumps(c.turning, c.corner);
        const Snapped s = Snap(c.at.x + 0.5f, c.at.y + 0.5f);
        ASSERT_EQ(s.kind, kAnchorHit) << c.what;
        EXPECT_EQ(g->snap.hoverArt, HandleOf(path)) << c.what;
        EXPECT_EQ(g->hoverKind, kHoverAnchor) << c.what;
        EXPECT_EQ(g->hoverRadius, none) << c.what;
        const bool straight = c.rightAngle || c.closedSquare;
        if (c.inComputed) {
            // For the straight rows both sides of this equality are false, as kRadiusStraight is
            // not positive; its exact value is checked below.
            EXPECT_EQ(g->hoverRadiusIn > 0, !straight) << c.what;
            EXPECT_NEAR(g->hoverTangentIn, c.tangentIn, 1e-3) << c.what;
            EXPECT_EQ(g->hoverInAnchor.x, c.at.x) << c.what;
        } else {
            EXPECT_EQ(g->hoverRadiusIn, none) << c.what;
        }
        if (c.outComputed) {
            EXPECT_EQ(g->hoverRadiusOut > 0, !straight) << c.what;
            EXPECT_NEAR(g->hoverTangentOut, c.tangentOut, 1e-3) << c.what;
            EXPECT_EQ(g->hoverOutAnchor.x, c.at.x) << c.what;
        } else {
            EXPECT_EQ(g->hoverRadiusOut, none) << c.what;
        }
        if (straight) {
            EXPECT_EQ(g->hoverRadiusIn, kRadiusStraight) << c.what;
            EXPECT_EQ(g->hoverRadiusOut, kRadiusStraight) << c.what;
        }
        EXPECT_NEAR(g->hoverPathAngle, c.pathAngle, 1e-3) << c.what;
        // The direction icon follows the way out of the anchor. The last anchor of an open path
        // has none, and the way in takes its place.
        const float iconAngle = c.outComputed ? g->hoverTangentOut : g->hoverTangentIn;
        EXPECT_EQ(g->snap.hoverDirIndex, DirectionIconIndex(iconAngle)) << c.what;
        document->removeArt(path);
    }
}

// Tangents of 170° in and −170° out turn by 20°, not 340°, whichever side comes first.
TEST_F(SnapCursorTest, PathAngleDoesNotJumpWhereTheTangentsCrossTheSeam) {
    for (float side : {1.0f, -1.0f}) {
        const float dy = 17.36482f * side; // 100 · sin 10°
        // With side 1 the path arrives along (-98.48, 17.36), which is 170°, and leaves along
        // (-98.48, -17.36), which is -170°. The plain difference is 340, the turn 360 - 340 = 20,
        // and the angle 180 - 20 = 160. With side -1 the signs swap.
        doc::Art* path = AddPath(
            Layer(), {Anchor(298.4808f, 100 - dy), Anchor(200, 100), Anchor(101.5192f, 100 - dy)});
        const Snapped s = Snap(200.5f, 100.5f);
        ASSERT_EQ(s.kind, kAnchorHit) << side;
        EXPECT_NEAR(g->hoverTangentIn, 170 * side, 1e-2) << side;
        EXPECT_NEAR(g->hoverTangentOut, -170 * side, 1e-2) << side;
        EXPECT_NEAR(g->hoverPathAngle, 160, 1e-2) << side;
        document->removeArt(path);
    }
}

TEST_F(SnapCursorTest, ShownHandlesGiveTheirHandleKind) {
    doc::Art* path = AddBumps(true, true);
    Select(path);
    document->setAnchorSelection(path, 1, doc::AnchorSelection::Anchor);
    const struct {
        RealPoint at;
        int32_t kind, hoverKind;
    } cases[] = {{{120, 240}, kInHandleHit, kHoverInHandle},
                 {{180, 240}, kOutHandleHit, kHoverOutHandle}};
    for (const auto& c : cases) {
        const Snapped s = Snap(c.at.x + 0.5f, c.at.y);
        EXPECT_EQ(s.result, 1);
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(g->hoverKind, c.hoverKind);
        EXPECT_EQ(g->snap.hoverIndex, 1);
    }
}

TEST_F(SnapCursorTest, OwnSearchMarksItsPointWithoutACurveParameter) {
    doc::Art* path = AddRightAngle();
    // Brings in the module's own search, which finds an anchor but no position on a curve; the -1
    // in hoverT says so. The path angle is worked out all the same.
    g->settings.ring_mode = kRingWithoutSmartGuides;
    const Snapped s = Snap(201, 101);
    EXPECT_EQ(s.result, 1);
    EXPECT_EQ(s.kind, kAnchorHit);
    EXPECT_EQ(s.point.x, 200);
    EXPECT_EQ(s.point.y, 100);
    EXPECT_EQ(g->snap.hoverArt, HandleOf(path));
    EXPECT_EQ(g->snap.hoverIndex, 1);
    EXPECT_EQ(g->snap.hoverT, -1);
    EXPECT_EQ(g->hoverPathAngle, 90);
}

TEST_F(SnapCursorTest, AreaTextIsMeasuredOnItsPathPointTextNot) {
    doc::Art* area =
        document->createTextFrame(doc::TextKind::Area, doc::Placement::InsideOnTop, Layer());
    document->setPath(area->framePath(),
                      {Anchor(100, 100), Anchor(200, 100), Anchor(200, 200), Anchor(100, 200)},
                      true);
    document->setTextContents(area, "Area text");
    const Snapped onFrame = Snap(150, 101);
    EXPECT_EQ(onFrame.result, 1);
    EXPECT_EQ(onFrame.kind, kSegmentHit);
    // The hit names the frame's path, not the text object, so the segment fields refer to that
    // path.
    EXPECT_EQ(g->snap.hoverArt, HandleOf(area->framePath()));
    EXPECT_EQ(g->hoverKind, kHoverSegment);
    EXPECT_NEAR(onFrame.point.y, 100, 1e-3);

    doc::Art* point = document->createTextFrame(doc::TextKind::Point, doc::Placement::InsideOnTop,
                                                Layer(), {250, 300});
    document->setTextContents(point, "Point text");
    const Snapped onText = Snap(252, 302);
    EXPECT_EQ(onText.result, 0);
    EXPECT_EQ(onText.point.x, 252);
    EXPECT_EQ(onText.point.y, 302);
    ExpectNoHoverTarget();
}

TEST_F(SnapCursorTest, HoverFieldsWaitForASettingThatNeedsThem) {
    doc::Art* path = AddRightAngle();
    g->settings.show_hover = 0;
    g->settings.annot_fields = kFieldDistance | kFieldAngle;
    // Markers for fields that are to stay as they are. The hit itself is still reported through
    // result, kind and hoverArt; it is the description of the segment that waits for a setting.
    g->hoverSegLength = 123;
    g->hoverTangent = 45;
    g->snap.hoverSegStart = 77;
    const Snapped s = Snap(50, 101);
    EXPECT_EQ(s.result, 1);
    EXPECT_EQ(s.kind, kSegmentHit);
    EXPECT_EQ(g->snap.hoverArt, HandleOf(path));
    ExpectNoHoverTarget();
    EXPECT_EQ(g->hoverSegLength, 123);
    EXPECT_EQ(g->hoverTangent, 45);
    EXPECT_EQ(g->snap.hoverSegStart, 77);
}

TEST_F(SnapCursorTest, PathLengthOnlyWhenASettingAsksForIt) {
    AddRightAngle();
    // The first row asks through the along-path field with show_hover off, the third through the
    // hover setting. In the second, hover is on but nothing asks for the length, so the -5 planted
    // below stays.
    const struct {
        int32_t fields, showHover, hoverPathLength;
        bool computed;
    } cases[] = {
        {kFieldDistance | kFieldAlongPath, 0, 0, true},
        {kFieldDistance, 1, 0, false},
        {kFieldDistance, 1, 1, true},
    };
    for (const auto& c : cases) {
        g->settings.annot_fields = c.fields;
        g->settings.show_hover = c.showHover;
        g->settings.hover_path_length = c.hoverPathLength;
        g->snap.hoverPathLength = -5;
        Snap(50, 101);
        EXPECT_EQ(g->hoverKind, kHoverSegment);
        EXPECT_NEAR(g->snap.hoverPathLength, c.computed ? 400 : -5, 0.01f) << c.fields;
    }
}

TEST_F(SnapCursorTest, NothingFoundResetsTheHoverFieldsButKeepsTheLastHit) {
    doc::Art* path = AddRightAngle();
    Snap(50, 101);
    ASSERT_EQ(g->hoverKind, kHoverSegment);
    const Snapped s = Snap(300, 350);
    EXPECT_EQ(s.result, 0);
    EXPECT_EQ(s.kind, -7);
    EXPECT_EQ(s.point.x, 300);
    EXPECT_EQ(s.point.y, 350);
    ExpectNoHoverTarget();
    // The earlier hit survives in g->snap, so it is hoverKind, not hoverArt, that tells whether
    // the cursor is on something now.
    EXPECT_EQ(g->snap.hoverArt, HandleOf(path));
    EXPECT_EQ(g->snap.hoverSeg.p.x, 200);
}

TEST_F(SnapCursorTest, GridSnapsWhatNothingElseTook) {
    // Grid points count from the grid's own origin, not from (0, 0), so the expected point is
    // built from it. The cursor is one point off on both axes.
    const Geom::Point origin = gw::geometry::gridOrigin(*document);
    const RealPoint gridPoint{float(origin.x() + 45), float(origin.y() + 45)};
    const RealPoint cursor{gridPoint.x + 1, gridPoint.y - 1};

    Snapped s = Snap(cursor.x, cursor.y);
    EXPECT_EQ(s.result, 0);
    EXPECT_EQ(s.point.x, cursor.x);
    EXPECT_EQ(s.point.y, cursor.y);

    view->grid.snap = true;
    s = Snap(cursor.x, cursor.y);
    // Snapping to the grid moves the point but is no hit, so the result stays 0.
    EXPECT_EQ(s.result, 0);
    EXPECT_NEAR(s.point.x, gridPoint.x, 1e-3);
    EXPECT_NEAR(s.point.y, gridPoint.y, 1e-3);
}

TEST_F(SnapCursorTest, SmartGuidesSnapOrLeaveTheCursorExactlyAlone) {
    doc::Art* path = AddRightAngle();
    host().settings().smartGuides = true;
    g->snap.hoverArt = nullptr;

    // 300.25 and 350.25 are exact in binary, so plain equality can show that the cursor came back
    // without a trace of rounding.
    const Snapped away = Snap(300.25f, 350.25f);
    EXPECT_EQ(away.result, 0);
    EXPECT_EQ(away.point.x, 300.25f); // the cursor, not the nudged point
    EXPECT_EQ(away.point.y, 350.25f);
    EXPECT_EQ(away.kind, -7);
    EXPECT_EQ(g->snap.hoverArt, nullptr);
    ExpectNoHoverTarget();

    const Snapped near = Snap(201, 101);
    EXPECT_EQ(near.result, 1);
    EXPECT_EQ(near.point.x, 200);
    EXPECT_EQ(near.point.y, 100);
    EXPECT_EQ(near.kind, kAnchorHit);
    EXPECT_EQ(g->snap.hoverArt, HandleOf(path));
    EXPECT_EQ(g->hoverKind, kHoverAnchor);
    EXPECT_EQ(g->hoverPathAngle, 90);

    // A cursor already on the point is snapped too, not left alone for being unmoved.
    const Snapped on = Snap(200, 100);
    EXPECT_EQ(on.result, 1);
    EXPECT_EQ(on.point.x, 200);
    EXPECT_EQ(on.point.y, 100);
    EXPECT_EQ(on.kind, kAnchorHit);
    EXPECT_EQ(g->hoverKind, kHoverAnchor);
}

// The guide lines the host was handed, from its observation log.
class GuideLinesTest : public SnapCursorTest {
  protected:
    void SetUp() override {
        SnapCursorTest::SetUp();
        // The sink captures this, and TearDown replaces it with an empty one; left in place, it
        // could be called after the fixture is gone.
        gw::ObservationLog::setSink([this](const QJsonObject& record) {
            if (record["ev"].toString() == "guides") installed.push_back(record["lines"].toArray());
        });
        g->measure_count = 1;
        g->measuring = 1;
        Measurement& m = g->measurements[0];
        // The record is written by hand in place of StartMeasurement, so the start needs its view
        // position too: y = 100 in the document is 400 - 100 = 300 in the view.
        m.start = {100, 100};
        m.start_view = {100, 300};
    }
    void TearDown() override {
        gw::ObservationLog::setSink({});
        SnapCursorTest::TearDown();
    }
    // Angles of the lines installed by one snap with the live end at `end`; none when the
    // snap installed nothing.
    std::vector<double> AnglesFor(RealPoint end) {
        installed.clear();
        // The end has to be set before the snap, which works out the lines from the live
        // measurement.
        g->measurements[0].end = end;
        Snap(end.x, end.y);
        std::vector<double> angles;
        if (installed.empty()) return angles;
        for (const QJsonValue& value : installed.back()) {
            const QJsonObject line = value.toObject();
            EXPECT_EQ(line["x"].toDouble(), 100);
            EXPECT_EQ(line["y"].toDouble(), 100);
            angles.push_back(line["angle"].toDouble());
        }
        return angles;
    }
    std::vector<QJsonArray> installed;
};

TEST_F(GuideLinesTest, LinesThroughTheStartOnceTheEndIsFourPixelsAway) {
    EXPECT_TRUE(AnglesFor({100, 100}).empty());
    // (103, 103) is 4.24 away in a straight line but 3 on each axis, and it installs nothing: the
    // four pixels are counted per axis, not as a distance.
    EXPECT_TRUE(AnglesFor({103, 103}).empty());
    EXPECT_TRUE(AnglesFor({97, 100}).empty());
    EXPECT_EQ(AnglesFor({104, 100}), (std::vector<double>{0, 45, 90, 135}));
    EXPECT_EQ(AnglesFor({100, 96}).size(), 4u);

    g->measuring = 0;
    EXPECT_TRUE(AnglesFor({150, 150}).empty());
}

TEST_F(GuideLinesTest, ShiftAddsTheConstrainedDirection) {
    sPreference->PutRealPreference(nullptr, "constrain/angle", 10);
    host().setModifiers(kShiftKey);
    // (10, 8) from the start constrains to the diagonal; the line back to the start is -135.
    const std::vector<double> angles = AnglesFor({110, 108});
    ASSERT_EQ(angles.size(), 5u);
    // Shift turns the end (110, 108) into (109, 109), whose way back to the start is -135; the
    // constrain/angle preference of 10 is taken off, giving -145. The four plain lines come before
    // it in the list.
    EXPECT_NEAR(angles[4], -135 - 10, 1e-3);
    EXPECT_EQ(g->measurements[0].end.x, 110); // the constraint was only borrowed
    EXPECT_EQ(g->measurements[0].end.y, 108);
}

} // namespace
