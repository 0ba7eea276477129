// Real drawings from free-licence packages (tests/host_svg/corpus, licences in LICENCES.md):
// each opens, and saved unchanged it holds every element it had and renders as it did under
// an independent renderer.
#include "host/svg/svg_export.h"
#include "host/svg/xml_tree.h"
#include "svg_test_support.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <map>

namespace gw::svg {
namespace {

namespace fs = std::filesystem;

// Directory order is unspecified, so sorting keeps the runs and their messages in a stable order.
std::vector<fs::path> corpus() {
    std::vector<fs::path> files;
    for (auto& entry : fs::directory_iterator(fs::path(GW_SOURCE_DIR) / "tests/host_svg/corpus"))
        if (entry.path().extension() == ".svg") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Every element by its qualified name and id, counted.
void countElements(const XmlElement& e, std::map<std::string, int>& out) {
    // Two elements without an id share a key and raise its count, so losing one of them still
    // shows. Order, nesting and other attributes are not compared.
    const std::string* id = e.attribute("id");
    ++out[e.qualifiedName + (id ? "#" + *id : "")];
    for (auto& child : e.children)
        if (child.element) countElements(*child.element, out);
}

// Text that does not parse gives an empty map.
std::map<std::string, int> elementsOf(const std::string& text) {
    auto xml = readXml(text, "corpus");
    std::map<std::string, int> out;
    if (auto* tree = std::get_if<XmlDocument>(&xml)) countElements(*tree->root, out);
    return out;
}

QImage render(const QString& svg, const QString& png) {
    QProcess process;
    process.start("rsvg-convert", {"--width", "96", "--height", "96", "--keep-aspect-ratio",
                                   "--background-color", "white", "-o", png, svg});
    // Failure to start, a timeout of 60 seconds or a non-zero exit code gives a null image.
    // Returning before the read matters because the PNG names are reused: an older picture could
    // otherwise be taken for this one.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

// Share of pixels whose colour moved by more than a few levels.
double differingShare(const QImage& a, const QImage& b) {
    // Images of different size count as wholly different, which also keeps the loop within both.
    if (a.size() != b.size()) return 1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // The channel that moved furthest decides: a shift of 8 still passes and 9 counts.
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            if (d > 8) ++differing;
        }
    // Divides by the pixel count, so the images must not be empty; the test asserts that neither
    // is null before calling.
    return double(differing) / (a.width() * a.height());
}

TEST(SvgCorpus, SavedUnchangedKeepsEveryElementAndRendersAlike) {
    // Checked first, so that a missing tool is reported as such and not as a drawing that fails to
    // render.
    ASSERT_EQ(QProcess::execute("rsvg-convert", {"--version"}), 0)
        << "rsvg-convert (Debian librsvg2-bin) is needed: ./scripts/install-deps.sh";
    QTemporaryDir dir;
    int opened = 0, warned = 0, matching = 0;
    const auto files = corpus();
    // Keeps a missing or thinned-out set of drawings from passing with little tested.
    ASSERT_GE(files.size(), 30u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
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
        // on disk before the renderer opens it.
        std::ofstream(savedPath.toStdString(), std::ios::binary) << saved;
        const QImage before = render(QString::fromStdString(file.string()), dir.filePath("a.png"));
        const QImage after = render(savedPath, dir.filePath("b.png"));
        ASSERT_FALSE(before.isNull());
        ASSERT_FALSE(after.isNull()) << "the saved file does not render";
        const double share = differingShare(before, after);
        // For a square drawing, 0.001 of 96 · 96 = 9216 pixels lets 9 differ.
        EXPECT_LE(share, 0.001);
        if (share <= 0.001) ++matching;
    }
    // A failed ASSERT ends the test before this line, so whenever it prints, every file has opened
    // and the fixed "0 refused" holds.
    std::cout << "corpus: " << files.size() << " files, " << opened << " opened, " << warned
              << " with warnings, 0 refused, " << matching << " render alike after saving\n";
}

} // namespace
} // namespace gw::svg
