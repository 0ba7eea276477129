// Saving what the host changed where the file has no element for it: the page's size, and the
// layers made for art outside any layer group.
#include "host/svg/svg_export.h"
#include "svg_test_support.h"

namespace gw::svg {
namespace {

std::vector<doc::ArtPoint> anchorPoints(const doc::Art& art) {
    std::vector<doc::ArtPoint> points;
    for (const doc::Anchor& a : art.anchors())
        points.push_back(a.point);
    return points;
}

// Each case grows the page, saves, reloads and measures the art from the page's left and bottom
// edges. The cases differ in how user units map to the page: one per point, no viewBox at all, and
// a viewBox with a shifted origin whose 100 by 80 units are stretched twofold to 200 by 160.
TEST(PageOnSave, AResizedPageIsWrittenInItsUnitsAndTheArtStaysOnIt) {
    const struct {
        const char* root;
        // Empty stands for a bare number; the last character written must then be a digit.
        const char* unit; // the size is written back in
    } cases[] = {
        {R"(width="100pt" height="80pt" viewBox="0 0 100 80")", "pt"},
        {R"(width="50mm" height="40mm")", "mm"},
        {R"(width="200" height="160" viewBox="-20 10 100 80")", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        const std::string text =
            std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" )") + c.root +
            R"(><rect id="r" x="10" y="20" width="30" height="15" fill="red"/></svg>)";
        auto document = testing::load(text);
        ASSERT_TRUE(document);
        doc::DocumentResources resources = document->resources();
        const doc::ArtRect was = resources.documentRect;
        // Artwork y runs up, so raising top grows the page upwards while left and bottom stay put:
        // 100 by 80 points becomes 140 by 140.
        resources.documentRect = {was.left, was.top + 60, was.right + 40, was.bottom};
        resources.artboards.front().bounds = resources.documentRect;
        // The resources are a local copy, so the edits reach the document only here, which has to
        // come before the export.
        document->setResources(resources);
        const auto before = anchorPoints(*testing::byId(*document, "r"));

        const std::string saved = exportSvg(*document);
        auto reread = testing::load(saved);
        ASSERT_TRUE(reread);
        const doc::ArtRect page = reread->documentRect();
        EXPECT_NEAR(page.width(), was.width() + 40, 1e-3);
        EXPECT_NEAR(page.height(), was.height() + 60, 1e-3);
        const auto after = anchorPoints(*testing::byId(*reread, "r"));
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            // The page grew upwards from its bottom edge: art keeps its place above that edge.
            EXPECT_NEAR(after[i].x - page.left, before[i].x - was.left, 1e-3);
            EXPECT_NEAR(after[i].y - page.bottom, before[i].y - was.bottom, 1e-3);
        }
        // The first width attribute in the text is taken, so this relies on the root's being
        // written ahead of the rect's. Seven characters cover the name, the equals sign and the
        // opening quote.
        const auto width = saved.find("width=\""), end = saved.find('"', width + 7);
        const std::string written = saved.substr(width + 7, end - width - 7);
        // The length test comes first so that a character exists ahead of the unit. In 140pt that
        // is index 5 - 2 - 1 = 2, the 0. The cast matters because isdigit is undefined for
        // negative values.
        EXPECT_TRUE(
            written.size() > strlen(c.unit) &&
            written.substr(written.size() - strlen(c.unit)) == c.unit &&
            std::isdigit(static_cast<unsigned char>(written[written.size() - strlen(c.unit) - 1])))
            << written;
    }
}

// Loose art beside a layer group, and loose art beside groups read as layers.
TEST(LooseLayersOnSave, HiddenLockedOrRenamedTheyReadBackSo) {
    const std::string files[] = {
        testing::drawing(
            R"(<g inkscape:groupmode="layer" inkscape:label="Base" id="base">)"
            R"(<rect width="5" height="5"/></g><rect id="loose" width="9" height="9"/>)"),
        testing::drawing(R"(<g id="a"><rect width="5" height="5"/></g>)"
                         R"(<rect id="loose" width="9" height="9"/><g id="b"/>)"),
    };
    for (const std::string& file : files) {
        auto document = testing::load(file);
        ASSERT_TRUE(document);
        doc::Layer* loose = testing::byId(*document, "loose")->layer();
        document->setLayerVisible(loose, false);
        document->setLayerEditable(loose, false);
        document->setLayerTitle(loose, "Notes");
        // Collected after the rename, so the list holds Notes in its place and the comparison
        // below covers order as well as names.
        std::vector<std::string> titles;
        for (auto& layer : document->layers())
            titles.push_back(layer->title());

        auto reread = testing::load(exportSvg(*document));
        ASSERT_TRUE(reread);
        ASSERT_EQ(reread->layers().size(), titles.size());
        for (std::size_t i = 0; i < titles.size(); ++i)
            EXPECT_EQ(reread->layers()[i]->title(), titles[i]);
        // Reached through the art and not by index, which shows that the rect itself came back
        // inside the renamed layer.
        const doc::Layer* again = testing::byId(*reread, "loose")->layer();
        EXPECT_EQ(again->title(), "Notes");
        EXPECT_FALSE(again->visible());
        EXPECT_FALSE(again->editable());
        EXPECT_TRUE(reread->layers().front()->visible()) << "the other layers stay as they were";
    }
}

} // namespace
} // namespace gw::svg
