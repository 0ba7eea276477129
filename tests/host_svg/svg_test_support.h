/*
 * Turns SVG text into a document through the importer, looks art up in it and checks that two
 * documents hold the same content. A test wraps its markup in a full root element, loads it and
 * passes the resulting document to the lookup or the comparison. Comparing goes from the
 * document's settings to its layers and then recursively through the art, with a path that says
 * where a difference lies. Loading and lookup record a failure but still return null, so callers
 * must check the pointer before using it.
 */
#pragma once
// Shared by the SVG tests: read a drawing from text, find art, compare whole documents.

#include "host/document/document.h"
#include "host/svg/svg_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace gw::svg::testing {

// A drawing of 100 x 100 pt whose user units are points, around `body`.
inline std::string drawing(const std::string& body, const std::string& rootExtra = "") {
    // The editor prefixes are declared here because a body that uses an undeclared prefix is not
    // namespace-well-formed. `rootExtra` lands inside the opening tag, so it must be written as
    // attributes.
    return R"~(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink")~"
           R"~( xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape")~"
           R"~( xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd")~"
           R"~( width="100pt" height="100pt" viewBox="0 0 100 100" )~" +
           rootExtra + ">" + body + "</svg>";
}

// The real drawings of tests/host_svg/corpus, by name.
inline std::vector<std::filesystem::path> corpusFiles() {
    // Only the directory itself is read, not its subdirectories, and a missing directory throws
    // from the iterator.
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GW_SOURCE_DIR) /
                                                           "tests/host_svg/corpus"))
        if (entry.path().extension() == ".svg") files.push_back(entry.path());
    // Directory iteration has no specified order, so sorting keeps runs comparable between
    // machines.
    std::sort(files.begin(), files.end());
    return files;
}

// Warnings of the import are dropped here; a test that needs them has to call `importSvg` itself.
inline std::unique_ptr<doc::Document> load(const std::string& text) {
    ImportResult result = importSvg(text, "test.svg");
    // A fatal assertion cannot be used in a function that returns a value, so this one only
    // records the failure and a null document goes back to the caller. The error is optional,
    // hence the check before its text is read.
    EXPECT_TRUE(result.document) << (result.error ? result.error->text() : "");
    return std::move(result.document);
}

// The result points into `d`, so the document must outlive it. It is null when the id is not
// found.
inline doc::Art* byId(const doc::Document& d, const std::string& id) {
    doc::Art* art = d.findById(id);
    EXPECT_NE(art, nullptr) << "no art with id " << id;
    return art;
}

// Equal as documents: selection states aside, every layer, node and setting.
inline void expectSameArt(const doc::Art& a, const doc::Art& b, const std::string& where) {
    // A fatal failure leaves only this call: the caller goes on with the next sibling or layer.
    // `where` grows on the way down, so "layer Art/0/2" is the third child of the first child in
    // layer "Art".
    ASSERT_EQ(a.type(), b.type()) << where;
    // Both contents are local values, so the selection can be stripped from them without changing
    // the documents compared.
    doc::ArtContent ca = a.content(), cb = b.content();
    ca.attributes &= ~doc::attr::Selected;
    cb.attributes &= ~doc::attr::Selected;
    ca.path.selection.clear();
    cb.path.selection.clear();
    // Name, text and plugin source are dereferenced to compare what they hold, since two documents
    // may keep equal values in different places.
    EXPECT_EQ(*ca.name, *cb.name) << where;
    EXPECT_EQ(ca.svgId, cb.svgId) << where;
    EXPECT_EQ(ca.attributes, cb.attributes) << where;
    EXPECT_TRUE(ca.style == cb.style) << where << ": style differs";
    EXPECT_TRUE(a.appearance() == b.appearance()) << where << ": gradients or opacity differ";
    // Fatal, because the loop indexes both lists by the length of the first.
    ASSERT_EQ(ca.path.anchors.size(), cb.path.anchors.size()) << where;
    for (std::size_t i = 0; i < ca.path.anchors.size(); ++i) {
        const doc::Anchor &x = ca.path.anchors[i], &y = cb.path.anchors[i];
        EXPECT_TRUE(x == y) << where << " anchor " << i << ": (" << x.point.x << "," << x.point.y
                            << ") in (" << x.in.x << "," << x.in.y << ") out (" << x.out.x << ","
                            << x.out.y << ") corner " << x.corner << " vs (" << y.point.x << ","
                            << y.point.y << ") in (" << y.in.x << "," << y.in.y << ") out ("
                            << y.out.x << "," << y.out.y << ") corner " << y.corner;
    }
    EXPECT_EQ(ca.path.closed, cb.path.closed) << where;
    EXPECT_EQ(ca.text->kind, cb.text->kind) << where;
    EXPECT_EQ(ca.text->contents, cb.text->contents) << where;
    EXPECT_EQ(ca.text->charStyle, cb.text->charStyle) << where;
    EXPECT_EQ(ca.text->fontSize, cb.text->fontSize) << where;
    EXPECT_TRUE(ca.text->matrix == cb.text->matrix)
        << where << ": text matrix " << ca.text->matrix.a << " " << ca.text->matrix.b << " "
        << ca.text->matrix.c << " " << ca.text->matrix.d << " " << ca.text->matrix.tx << " "
        << ca.text->matrix.ty << " vs " << cb.text->matrix.a << " " << cb.text->matrix.b << " "
        << cb.text->matrix.c << " " << cb.text->matrix.d << " " << cb.text->matrix.tx << " "
        << cb.text->matrix.ty;
    EXPECT_EQ(ca.text->orientation, cb.text->orientation) << where;
    EXPECT_EQ(ca.text->font.families, cb.text->font.families) << where;
    EXPECT_EQ(ca.text->font.weight, cb.text->font.weight) << where;
    EXPECT_EQ(ca.text->font.style, cb.text->font.style) << where;
    EXPECT_EQ(ca.text->font.stretch, cb.text->font.stretch) << where;
    EXPECT_EQ(ca.text->pathOffset, cb.text->pathOffset) << where;
    EXPECT_EQ(*ca.pluginSource, *cb.pluginSource) << where;
    // Children are paired by position, so the same art in another stacking order counts as
    // different.
    ASSERT_EQ(a.children().size(), b.children().size()) << where;
    for (std::size_t i = 0; i < a.children().size(); ++i)
        expectSameArt(*a.children()[i], *b.children()[i], where + "/" + std::to_string(i));
    // Once both sides are known to have a result group or both to lack one, testing `a` alone is
    // enough before dereferencing both. The frame path below follows the same pattern.
    ASSERT_EQ(a.resultGroup() != nullptr, b.resultGroup() != nullptr) << where;
    if (a.resultGroup()) expectSameArt(*a.resultGroup(), *b.resultGroup(), where + "/result");
    ASSERT_EQ(a.framePath() != nullptr, b.framePath() != nullptr) << where;
    if (a.framePath()) expectSameArt(*a.framePath(), *b.framePath(), where + "/frame");
}

inline void expectSameDocument(const doc::Document& a, const doc::Document& b) {
    EXPECT_TRUE(a.resources() == b.resources()) << "document settings differ";
    // Layers are paired by index, so a differing count has to stop the comparison before the loop.
    ASSERT_EQ(a.layers().size(), b.layers().size());
    for (std::size_t i = 0; i < a.layers().size(); ++i) {
        const doc::Layer &la = *a.layers()[i], &lb = *b.layers()[i];
        EXPECT_EQ(la.title(), lb.title());
        expectSameArt(*la.group(), *lb.group(), "layer " + la.title());
    }
}

} // namespace gw::svg::testing
