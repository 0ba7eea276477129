// Pictures: shown from embedded data and from files in the drawing's folder; anything else is
// refused with a warning that names it, and kept in the file.
#include "host/svg/svg_export.h"
#include "host/svg/svg_image.h"
#include "svg_test_support.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

namespace gw::svg {
namespace {

namespace fs = std::filesystem;

// Gives a solid red picture encoded as PNG in memory. The size is the only thing that tells one
// picture from another: the tests put 4 × 2 ones in files and 3 × 3 ones in data URIs, and later
// reckon corners and widths from those numbers.
std::string pngBytes(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    // The buffer writes straight into `bytes`, which has to be declared before it so that it is
    // destroyed after it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// An output stream creates no folders, so those above the file are made first; folders already
// there are no error. A file of the same name is overwritten, which lets one set of folders serve
// many drawings.
void write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The href is pasted in unescaped, so it must hold nothing that would end the attribute or break
// the XML, above all no double quote. That is why the SVG data URI below quotes its namespace with
// single quotes.
std::string imageWith(const std::string& href) {
    return testing::drawing(R"(<image id="pic" x="10" y="10" width="40" height="20" href=")" +
                            href + R"("/>)");
}

// A folder with the drawing in drawing/, a picture beside it and one outside it.
struct Folders {
    // Members are initialised in the order they are declared: `root` is taken from `dir` and
    // `drawing` from `root`, so this order must stay. The folder is deleted along with `dir`, so a
    // Folders must outlive every read of its files.
    QTemporaryDir dir;
    fs::path root = dir.path().toStdString();
    fs::path drawing = root / "drawing";
    Folders() {
        write(drawing / "art" / "inside.png", pngBytes(4, 2));
        write(root / "outside.png", pngBytes(4, 2));
        // The link itself lies in the drawing's folder but leads out of it, so a check of the
        // written path alone would let it through.
        fs::create_symlink(root / "outside.png", drawing / "link.png");
    }
    // Goes through a real file rather than text in memory, because only then is there a folder for
    // a relative href to start from. Each call overwrites d.svg, so a saved text can be opened
    // again in the same place.
    ImportResult open(const std::string& text) const {
        write(drawing / "d.svg", text);
        return importSvgFile((drawing / "d.svg").string());
    }
};

TEST(Pictures, ReadOnlyFromDataAndTheDrawingsFolder) {
    const Folders folders;
    const struct {
        std::string href;
        // Otherwise a part of the one warning expected; matching a part leaves the rest of the
        // wording free.
        const char* warning; // empty: shown
    } cases[] = {
        {"art/inside.png", ""},
        {"./art/../art/inside.png", ""},
        {"file://" + (folders.drawing / "art" / "inside.png").string(), ""},
        {"data:image/png;base64," +
             QByteArray::fromStdString(pngBytes(3, 3)).toBase64().toStdString(),
         ""},
        {"http://example.com/a.png", "never fetched"},
        {"https://example.com/a.png", "never fetched"},
        {"//example.com/a.png", "on another machine"},
        {"file://example.com/a.png", "on another machine"},
        {"../outside.png", "outside the drawing's folder"},
        {(folders.root / "outside.png").string(), "outside the drawing's folder"},
        {"link.png", "outside the drawing's folder"},
        {"file:///etc/passwd", "outside the drawing's folder"},
        {"art/missing.png", "is not there"},
        {"art", "is not a file"},
        {"data:image/svg+xml;utf8,%3Csvg xmlns='http://www.w3.org/2000/svg'/%3E", ""},
        {"data:image/svg+xml;utf8,%3Csvg", "cannot be read"},
        {"data:image/png;base64,!!!!", "not base64"},
        {"data:text/plain,hello", "no PNG, JPEG or SVG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.href);
        ImportResult result = folders.open(imageWith(c.href));
        ASSERT_TRUE(result.document);
        // Null is the right answer for a refused picture, so the lookup is checked in both
        // branches below.
        doc::Art* art = result.document->findById("pic");
        if (!*c.warning) {
            // The message is only evaluated when the check fails, so front() is reached only when
            // there is a warning to show.
            EXPECT_TRUE(result.warnings.empty()) << result.warnings.front().text("d.svg");
            ASSERT_NE(art, nullptr);
            ASSERT_TRUE(art->appearance().picture);
            // The frame around a picture is art with anchors, but it must not paint an outline or
            // a fill of its own.
            EXPECT_FALSE(art->style().fill || art->style().stroke);
            continue;
        }
        EXPECT_EQ(art, nullptr) << "a refused picture is no art";
        ASSERT_EQ(result.warnings.size(), 1u);
        EXPECT_EQ(result.warnings[0].feature, "image");
        EXPECT_EQ(result.warnings[0].element, "image");
        EXPECT_NE(result.warnings[0].message.find(c.warning), std::string::npos)
            << result.warnings[0].message;
        // Though no art stands for it, the element must come out again on export, or opening and
        // saving a drawing would lose it.
        EXPECT_NE(exportSvg(*result.document).find("<image id=\"pic\""), std::string::npos)
            << "the element is kept";
    }
}

// An SVG picture is a drawing read as from memory; pictures in pictures go two deep.
TEST(Pictures, SvgPicturesNestTwoDeepAndReadNoFile) {
    const Folders folders;
    // Base64 keeps the quotes and angle brackets of an inner drawing out of the href that holds
    // it, so the drawings can be nested without escaping.
    auto svgUri = [](const std::string& body) {
        const std::string text =
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)" + body + "</svg>";
        return "data:image/svg+xml;base64," +
               QByteArray::fromStdString(text).toBase64().toStdString();
    };
    auto image = [](const std::string& href) { return R"(<image href=")" + href + R"("/>)"; };
    // Counted from the drawing: level2 is a picture holding a picture that holds a rectangle, so
    // two deep and allowed. level3 wraps that once more, and its innermost picture is the one
    // refused.
    const std::string level2 = svgUri(image(svgUri(R"(<rect width="5" height="5"/>)")));
    const std::string level3 = svgUri(image(level2));
    // The last case names a file that does exist beside the drawing, but the SVG picture asking
    // for it came from a data URI and so has no folder of its own.
    const struct {
        std::string href;
        const char* warning;
    } cases[] = {
        {level2, ""},
        {level3, "two deep"},
        {svgUri(image("art/inside.png")), "no folder"},
    };
    for (const auto& c : cases) {
        ImportResult result = folders.open(imageWith(c.href));
        ASSERT_TRUE(result.document);
        doc::Art* art = testing::byId(*result.document, "pic");
        ASSERT_TRUE(art && art->appearance().picture);
        // Holds for the refused cases too: only the picture nested too deep, or asking for a file,
        // is dropped, while the outermost one still shows.
        EXPECT_TRUE(art->appearance().picture->drawing.content);
        if (!*c.warning) {
            EXPECT_TRUE(result.warnings.empty());
            continue;
        }
        ASSERT_EQ(result.warnings.size(), 1u);
        EXPECT_NE(result.warnings[0].message.find(c.warning), std::string::npos)
            << result.warnings[0].message;
    }
}

// What a <use> shows is written anew when the <use> was turned: its picture stays a picture.
TEST(Pictures, APictureWrittenAnewIsAPictureWhereItWas) {
    const Folders folders;
    ImportResult result = folders.open(testing::drawing(
        R"(<defs><image id="pic" x="10" y="10" width="40" height="20" href="art/inside.png"/>)"
        R"(</defs><use id="u" href="#pic"/>)"));
    doc::Document& document = *result.document;
    doc::Art* use = testing::byId(document, "u");
    ASSERT_TRUE(use && use->resultGroup());
    // Sends (x, y) to (100 − y, x): the picture's top left corner, at (10, 90) with y up, lands on
    // (10, 10).
    ASSERT_TRUE(document.transform(use, {0, 1, -1, 0, 100, 0})); // a quarter turn
    const doc::Art* frame = use->resultGroup()->children().front().get();
    ASSERT_TRUE(frame->appearance().picture);
    // Taken after the turn, so this is the place the saved file has to reproduce.
    const doc::Matrix placed = frame->appearance().picture->toArtwork;

    const std::string saved = exportSvg(document);
    ImportResult reread = folders.open(saved);
    ASSERT_TRUE(reread.document);
    EXPECT_TRUE(reread.warnings.empty()) << reread.warnings.front().text("d.svg");
    const doc::Art* again = nullptr;
    // The picture is known by where it hangs, two levels below the art with the id "u", and not by
    // its own id. `again` points into `reread.document` and stays null when nothing matches.
    reread.document->forEachArt([&](doc::Art* art) {
        if (art->appearance().picture && art->parent() && art->parent()->parent() &&
            art->parent()->parent()->svgId() == "u")
            again = art;
    });
    ASSERT_NE(again, nullptr) << saved;
    const doc::Matrix now = again->appearance().picture->toArtwork;
    // These are opposite corners of the 4 × 2 picture in its own pixels. Comparing where they land
    // allows for the rounding of numbers written to the file.
    for (doc::ArtPoint p : {doc::ArtPoint{0, 0}, doc::ArtPoint{4, 2}}) {
        EXPECT_NEAR(now.apply(p).x, placed.apply(p).x, 1e-3);
        EXPECT_NEAR(now.apply(p).y, placed.apply(p).y, 1e-3);
    }
}

TEST(Pictures, APictureUsedAgainIsReadOnce) {
    const std::string uri = "data:image/png;base64," +
                            QByteArray::fromStdString(pngBytes(3, 3)).toBase64().toStdString();
    // The two elements differ in place and size and share only their data, so the raster is what
    // is compared.
    auto document =
        testing::load(testing::drawing(R"(<image id="a" width="5" height="5" href=")" + uri +
                                       R"("/><image id="b" x="9" href=")" + uri + R"("/>)"));
    ASSERT_TRUE(document);
    const doc::Art* a = testing::byId(*document, "a");
    const doc::Art* b = testing::byId(*document, "b");
    ASSERT_TRUE(a && b && a->appearance().picture && b->appearance().picture);
    EXPECT_EQ(a->appearance().picture->raster, b->appearance().picture->raster);
}

TEST(Pictures, ADrawingReadFromMemoryReadsNoFile) {
    // The same href shows when the drawing is opened from its folder; here importSvg gets only
    // text and a name, which gives no folder to look in.
    ImportResult result = importSvg(imageWith("art/inside.png"), "memory.svg");
    ASSERT_TRUE(result.document);
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_NE(result.warnings[0].message.find("no folder"), std::string::npos);
}

// The picture fills its viewport as preserveAspectRatio says; the frame is the viewport.
TEST(Pictures, PlacedAsAspectRatioAsks) {
    const Folders folders;
    ImportResult result = folders.open(testing::drawing(
        R"(<image id="pic" x="10" y="10" width="40" height="40" preserveAspectRatio="xMaxYMin meet")"
        R"( href="art/inside.png"/>)"));
    doc::Art* art = testing::byId(*result.document, "pic");
    ASSERT_TRUE(art && art->appearance().picture);
    const doc::Picture& picture = *art->appearance().picture;
    // 4 × 2 pixels in 40 × 40: 10 per pixel, at the viewport's top right; y up on the page.
    const doc::ArtPoint topLeft = picture.toArtwork.apply({0, 0});
    const doc::ArtPoint bottomRight = picture.toArtwork.apply({4, 2});
    // At 10 per pixel the picture is 40 × 20 and fills the width, so xMax has no room to shift it
    // and left stays 10. yMin puts it at the top: 90 down to 90 − 20 = 70.
    EXPECT_FLOAT_EQ(topLeft.x, 10);
    EXPECT_FLOAT_EQ(topLeft.y, 90);
    EXPECT_FLOAT_EQ(bottomRight.x, 50);
    EXPECT_FLOAT_EQ(bottomRight.y, 70);
    // One anchor for each corner of the frame.
    EXPECT_EQ(art->anchors().size(), 4u);
}

// A comma among the words, or a value of commas alone, is read to its end (a comma once read
// without moving on, and the reading never ended).
TEST(Pictures, AspectRatioWordsAreReadPastCommas) {
    // `clip` is expected only where slice takes effect. In "xMidY,,Mid slice" the commas break up
    // the alignment word, and what is expected is the same as for commas alone: met, from left 0,
    // nothing cut off.
    struct Case {
        const char* written;
        double left;
        bool clip;
    };
    // A 4 x 2 picture in a 40 x 40 viewport: met it is 40 x 20, sliced 80 x 40.
    for (const Case& c : {Case{"xMaxYMin,slice", -1, true}, Case{",xMinYMid ,, meet,", 0, false},
                          Case{",,,", 0, false}, Case{"xMidY,,Mid slice", 0, false}}) {
        const PicturePlacement placed = placePicture(c.written, 40, 40, 4, 2);
        EXPECT_DOUBLE_EQ(placed.left, c.left) << c.written;
        EXPECT_EQ(placed.clip, c.clip) << c.written;
    }
}

TEST(Pictures, AMovedPictureStaysAPictureOnSave) {
    const Folders folders;
    ImportResult result = folders.open(imageWith("art/inside.png"));
    doc::Document& document = *result.document;
    doc::Art* art = testing::byId(document, "pic");
    ASSERT_TRUE(art);
    // x becomes 2x + 5 and y becomes 2y − 7, so the frame from 10 to 50 across and 70 to 90 up
    // ends at 25 to 105 and 133 to 173.
    document.transform(art, {2, 0, 0, 2, 5, -7}); // scaled and moved
    // Copies, taken after the move and before saving, to hold the reopened drawing against.
    const std::vector<doc::Anchor> moved = art->anchors();
    const doc::Picture picture = *art->appearance().picture;

    const std::string saved = exportSvg(document);
    EXPECT_NE(saved.find("<image id=\"pic\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("href=\"art/inside.png\""), std::string::npos);
    ImportResult reread = folders.open(saved);
    doc::Art* again = testing::byId(*reread.document, "pic");
    ASSERT_TRUE(again && again->appearance().picture);
    // Corners are compared by index, so their order has to survive the saving as well as their
    // places.
    for (std::size_t i = 0; i < moved.size(); ++i) {
        EXPECT_NEAR(again->anchors()[i].point.x, moved[i].point.x, 1e-3);
        EXPECT_NEAR(again->anchors()[i].point.y, moved[i].point.y, 1e-3);
    }
    // The picture's far corner is checked apart from the frame, since a frame in the right place
    // says nothing of how the picture lies in it.
    const doc::ArtPoint a = picture.toArtwork.apply({4, 2});
    const doc::ArtPoint b = again->appearance().picture->toArtwork.apply({4, 2});
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

// Saved into another folder, a picture read from a file still shows when the drawing reopens
// there: linked from the new folder when inside it, else embedded; the same folder changes nothing.
TEST(Pictures, SavedElsewhereThePicturesStillShow) {
    // A picture above the new folder is embedded and not linked with "..", because opening refuses
    // whatever lies outside the drawing's folder. The last two were refused on opening, so their
    // hrefs are written as they stood and still show nothing.
    const struct {
        const char* href;
        const char* folder;  // saved into, from the folders' root
        const char* written; // the href written, "data:" for an embedded one
        bool shown;
    } cases[] = {
        {"art/inside.png", "drawing", "art/inside.png", true},
        {"art/inside.png", "drawing/art", "inside.png", true},
        {"./art/inside.png", "drawing/art/deeper", "data:image/png;base64,", true},
        {"art/inside.png", "sibling", "data:image/png;base64,", true},
        {"http://example.com/a.png", "sibling", "http://example.com/a.png", false},
        {"../outside.png", "", "../outside.png", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.href) + " into " + c.folder);
        // Made afresh for each case, so that no saved.svg or folder left by one case can affect
        // the next.
        const Folders folders;
        ImportResult result = folders.open(imageWith(c.href));
        ASSERT_TRUE(result.document);
        doc::Document& document = *result.document;
        // Exported before any saving to a file, as the text that a save into the drawing's own
        // folder must match byte for byte.
        const std::string unchanged = exportSvg(document);
        const fs::path target = folders.root / c.folder / "saved.svg";
        fs::create_directories(target.parent_path());
        bool embedded = false;
        // The result is true only on failure; whether a picture was embedded comes back through
        // the pointer, which the later save leaves out.
        ASSERT_FALSE(exportSvgFile(document, target.string(), &embedded));
        std::ifstream in(target, std::ios::binary);
        const std::string saved((std::istreambuf_iterator<char>(in)), {});
        // Only the start of the href is matched, so "data:image/png;base64," stands for the whole
        // embedded picture.
        EXPECT_NE(saved.find(std::string("href=\"") + c.written), std::string::npos) << saved;
        EXPECT_EQ(embedded, std::string_view(c.written).starts_with("data:"));
        if (std::string_view(c.folder) == "drawing") {
            EXPECT_EQ(saved, unchanged);
        }

        // Saved there again, as File > Save does after Save As, it still reads the same.
        document.filePath = target.string();
        ASSERT_FALSE(exportSvgFile(document, target.string()));
        std::ifstream again(target, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), saved);

        ImportResult reread = importSvgFile(target.string());
        ASSERT_TRUE(reread.document);
        doc::Art* art = reread.document->findById("pic");
        // A refused picture leaves no art, so the left side is false without looking further.
        EXPECT_EQ(art && art->appearance().picture, c.shown);
        if (c.shown && art) {
            EXPECT_TRUE(reread.warnings.empty());
            // Four pixels wide, as the file in art/ was made, so linked or embedded it is that
            // picture which was read.
            EXPECT_EQ(art->appearance().picture->raster->width, 4);
        }
    }
}

} // namespace
} // namespace gw::svg
