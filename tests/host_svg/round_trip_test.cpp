// What export writes, import reads back as the same document.
#include "host/svg/svg_export.h"
#include "svg_test_support.h"

#include <filesystem>
#include <fstream>

namespace gw::svg {
namespace {

using doc::Anchor;
using doc::Art;
using doc::ArtType;
using doc::Placement;
using testing::expectSameDocument;

// Exports and imports again, all in memory. The check is EXPECT because gtest's ASSERT macros need
// a function returning void, so a refused export comes back as a null document, and callers that
// look inside it assert it first. The whole exported text goes into the failure message, since the
// import error's position refers to that text and not to a file.
std::unique_ptr<doc::Document> reread(const doc::Document& d) {
    const std::string text = exportSvg(d);
    ImportResult result = importSvg(text, "exported.svg");
    EXPECT_TRUE(result.document) << (result.error ? result.error->text() : "") << "\n" << text;
    return std::move(result.document);
}

// Both handles lie on the point itself, so the segments next to it are straight. The true at the
// end is the corner flag.
Anchor corner(float x, float y) {
    return {{x, y}, {x, y}, {x, y}, true};
}

// A document that uses every field the model holds, with values that do not print neatly.
std::unique_ptr<doc::Document> everything() {
    // The blank document already has a layer, and the first half of the art goes into its group.
    // The second layer is added further down.
    auto d = doc::Document::createBlank(612, 792);
    Art* root = d->layers().front()->group();
    d->setSvgId(root, "layer-one");

    // The values are picked to show losses: 1.0f / 3 and 0.1f have no exact short decimal, so a
    // writer that rounds too early changes them. The same style is later put on the curve, the
    // compound path and its child, a named graphic style and the current path style.
    doc::PathStyle odd;
    odd.fillColor = doc::Color::fromGray(0.3f);
    odd.fillOverprint = true;
    odd.evenOdd = true;
    odd.stroke = true;
    odd.strokeColor = doc::Color::fromRgb(0.1f, 0.2f, 1.0f / 3);
    odd.strokeOverprint = true;
    odd.strokeWidth = 0.25f;
    odd.dash = {1.5f, 0.1f};
    odd.dashOffset = 0.7f;
    odd.cap = doc::LineCap::Square;
    odd.join = doc::LineJoin::Round;
    odd.miterLimit = 7.5f;
    odd.clip = true;
    odd.lockClip = true;

    Art* group = d->createArt(ArtType::Group, Placement::InsideOnTop, root);
    d->setName(group, "Gaugewren 12.5 pt & <more>");
    d->setSvgId(group, "g1");
    // The same three bits are passed twice, once to say which attributes change and once to set
    // them. Selected is among them so that SelectionIsNotWritten has something that could leak
    // into the file.
    d->setAttributes(group, doc::attr::Locked | doc::attr::Hidden | doc::attr::Selected,
                     doc::attr::Locked | doc::attr::Hidden | doc::attr::Selected);

    Art* curve = d->createArt(ArtType::Path, Placement::InsideOnTop, group);
    d->setName(curve, "Measure Line");
    d->setStyle(curve, odd);
    // Coordinates that are not short decimals, a smooth anchor marked as a corner, a corner
    // whose handles line up, and a last anchor on top of the first.
    d->setPath(curve,
               {{{0.1f, 791.9f}, {0.1f, 791.9f}, {10.3f, 700.7f}, false},
                {{100.123456f, 0.000123f}, {90, -10}, {110.246912f, 10.000246f}, true},
                {{612, 0}, {600, 1}, {620, -1}, false},
                corner(0.1f, 791.9f)},
               true);
    // An anchor selection is a second kind of selection, kept per anchor and apart from the
    // Selected attribute. The comparison clears both.
    d->setAnchorSelection(curve, 1, doc::AnchorSelection::Anchor);

    // Three paths that draw little or nothing: one open anchor, one closed anchor and none at all.
    // InsideOnBottom puts the first below the curve made earlier, so stacking order is tested and
    // not just creation order.
    Art* lone = d->createArt(ArtType::Path, Placement::InsideOnBottom, group);
    d->setPath(lone, {corner(5, 5)}, false);
    Art* loneClosed = d->createArt(ArtType::Path, Placement::InsideOnTop, group);
    d->setPath(loneClosed, {corner(6, 6)}, true);
    d->createArt(ArtType::Path, Placement::InsideOnTop, group); // no anchors yet

    // A compound path with a single child looks like a plain path once drawn. The comparison
    // checks type and child count, so it has to come back as a compound path holding one path.
    Art* compound = d->createArt(ArtType::CompoundPath, Placement::InsideOnTop, root);
    d->setStyle(compound, odd);
    Art* only = d->createArt(ArtType::Path, Placement::InsideOnTop, compound);
    d->setStyle(only, odd);
    d->setPath(only, {corner(1, 1), corner(2, 1), corner(2, 2)}, true);

    // The source refers to the group above by its id, g1, while the plugin art has an id of its
    // own, copy. Its drawn result hangs under resultGroup() and not among the children.
    Art* plugin = d->createArt(ArtType::PluginArt, Placement::InsideOnTop, root);
    d->setPluginSource(plugin, "g1");
    d->setSvgId(plugin, "copy");
    Art* shown = d->createArt(ArtType::Path, Placement::InsideOnTop, plugin->resultGroup());
    d->setPath(shown, {corner(1, 2), corner(3, 4)}, false);

    doc::Layer* second = d->insertLayer(nullptr, Placement::AboveAll, "Gaugewren");
    d->setLayerEditable(second, false);
    d->setLayerVisible(second, false);
    Art* top = second->group();

    // Three character style cases: one with size and leading, one with no features set, and the
    // normal style with a size but an empty leading. An empty value must not come back as a zero
    // or a default.
    d->createCharStyle("Gaugewren");
    d->setCharFeatures("Gaugewren", {8.f, 8.f});
    d->createCharStyle("Unassigned");
    d->setCharFeatures(doc::kNormalCharStyleName, {11.f, {}});

    Art* label =
        d->createTextFrame(doc::TextKind::Point, Placement::InsideOnTop, top, {0.1f, 0.7f});
    // Each part of this string is easy to lose in XML: the return at the start, runs of two
    // spaces, the Latin-1 degree byte 0xB0, which needs another encoding in UTF-8, and the
    // characters that must be escaped.
    doc::TextRange range = d->textRange(label);
    d->insertLatin1(range, "\r  12.5 pt\r50\xB0  <&>");
    d->applyCharStyle(range, "Gaugewren");
    d->transform(label, doc::Matrix::translation(100.3, 791.9));

    // Text data is copied out, changed and set back whole, so fields not named here keep what the
    // new frame gave them. The matrix turns by 30 degrees: 0.866 is the cosine and 0.5 the sine.
    Art* turned = d->createTextFrame(doc::TextKind::Point, Placement::InsideOnTop, top);
    doc::TextData text = turned->text();
    text.contents = "turned";
    text.fontSize = 9.5f;
    text.orientation = 1;
    text.matrix = {0.8660254037844387, 0.5, -0.5, 0.8660254037844387, 300.1, 400.7};
    d->setTextData(turned, text);

    // The frame of area text is a path of its own that can carry a name. It is reached through
    // framePath(), so the comparison visits it separately from the children.
    Art* area = d->createTextFrame(doc::TextKind::Area, Placement::InsideOnTop, top);
    d->setTextContents(area, "first\rsecond");
    d->setPath(area->framePath(),
               {corner(10, 10), corner(110, 10), corner(110, 60), corner(10, 60)}, true);
    d->setName(area->framePath(), "Box");

    Art* onPath = d->createTextFrame(doc::TextKind::OnPath, Placement::InsideOnTop, top);
    text = onPath->text();
    text.contents = "\ralong";
    text.pathOffset = 12.25f;
    text.charStyle = "Unassigned";
    d->setTextData(onPath, text);
    d->setPath(onPath->framePath(),
               {{{0, 0}, {0, 0}, {50, 50}, true}, {{100, 0}, {50, 50}, {100, 0}, true}}, false);

    doc::NamedGraphicStyle graphic{"Gaugewren", odd, 800};
    d->addGraphicStyle(graphic);
    // The settings are copied, changed in a few places and set back, so everything not touched
    // here keeps its value.
    doc::DocumentResources res = d->resources();
    res.artboards.push_back({"Second", {612, 792, 1224.5f, 0.25f}, {612, 792}});
    res.activeArtboard = 1;
    res.rulerUnits = doc::RulerUnits::Millimeters;
    res.currentPathStyle = odd;
    d->setResources(res);
    return d;
}

// Equality here leaves out selection states, which the comparison clears on both sides.
// SelectionIsNotWritten covers those.
TEST(SvgRoundTrip, EveryFieldOfTheModelSurvives) {
    auto original = everything();
    auto back = reread(*original);
    ASSERT_TRUE(back);
    expectSameDocument(*original, *back);
}

// These files were not written by the exporter, so the first import may normalise them. From then
// on nothing may move: the reread document must equal the first, and exporting either must give
// the same text, character for character.
TEST(SvgRoundTrip, ExampleDrawingsReadBackTheSameAndExportIsStable) {
    for (const char* name : {"demo.svg", "inkscape-mm.svg"}) {
        ImportResult first =
            importSvgFile(std::string(GW_SOURCE_DIR) + "/examples/drawings/" + name);
        ASSERT_TRUE(first.document) << first.error->text();
        auto second = reread(*first.document);
        ASSERT_TRUE(second);
        expectSameDocument(*first.document, *second);
        EXPECT_EQ(exportSvg(*first.document), exportSvg(*second)) << name;
    }
}

// everything() holds a selected group and a selected anchor. After the trip no art may match the
// Selected bit, and the word itself must not occur in the text, which also rules out writing it in
// a form the importer would ignore.
TEST(SvgRoundTrip, SelectionIsNotWritten) {
    auto original = everything();
    const std::string text = exportSvg(*original);
    auto back = reread(*original);
    for (const doc::MatchSpec selected :
         {doc::MatchSpec{-1, doc::attr::Selected, doc::attr::Selected}})
        EXPECT_TRUE(back->matchArt({&selected, 1}).empty());
    EXPECT_EQ(text.find("selected"), std::string::npos);
}

// The file exists beforehand, so a save that appended or left old bytes behind would spoil the
// reread. The temporary stream closes at the end of its statement, which puts the old contents on
// disk before the export. exportSvgFile returns an error or nothing, so a false result means
// success, and an error names the path it was given.
TEST(SvgRoundTrip, SavingReplacesTheFileWhole) {
    const auto path = std::filesystem::path(GW_BINARY_DIR) / "round-trip-save.svg";
    std::ofstream(path) << "old contents";
    auto original = everything();
    ASSERT_FALSE(exportSvgFile(*original, path.string()));
    ImportResult saved = importSvgFile(path.string());
    ASSERT_TRUE(saved.document) << saved.error->text();
    expectSameDocument(*original, *saved.document);
    auto failed = exportSvgFile(*original, "/nonexistent-dir/x.svg");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->file, "/nonexistent-dir/x.svg");
}

} // namespace
} // namespace gw::svg
