// Gradients and opacity carried beside the art: they follow the art's moves, end when the
// person gives the art a colour of its own, and undo brings them back.
#include "host/document/document.h"

#include <gtest/gtest.h>

namespace gw::doc {
namespace {

// The starting point of these tests: a stroked path whose fill and stroke share one red-to-blue
// gradient, at half opacity. The style is set before the appearance, because a later setStyle that
// changes a paint would end that paint's gradient.
struct Fixture {
    std::unique_ptr<Document> doc = Document::createBlank(100, 100);
    Art* path = nullptr;

    Fixture() {
        path =
            doc->createArt(ArtType::Path, Placement::InsideOnTop, doc->layers().front()->group());
        PathStyle style;
        style.stroke = true;
        doc->setStyle(path, style);
        Appearance a;
        Gradient g;
        g.stops = {{0, Color::fromRgb(1, 0, 0), 1}, {1, Color::fromRgb(0, 0, 1), 1}};
        a.fillGradient = g;
        a.strokeGradient = g;
        a.opacity = 0.5f;
        doc->setAppearance(path, a);
        // Drops the setup from the history, so an undo in a test can only take back the test's own
        // edits.
        doc->clearUndo();
    }
};

TEST(Appearance, GradientsMoveWithTheArtAndUndoPutsThemBack) {
    Fixture f;
    f.doc->beginStep();
    f.doc->transform(f.path, Matrix{0, 1, -1, 0, 10, 20});
    // The gradients start with an identity toArtwork, so after one transform it must equal that
    // transform's matrix exactly.
    const Matrix moved = f.path->appearance().fillGradient->toArtwork;
    EXPECT_TRUE((moved == Matrix{0, 1, -1, 0, 10, 20}));
    EXPECT_TRUE(f.path->appearance().strokeGradient->toArtwork == moved);
    ASSERT_TRUE(f.doc->undo());
    EXPECT_TRUE(f.path->appearance().fillGradient->toArtwork.isIdentity());
}

TEST(Appearance, ANewColourEndsOnlyThatPaintsGradient) {
    Fixture f;
    PathStyle style = f.path->style();
    style.strokeWidth = 3; // not a colour: both gradients stay
    f.doc->setStyle(f.path, style);
    EXPECT_TRUE(f.path->appearance().fillGradient && f.path->appearance().strokeGradient);

    // Splits the width change from the paint changes. The single undo at the end takes back both
    // setStyle calls after this line, so both gradients return together.
    f.doc->beginStep();
    style.fillColor = Color::fromRgb(0, 1, 0);
    f.doc->setStyle(f.path, style);
    EXPECT_FALSE(f.path->appearance().fillGradient);
    EXPECT_TRUE(f.path->appearance().strokeGradient);
    EXPECT_EQ(f.path->appearance().opacity, 0.5f);

    // Switching the stroke off ends its gradient too, though no new colour is given.
    style.stroke = false;
    f.doc->setStyle(f.path, style);
    EXPECT_FALSE(f.path->appearance().strokeGradient);
    ASSERT_TRUE(f.doc->undo());
    EXPECT_TRUE(f.path->appearance().fillGradient && f.path->appearance().strokeGradient);
}

TEST(Appearance, PlainPaintIsHeldAsNothing) {
    Fixture f;
    f.doc->setAppearance(f.path, Appearance{});
    // An appearance equal to the default is stored as a null pointer, while appearance() still
    // gives a plain value to read.
    EXPECT_EQ(f.path->content().appearance, nullptr);
    EXPECT_TRUE(f.path->appearance().plain());
}

} // namespace
} // namespace gw::doc
