// Measurement art against the real host in-process, for states a person cannot click into.
#include "tests/support/module_on_host.h"

#include "artwork/measure_art.h"

#include <cstring>

namespace {

using namespace gw::test;

class MeasureArtOnHost : public ModuleOnHost {
  protected:
    void AddMeasurement(RealPoint start, RealPoint end, const char* line0 = nullptr) {
        Measurement& m = g->measurements[g->measure_count++];
        m.start = start;
        m.end = end;
        m.text.count = 0;
        if (line0) {
            std::strcpy(m.text.lines[0], line0);
            m.text.count = 1;
        }
    }
    const doc::Layer* ArtLayer() const { return document->layerByTitle("Gaugewren"); }
};

TEST_F(MeasureArtOnHost, WithoutMeasurementsOnlyTheLayerAndStylesAreMade) {
    EXPECT_EQ(CreateMeasureArt(), kNoErr);
    const doc::Layer* layer = ArtLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->group()->children().empty());
    EXPECT_FALSE(layer->editable());
    EXPECT_TRUE(layer->visible());
    EXPECT_EQ(document->currentLayer(), document->layers()[0].get());
    EXPECT_NE(document->graphicStyle("Gaugewren"), nullptr);
    ASSERT_NE(document->charStyle("Gaugewren"), nullptr);
    EXPECT_EQ(document->charStyle("Gaugewren")->features.fontSize, 8.0f);
}

// A readout with no lines still holds the bytes of an earlier one; they must not show.
TEST_F(MeasureArtOnHost, AReadoutWithoutLinesGivesAnEmptyLabel) {
    AddMeasurement({10, 10}, {60, 10}, "earlier text");
    g->measurements[0].text.count = 0;
    AddMeasurement({10, 50}, {60, 50}, "50 pt");
    EXPECT_EQ(CreateMeasureArt(), kNoErr);
    const auto& groups = ArtLayer()->group()->children();
    ASSERT_EQ(groups.size(), 2u);
    // The newest group sits at the bottom.
    EXPECT_EQ(groups[1]->children().back()->text().contents, "");
    EXPECT_EQ(groups[0]->children().back()->text().contents, "50 pt");
    EXPECT_EQ(g->measure_count, 0);
}

TEST_F(MeasureArtOnHost, AStyleWithoutASizePlacesLabelsByTheNormalSize) {
    ASSERT_EQ(document->createCharStyle("Gaugewren"), doc::TextStatus::Ok);
    g->settings.annot_pos = 0;
    AddMeasurement({10, 10}, {60, 10}, "50 pt");
    EXPECT_EQ(CreateMeasureArt(), kNoErr);
    const doc::Art* label = ArtLayer()->group()->children()[0]->children().back().get();
    // One font size, the normal style's 12 pt, right of the end.
    EXPECT_NEAR(label->text().matrix.tx, 72, 1e-4);
}

} // namespace
