// Bad drawings give the file, line, column and the reason, and no document.
#include "svg_test_support.h"

#include <cmath>

namespace gw::svg {
namespace {

constexpr const char* kHead =
    R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="10" height="10">)";

TEST(SvgImportErrors, ReportWhereAndWhy) {
    struct Case {
        std::string text;
        int line, column;
        std::string message; // a part of it
    } cases[] = {
        {std::string(kHead) + "\n<path d='M0 0'>\n</svg>", 3, 6, "not well-formed XML"},
        {"<!DOCTYPE svg [<!ENTITY boom \"boom\">]>\n<svg/>", 1, 1,
         "entity declarations are not accepted"},
        {"<!DOCTYPE svg SYSTEM \"file:///etc/passwd\">\n" + std::string(kHead) + "&xxe;</svg>", 2,
         107, "entity reference '&xxe;'"},
        {std::string(kHead) + "\n  <path d=\"M 10 10 L 20 X\"/></svg>", 2, 3,
         "unexpected 'X' at character 14"},
        {std::string(kHead) + "\n<path d=\"M 10 10 L 20\"/></svg>", 2, 1,
         "command 'L' at character 9 takes 2 numbers per segment but has 1"},
        {std::string(kHead) + "<path d=\"L 10 10\"/></svg>", 1, 107, "must begin with a moveto"},
        {std::string(kHead) + "\n<g transform=\"translate(1,\"/></svg>", 2, 1,
         "transform cannot be read"},
        {std::string(kHead) + "<rect width=\"abc\" height=\"1\"/></svg>", 1, 107,
         "'width' is not a number"},
        {std::string(kHead) + "<circle r=\"-1\"/></svg>", 1, 107, "negative radius"},
        {std::string(kHead) + "<polygon points=\"1 2 x\"/></svg>", 1, 107, "'points'"},
        {std::string(kHead) + "<use xlink:href=\"#nowhere\"/></svg>", 1, 107, "not in the drawing"},
        {std::string(kHead) + "<use xlink:href=\"other.svg#a\"/></svg>", 1, 107,
         "outside the drawing are not read"},
        {std::string(kHead) + "<use href=\"http://example.com/a.svg#a\"/></svg>", 1, 107,
         "outside the drawing"},
        {std::string(kHead) + "\n<g id=\"loop\"><use xlink:href=\"#loop\"/></g></svg>", 2, 1,
         "reference cycle"},
        {std::string(kHead) + "<text><textPath xlink:href=\"#missing\">x</textPath></text></svg>",
         1, 113, "not in the drawing"},
        {"<html/>", 1, 1, "not an SVG drawing"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10\"/>", 1, 1,
         "viewBox needs four numbers"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10em\"/>", 1, 1,
         "not an absolute length"},
        {"", 1, 0, "not well-formed XML"},
    };
    for (const Case& c : cases) {
        ImportResult result = importSvg(c.text, "bad.svg");
        EXPECT_FALSE(result.document) << c.text;
        ASSERT_TRUE(result.error) << c.text;
        EXPECT_EQ(result.error->file, "bad.svg");
        EXPECT_EQ(result.error->line, c.line) << result.error->text();
        EXPECT_EQ(result.error->column, c.column) << result.error->text();
        EXPECT_NE(result.error->message.find(c.message), std::string::npos) << result.error->text();
    }
}

// A few hundred bytes that would ask for ten million copies are refused before any is made.
TEST(SvgImportErrors, UseExpansionIsBounded) {
    std::string body = R"(<path id="l0" d="M 0 0 L 1 1"/>)";
    for (int level = 1; level <= 7; ++level) {
        body += "<g id=\"l" + std::to_string(level) + "\">";
        for (int i = 0; i < 10; ++i)
            body += "<use xlink:href=\"#l" + std::to_string(level - 1) + "\"/>";
        body += "</g>";
    }
    ImportResult result = importSvg(std::string(kHead) + body + "</svg>", "bomb.svg");
    EXPECT_FALSE(result.document);
    ASSERT_TRUE(result.error);
    EXPECT_NE(result.error->message.find("expands to more than"), std::string::npos)
        << result.error->text();
}

TEST(SvgImportErrors, MissingFilesAndDevicesAreErrorsNotHangs) {
    ImportResult result = importSvgFile("/nonexistent/drawing.svg");
    EXPECT_FALSE(result.document);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->text(), "/nonexistent/drawing.svg: cannot be opened for reading");
    ImportResult device = importSvgFile("/dev/zero");
    EXPECT_FALSE(device.document);
    ASSERT_TRUE(device.error);
    EXPECT_EQ(device.error->text(), "/dev/zero: is not a regular file");
}

// Values a file may hold that no drawing can: each gives an error or a document, never an
// exception out of the importer, and never a coordinate that is not a finite number.
TEST(SvgImportErrors, HostileNumbersNeverEscapeAsExceptions) {
    const char* bodies[] = {
        R"(<rect width="10" height="10" fill="#1234567890abcdef12"/>)",
        R"(<rect width="10" height="10" fill="#123456789012345678901234567890"/>)",
    };
    for (const char* body : bodies) {
        const std::string text = std::string(kHead) + body + "</svg>";
        ImportResult result;
        ASSERT_NO_THROW(result = importSvg(text, "hostile.svg")) << body;
        if (!result.document) continue;
        result.document->forEachArt([&](doc::Art* art) {
            for (const doc::Anchor& a : art->anchors())
                for (const doc::ArtPoint& p : {a.point, a.in, a.out})
                    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << body;
        });
    }
}

} // namespace
} // namespace gw::svg
