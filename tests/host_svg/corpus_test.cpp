// Real drawings from free-licence packages (tests/host_svg/corpus, licences in LICENCES.md):
// each opens, and saved unchanged it holds every element it had and renders as it did under
// an independent renderer.
#include "host/svg/svg_export.h"
#include "host/svg/svg_source.h"
#include "host/svg/svg_values.h"
#include "host/svg/xml_tree.h"
#include "rsvg_render.h"
#include "svg_test_support.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <map>

namespace gw::svg {
namespace {

namespace fs = std::filesystem;

// Every element by its qualified name and id, counted.
void countElements(const XmlElement& e, std::map<std::string, int>& out) {
    // The key is the name alone or the name, a hash and the id: a path with id p1 counts under
    // "path#p1", and all paths without an id share "path". Counting them catches a lost or doubled
    // element that has no id.
    const std::string* id = e.attribute("id");
    ++out[e.qualifiedName + (id ? "#" + *id : "")];
    // Children that hold no element, such as text, are passed over.
    for (auto& child : e.children)
        if (child.element) countElements(*child.element, out);
}

std::map<std::string, int> elementsOf(const std::string& text) {
    auto xml = readXml(text, "corpus");
    std::map<std::string, int> out;
    // Text that does not parse gives an empty map, which cannot equal that of a readable drawing,
    // as that has at least its root.
    if (auto* tree = std::get_if<XmlDocument>(&xml)) countElements(*tree->root, out);
    return out;
}

TEST(SvgCorpus, SavedUnchangedKeepsEveryElementAndRendersAlike) {
    // A missing renderer fails the test instead of skipping it, so the comparison cannot silently
    // drop out.
    ASSERT_TRUE(testing::rsvgAvailable())
        << "rsvg-convert (Debian librsvg2-bin) is needed: ./scripts/install-deps.sh";
    QTemporaryDir dir;
    int opened = 0, warned = 0, matching = 0;
    const auto files = testing::corpusFiles();
    // A missing or emptied corpus would otherwise pass with nothing compared.
    ASSERT_GE(files.size(), 30u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        // The empty braces make the end iterator, so the whole file is read byte for byte.
        const std::string original((std::istreambuf_iterator<char>(in)), {});
        ImportResult result = importSvg(original, file.string());
        ASSERT_TRUE(result.document) << result.error->text();
        ++opened;
        if (!result.warnings.empty()) ++warned;
        const std::string saved = exportSvg(*result.document);
        EXPECT_EQ(elementsOf(saved), elementsOf(original));
        EXPECT_TRUE(importSvg(saved, "saved.svg").document);

        const QString savedPath = dir.filePath(QString::fromStdString(file.filename().string()));
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the renderer opens it.
        std::ofstream(savedPath.toStdString(), std::ios::binary) << saved;
        const QImage before =
            testing::renderWithRsvg(QString::fromStdString(file.string()), dir.filePath("a.png"));
        const QImage after = testing::renderWithRsvg(savedPath, dir.filePath("b.png"));
        ASSERT_FALSE(before.isNull());
        ASSERT_FALSE(after.isNull()) << "the saved file does not render";
        const double share = testing::differingShare(before, after);
        // An EXPECT, unlike the ASSERTs above, lets the remaining files run, so matching may end
        // below the number of files.
        EXPECT_LE(share, 0.001);
        if (share <= 0.001) ++matching;
    }
    // A file that is refused ends the test at its ASSERT, so whenever this line prints, "0
    // refused" holds.
    std::cout << "corpus: " << files.size() << " files, " << opened << " opened, " << warned
              << " with warnings, 0 refused, " << matching << " render alike after saving\n";
}

// Everything dragged a little, as Select All and a drag do: the saved drawing renders as the
// original does shifted by that much, clip paths, masks and paints included.
TEST(SvgCorpus, MovedArtIsSavedWhereItWasMovedTo) {
    ASSERT_TRUE(testing::rsvgAvailable());
    QTemporaryDir dir;
    int matching = 0;
    const auto files = testing::corpusFiles();
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        const std::string original((std::istreambuf_iterator<char>(in)), {});
        ImportResult result = importSvg(original, file.string());
        ASSERT_TRUE(result.document);
        doc::Document& document = *result.document;
        // Only the direct children of each layer are moved. What lies inside a group goes along
        // with it, and moving it by itself too would shift it twice.
        for (auto& layer : document.layers())
            for (auto& art : layer->group()->children())
                ASSERT_TRUE(document.transform(art.get(), doc::Matrix::translation(3, -2)));
        const std::string saved = exportSvg(document);

        // The original, shifted by the same amount in its root's user units.
        const auto* source = dynamic_cast<const SvgSource*>(document.source.get());
        ASSERT_NE(source, nullptr);
        // The move was made in art units, but the wrapper's translate is read in the root's user
        // units, so the shift goes back through the inverse. The translation is dropped because a
        // shift is a distance, not a place. If userToArt doubled sizes, (3, -2) would become (1.5,
        // -1).
        const Geom::Point shift =
            Geom::Point(3, -2) * source->page.userToArt.withoutTranslation().inverse();
        std::string shifted = original;
        // Searching from the end finds the root's closing tag even when the drawing nests other
        // svg elements. The opening group goes right after the root's start tag, which relies on
        // the first svg tag in the text being the root's and on no attribute in it containing a
        // closing angle bracket.
        shifted.insert(shifted.rfind("</svg>"), "</g>");
        shifted.insert(shifted.find('>', shifted.find("<svg")) + 1,
                       "<g transform=\"translate(" + formatNumber(shift[Geom::X]) + " " +
                           formatNumber(shift[Geom::Y]) + ")\">");

        std::ofstream(dir.filePath("saved.svg").toStdString(), std::ios::binary) << saved;
        std::ofstream(dir.filePath("shifted.svg").toStdString(), std::ios::binary) << shifted;
        const QImage after =
            testing::renderWithRsvg(dir.filePath("saved.svg"), dir.filePath("a.png"));
        // The same renderer draws both files, so its own quirks cancel out and the share measures
        // only where the saved art landed.
        const QImage expected =
            testing::renderWithRsvg(dir.filePath("shifted.svg"), dir.filePath("b.png"));
        ASSERT_FALSE(expected.isNull());
        ASSERT_FALSE(after.isNull()) << "the saved file does not render";
        const double share = testing::differingShare(after, expected);
        EXPECT_LE(share, 0.001);
        if (share <= 0.001) ++matching;
    }
    std::cout << "corpus moved: " << matching << " of " << files.size()
              << " render where they were moved to\n";
}

} // namespace
} // namespace gw::svg
