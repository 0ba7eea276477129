#pragma once
// A drawing read into memory as plain elements, so references can point forwards, with all the
// file says (qualified names, namespace declarations, comments, processing instructions, the
// document type) so that saving can write back what the host does not model.

#include "host/svg/svg_error.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gw::svg {

struct XmlElement;

struct XmlNode {
    enum class Kind : std::uint8_t {
        Text,
        CData,
        Comment,
        ProcessingInstruction,
        EntityReference,
        Element
    };
    Kind kind = Kind::Text;
    // Text and CDATA: the characters; comment: its text; processing instruction: its target, a
    // space and its data (a target holds no space); entity reference: the entity's name.
    std::string text;
    std::unique_ptr<XmlElement> element;

    bool isText() const { return kind == Kind::Text || kind == Kind::CData; }
    // Processing instruction only: one string in every node rather than two.
    std::string_view instructionTarget() const;
    std::string_view instructionData() const;
};

struct XmlElement {
    // Prefix standing for a namespace we know: "" (SVG, or none at all), "xlink", "inkscape",
    // "sodipodi", "xml", "gw"; "?" for any other namespace. Always one of these literals.
    std::string_view prefix;
    std::string name;
    std::vector<XmlNode> children;
    int line = 0;
    int column = 0;

    // As written in the file: the qualified name, the namespaces declared here (prefix, uri;
    // "" for the default one) and every attribute by its qualified name, in the file's order.
    std::string qualifiedName;
    std::vector<std::pair<std::string, std::string>> namespaces;
    std::vector<std::pair<std::string, std::string>> writtenAttributes;
    // The host asks for an attribute by its key, "name" or "prefix:name" with a prefix above. A
    // written attribute's key is its written name, unless it is listed here with the index of
    // the written attribute: under another key, or under none (an empty key) when its namespace
    // is not one we know. Most files need no entry, so no key is stored twice.
    std::vector<std::pair<std::string, std::size_t>> otherKeys;

    bool is(std::string_view elementName) const { return prefix.empty() && name == elementName; }
    // The key of writtenAttributes[index]; empty when the host never asks for it.
    std::string_view key(std::size_t index) const;
    const std::string* attribute(std::string_view key) const;
    // For an element made in memory: the key is its written name too.
    void addAttribute(std::string key, std::string value);
};

// Deeper nesting is refused: every walk over the tree, and the art tree made from it, stays
// far from the end of the stack.
constexpr std::size_t kMaxXmlDepth = 256;

struct XmlDocument {
    std::string version;         // of the XML declaration; empty when there was none
    bool standalone = false;     // the declaration said standalone="yes"
    std::string doctype;         // the whole document type declaration, as written
    std::vector<XmlNode> prolog; // comments and processing instructions before the root
    std::unique_ptr<XmlElement> root;
    std::vector<XmlNode> epilog;
};

// Something in the file that was read past rather than refusing the file.
struct XmlWarning {
    int line = 0;
    int column = 0;
    std::string message;
};

// Entities declared inside the file are expanded, up to a total size; none is read from
// elsewhere. An entity that stays unknown is kept by name and reported in `warnings`. Elements
// nested deeper than kMaxXmlDepth are an error.
std::variant<XmlDocument, SvgError> readXml(std::string_view bytes, std::string_view fileName,
                                            std::vector<XmlWarning>* warnings = nullptr);

} // namespace gw::svg
