// Bad drawings give the file, line, column and the reason, and no document.
#include "svg_test_support.h"

#include <cmath>

namespace gw::svg {
namespace {

constexpr const char* kHead =
    R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="10" height="10">)";

// Entities nested four deep, referenced often enough to expand past the cap.
std::string entityBomb() {
    std::string doctype = "<!DOCTYPE svg [<!ENTITY a \"" + std::string(64, 'a') + "\">";
    for (const char* level : {"b", "c", "d"}) {
        std::string value;
        for (int i = 0; i < 16; ++i)
            value += std::string("&") + char(level[0] - 1) + ";";
        doctype += std::string("<!ENTITY ") + level + " \"" + value + "\">";
    }
    std::string body;
    for (int i = 0; i < 80; ++i)
        body += "&d;";
    return doctype + "]>\n" + kHead + "<text>" + body + "</text></svg>";
}

TEST(SvgImportErrors, RefusedFilesSayWhereAndWhy) {
    struct Case {
        std::string text;
        int line, column;
        std::string message; // a part of it
    } cases[] = {
        {std::string(kHead) + "\n<path d='M0 0'>\n</svg>", 3, 6, "not well-formed XML"},
        {"<html/>", 1, 1, "not an SVG drawing"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10\"/>", 1, 1,
         "viewBox needs four numbers"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10em\"/>", 1, 1,
         "not an absolute length"},
        {"", 1, 0, "not well-formed XML"},
        {entityBomb(), 0, 0, "entities expand the drawing by more than"},
        // Saved again, such an instruction made a file no XML reader opens.
        {std::string(kHead) + "</svg>\n<?N" + std::string(3, '\0') + "x?>", 0, 0,
         "a processing instruction holds a control character"},
    };
    for (const Case& c : cases) {
        ImportResult result = importSvg(c.text, "bad.svg");
        EXPECT_FALSE(result.document) << c.text;
        ASSERT_TRUE(result.error) << c.text;
        EXPECT_EQ(result.error->file, "bad.svg");
        if (c.line) {
            EXPECT_EQ(result.error->line, c.line) << result.error->text();
            EXPECT_EQ(result.error->column, c.column) << result.error->text();
        }
        EXPECT_NE(result.error->message.find(c.message), std::string::npos) << result.error->text();
    }
}

// An element that cannot be read is left out with a warning; what stands beside it opens.
TEST(SvgImportErrors, UnreadableElementsAreLeftOutWithAWarning) {
    struct Case {
        std::string body;
        std::string feature;
        int line, column;
        std::string message; // a part of it
        std::size_t paths;   // paths that open: the good one beside it, and any partial one
    } cases[] = {
        {"\n  <path d=\"M 10 10 L 20 X\"/>", "path-data", 2, 3,
         "unexpected 'X' at character 14; drawn up to the error", 2},
        {"\n<path d=\"M 10 10 L 20\"/>", "path-data", 2, 1,
         "command 'L' at character 9 takes 2 numbers per segment but has 1", 2},
        {"\n<path d=\"M 0 0 A 5 5 0 0 1\"/>", "path-data", 2, 1, "drawn up to the error", 2},
        {"\n<path d=\"M 1 1 L 2 2 A 1e300 1e-300 45 1 1 3 3\"/>", "path-data", 2, 1,
         "an arc cannot be computed from its numbers; drawn up to the error", 2},
        {"\n<defs><path id=\"arc\" d=\"M 0 0 A 1e300 1e-300 45 1 1 1 1\"/></defs>"
         "<text><textPath xlink:href=\"#arc\">x</textPath></text>",
         "attribute", 2, 66, "outline cannot be computed", 1},
        {"<path d=\"L 10 10\"/>", "path-data", 1, 107, "must begin with a moveto", 2},
        {"\n<g transform=\"translate(1,\"><path d=\"M0 0 L1 1\"/></g>", "transform", 2, 1,
         "the element is left out", 1},
        {"<rect width=\"abc\" height=\"1\"/>", "attribute", 1, 107, "'width' is not a number", 1},
        {"<circle r=\"-1\"/>", "attribute", 1, 107, "negative radius", 1},
        {"<polygon points=\"1 2 x\"/>", "attribute", 1, 107, "'points'", 1},
        {"<use xlink:href=\"#nowhere\"/>", "reference", 1, 107, "not in the drawing", 1},
        {"<use xlink:href=\"other.svg#a\"/>", "reference", 1, 107,
         "outside the drawing are not read", 1},
        {"<use href=\"http://example.com/a.svg#a\"/>", "reference", 1, 107, "outside the drawing",
         1},
        {"\n<g id=\"loop\"><use xlink:href=\"#loop\"/></g>", "reference", 2, 14, "reference cycle",
         1},
        {"<text><textPath xlink:href=\"#missing\">x</textPath></text>", "reference", 1, 113,
         "not in the drawing", 1},
        {"<path d=\"M0 0 L1 1\" filter=\"url(#f)\"/>", "filter", 1, 107,
         "kept in the file but not shown", 2},
        {"<g style=\"mix-blend-mode:plus-lighter\"><path d=\"M0 0 L1 1\"/></g>", "mix-blend-mode",
         1, 107, "does not know ('plus-lighter') is kept in the file", 2},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(kHead) + c.body + "<path d=\"M 0 0 L 5 5\"/></svg>";
        ImportResult result = importSvg(text, "bad.svg");
        ASSERT_TRUE(result.document) << c.body << (result.error ? result.error->text() : "");
        ASSERT_EQ(result.warnings.size(), 1u) << c.body;
        const ImportWarning& w = result.warnings.front();
        EXPECT_EQ(w.feature, c.feature) << c.body;
        EXPECT_EQ(w.line, c.line) << w.text("bad.svg");
        EXPECT_EQ(w.column, c.column) << w.text("bad.svg");
        EXPECT_NE(w.message.find(c.message), std::string::npos) << w.text("bad.svg");
        std::size_t paths = 0;
        result.document->forEachArt([&](doc::Art* art) {
            if (art->type() == doc::ArtType::Path && art->parent()->isLayerGroup()) ++paths;
        });
        EXPECT_EQ(paths, c.paths) << c.body;
    }
}

// Entities the file declares itself are expanded; one declared elsewhere is never fetched.
TEST(SvgImportErrors, InternalEntitiesAreExpandedExternalOnesNot) {
    ImportResult declared = importSvg(
        "<!DOCTYPE svg [<!ENTITY ns_svg \"http://www.w3.org/2000/svg\">"
        "<!ENTITY d \"M 0 0 L 10 10\">]>\n<svg xmlns=\"&ns_svg;\" width=\"10\" height=\"10\">"
        "<path id=\"p\" d=\"&d;\"/></svg>",
        "entities.svg");
    ASSERT_TRUE(declared.document) << declared.error->text();
    EXPECT_TRUE(declared.warnings.empty());
    ASSERT_TRUE(declared.document->findById("p"));
    EXPECT_EQ(declared.document->findById("p")->anchors().size(), 2u);

    ImportResult external = importSvg("<!DOCTYPE svg SYSTEM \"file:///etc/passwd\">\n" +
                                          std::string(kHead) + "&xxe;</svg>",
                                      "external.svg");
    ASSERT_TRUE(external.document) << external.error->text();
    ASSERT_EQ(external.warnings.size(), 1u);
    EXPECT_EQ(external.warnings[0].feature, "entity");
    EXPECT_EQ(external.warnings[0].line, 2);
    EXPECT_EQ(external.warnings[0].column, 107);
    EXPECT_NE(external.warnings[0].message.find("'&xxe;' is not expanded"), std::string::npos);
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
        R"(<path d="M 0 0 L 1e999 5"/>)",
        R"(<path d="M 0 0 L 1e38 1e38 L -1e38 -1e38 Z"/>)",
        R"(<path d="M 0 0 A 1e308 1e308 0 1 0 1e308 1e308"/>)",
        R"(<path d="M 0 0 A 5 5 0 1 0 1e38 0"/>)",
        R"(<path d="M 0 0 a 1e300 1e-300 45 1 1 1 1"/>)",
        R"(<path d="M 0 0 A 40 2e31 1 0 1 30 20"/>)", // no ellipse lib2geom can transform
        R"x(<g transform="scale(1e308)"><g transform="scale(1e308)"><rect width="1" height="1"/></g></g>)x",
        R"(<rect x="1e308" y="-1e308" width="1e308" height="1e308"/>)",
        R"(<circle cx="0" cy="0" r="1e308"/>)",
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

// Thousands of nested elements in a few kilobytes: refused where the nesting goes too deep,
// whatever the element, before any walk over the tree could run out of stack.
TEST(SvgImportErrors, DeepNestingIsAnErrorNotAStackOverflow) {
    auto nested = [](const std::string& open, const std::string& close, int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += open;
        for (int i = 0; i < depth; ++i)
            text += close;
        return text;
    };
    const std::string bodies[] = {
        nested("<g>", "</g>", 7500),
        nested("<svg>", "</svg>", 7500),
        "<text>" + nested("<tspan>", "</tspan>", 7500) + "</text>",
    };
    for (const std::string& body : bodies) {
        ImportResult result = importSvg(std::string(kHead) + "\n" + body + "</svg>", "deep.svg");
        ASSERT_TRUE(result.error) << body.substr(0, 20);
        EXPECT_NE(result.error->message.find("nested more than 256 deep"), std::string::npos)
            << result.error->text();
        EXPECT_EQ(result.error->line, 2);
    }
    // The root and 255 groups are fine; the next group is the one named.
    ImportResult result =
        importSvg(std::string(kHead) + "\n" + nested("<g>", "</g>", 300) + "</svg>", "deep.svg");
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->column, 255 * 3 + 1);
    EXPECT_TRUE(importSvg(std::string(kHead) + nested("<g>", "</g>", 255) + "</svg>"));
}

// Values the model cannot represent: refused with the place they stand at, or, in our own
// settings, left for the defaults; never cast past a float or an int.
TEST(SvgImportErrors, HugeButFiniteValuesAreRefusedWhereTheyStand) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" )";
    const std::string ours = svg + R"(xmlns:gw="urn:gaugewren:svg:1" width="10" height="10">)"
                                   R"(<metadata><gw:document )";
    struct Case {
        std::string text;
        std::string refusal; // a part of the error; empty: opens with default settings
    } cases[] = {
        {std::string(kHead) + R"(<text x="1e300" y="0">far</text></svg>)", "text's position"},
        {std::string(kHead) + R"x(<g transform="scale(1e300)"><text>far</text></g></svg>)x",
         "text's position"},
        {svg + R"(viewBox="0 0 1e300 1e300"/>)", "viewBox numbers"},
        {svg + R"(width="1e300pt" height="10pt"/>)", "page size"},
        {svg + R"(width="10" height="10" viewBox="0 0 1e-300 1e-300"/>)", "scale too large"},
        {ours + R"(ruler-units="1e30"/></metadata></svg>)", ""},
        {ours + R"(active-artboard="1e30"><gw:artboard bounds="0 0 1e300 1e300" )"
                R"(ruler-origin="0 0"/></gw:document></metadata></svg>)",
         ""},
    };
    for (const Case& c : cases) {
        ImportResult result = importSvg(c.text, "huge.svg");
        if (!c.refusal.empty()) {
            ASSERT_TRUE(result.error) << c.text;
            EXPECT_NE(result.error->message.find(c.refusal), std::string::npos)
                << result.error->text();
            EXPECT_EQ(result.error->line, 1);
            continue;
        }
        ASSERT_TRUE(result.document) << (result.error ? result.error->text() : c.text);
        ASSERT_EQ(result.warnings.size(), 1u) << c.text;
        EXPECT_EQ(result.warnings[0].feature, "settings");
        EXPECT_EQ(result.document->rulerUnits(), doc::RulerUnits::Points);
        EXPECT_EQ(result.document->artboards().size(), 1u);
    }
}

