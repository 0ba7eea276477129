// The XML tree kept for saving: attributes are asked for by the namespace they are in, however
// the file spells its prefix.
#include "host/svg/xml_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace gw::svg {
namespace {

TEST(XmlTree, AttributesAreFoundByTheirNamespaceNotTheirWrittenPrefix) {
    struct Case {
        const char* declared; // on the root, besides the SVG namespace
        const char* written;  // an attribute of the root, value "v"
        const char* key;      // what the host asks for
        bool found;
    };
    const Case cases[] = {
        {R"(xmlns:xlink="http://www.w3.org/1999/xlink")", "xlink:href", "xlink:href", true},
        {R"(xmlns:xl="http://www.w3.org/1999/xlink")", "xl:href", "xlink:href", true},
        {R"(xmlns:xl="http://www.w3.org/1999/xlink")", "xl:href", "xl:href", false},
        {R"(xmlns:xlink="urn:other")", "xlink:href", "xlink:href", false},
        {R"(xmlns:xlink="urn:other")", "xlink:href", "href", false},
        {R"(xmlns:inkscape="urn:other")", "inkscape:label", "inkscape:label", false},
        {R"(xmlns:svg="http://www.w3.org/2000/svg")", "svg:width", "width", true},
        {R"(xmlns:svg="http://www.w3.org/2000/svg")", "svg:width", "svg:width", false},
        {"", "xml:space", "xml:space", true},
        {"", "width", "width", true},
        {"", "width", "", false},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" )") +
                                 c.declared + " " + c.written + R"(="v" id="root"/>)";
        SCOPED_TRACE(text + " asked for '" + c.key + "'");
        auto read = readXml(text, "test.svg");
        auto* tree = std::get_if<XmlDocument>(&read);
        ASSERT_TRUE(tree);
        const XmlElement& root = *tree->root;
        const std::string* value = root.attribute(c.key);
        EXPECT_EQ(value != nullptr, c.found);
        if (value) {
            EXPECT_EQ(*value, "v");
        }
        // The written name stays as written, and the attributes after it keep their keys.
        ASSERT_EQ(root.writtenAttributes.size(), 2u);
        EXPECT_EQ(root.writtenAttributes[0].first, c.written);
        ASSERT_NE(root.attribute("id"), nullptr);
        EXPECT_EQ(*root.attribute("id"), "root");
    }
}

} // namespace
} // namespace gw::svg
