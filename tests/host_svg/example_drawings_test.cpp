// The example drawings hold what they promise to whoever measures on them.
#include "svg_test_support.h"

namespace gw::svg {
namespace {

using doc::ArtType;
using doc::TextKind;
using testing::byId;

// Opens the drawings kept below GW_SOURCE_DIR through the file importer and checks page size,
// layers, art types, anchor counts and text against fixed values. The helper moves the document
// out of the import result; when the import fails it records the importer's error text and returns
// null, so each test asserts the pointer before looking art up by id.
std::unique_ptr<doc::Document> example(const std::string& name) {
    ImportResult result = importSvgFile(std::string(GW_SOURCE_DIR) + "/examples/drawings/" + name);
    EXPECT_TRUE(result.document) << (result.error ? result.error->text() : "");
    return std::move(result.document);
}

TEST(ExampleDrawings, DemoHasEveryKindOfArtToMeasure) {
    auto d = example("demo.svg");
    ASSERT_TRUE(d);
    ASSERT_EQ(d->layers().size(), 3u);
    EXPECT_EQ(d->layers()[0]->title(), "Frame");
    EXPECT_FALSE(d->layers()[0]->editable());
    // The rectangle reads left, top, right, bottom with y growing upwards, so this page is 600
    // wide and 400 high.
    EXPECT_EQ(d->documentRect(), (doc::ArtRect{0, 400, 600, 0}));

    struct Case {
        const char* id;
        ArtType type;
        bool closed;
        std::size_t anchors;
    } paths[] = {
        {"wave", ArtType::Path, false, 3},    {"circle", ArtType::Path, true, 4},
        {"triangle", ArtType::Path, true, 3}, {"zigzag", ArtType::Path, false, 5},
        {"arc", ArtType::Path, false, 3},     {"rounded", ArtType::Path, true, 8},
        {"axis", ArtType::Path, false, 2},
    };
    for (const Case& c : paths) {
        doc::Art* art = byId(*d, c.id);
        // A missing id ends the test here, before the null pointer would be dereferenced below.
        ASSERT_TRUE(art);
        EXPECT_EQ(art->type(), c.type) << c.id;
        EXPECT_EQ(art->closed(), c.closed) << c.id;
        EXPECT_EQ(art->anchors().size(), c.anchors) << c.id;
    }
    EXPECT_EQ(byId(*d, "ring")->type(), ArtType::CompoundPath);
    EXPECT_TRUE(byId(*d, "hidden-group")->has(doc::attr::Hidden));
    EXPECT_EQ(byId(*d, "circle-copy")->type(), ArtType::PluginArt);
    EXPECT_EQ(byId(*d, "title")->text().kind, TextKind::Point);
    EXPECT_EQ(byId(*d, "on-curve")->text().kind, TextKind::OnPath);
    EXPECT_EQ(byId(*d, "area")->text().kind, TextKind::Area);
    // Lines within the contents are separated by a carriage return, not by a newline.
    EXPECT_EQ(byId(*d, "area")->text().contents, "Area text flows inside\rthe box on the right.");
}

TEST(ExampleDrawings, MillimetrePageAndFlowedText) {
    auto d = example("inkscape-mm.svg");
    ASSERT_TRUE(d);
    // An inch is 72 points or 25.4 mm, so one millimetre is about 2.8346 points and the 105 mm
    // page about 297.64 points wide.
    const float mm = 72 / 25.4f;
    EXPECT_NEAR(d->documentRect().right, 105 * mm, 1e-3);
    // The layer's translate(0,10) moves the square down by 10 mm on the page.
    const doc::ArtPoint corner = byId(*d, "square")->anchors()[0].point;
    EXPECT_NEAR(corner.x, 10 * mm, 1e-3);
    // Artwork y is measured from the bottom of the page: 10 mm from the layer plus 10 mm of the
    // square's own leave 148 - 20 = 128 mm, about 362.83 points.
    EXPECT_NEAR(corner.y, (148 - 20) * mm, 1e-3);
    doc::Art* note = byId(*d, "note");
    EXPECT_EQ(note->text().kind, TextKind::Area);
    EXPECT_EQ(note->text().contents, "First paragraph.\rSecond paragraph.");
    EXPECT_NEAR(d->fontSize(note), 4 * mm, 1e-3);
}

} // namespace
} // namespace gw::svg