// A chain of <use> elements, each showing a group that holds the next, nests as deep as the
// chain is long while the file stays flat.
TEST(SvgImportErrors, UseChainsNestNoDeeperThanTheModel) {
    auto chain = [](int length) {
        std::string body;
        for (int i = 0; i < length; ++i)
            body += "\n<g id=\"g" + std::to_string(i) + "\"><use href=\"#g" +
                    std::to_string(i + 1) + "\"/></g>";
        return std::string(kHead) + body + "\n<g id=\"g" + std::to_string(length) +
               "\"><rect width=\"1\" height=\"1\"/></g></svg>";
    };
    ImportResult deep = importSvg(chain(20000), "chain.svg");
    ASSERT_TRUE(deep.error);
    EXPECT_NE(deep.error->message.find("nest more than 512 levels deep"), std::string::npos)
        << deep.error->text();
    EXPECT_GT(deep.error->line, 1);
    EXPECT_TRUE(importSvg(chain(100), "chain.svg"));
}

// Positions in a file on one line are counted as the reader goes: the error after many
// elements on one line names the right column.
TEST(SvgImportErrors, ColumnsOnOneLongLine) {
    std::string line = kHead;
    for (int i = 0; i < 2000; ++i)
        line += "<rect width=\"1\" height=\"1\"/>";
    for (int i = 0; i < 255; ++i)
        line += "<g>";
    const std::size_t column = line.size() + 1; // the group one level too deep
    line += "<g></g></svg>";
    ImportResult result = importSvg(line, "one-line.svg");
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->line, 1);
    EXPECT_EQ(result.error->column, int(column)) << result.error->text();
}

} // namespace
} // namespace gw::svg
