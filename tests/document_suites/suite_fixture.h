#pragma once
// A running host without modules, its suites acquired as a module would, and documents read
// from small SVG drawings.

#include "host/runtime/document_suites/document_access.h"
#include "host/runtime/host.h"
#include "host/svg/svg_import.h"
#include "hostapi/hostapi.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace gw::test {

// A page of 200 × 200 points, one user unit a point; artwork y = 200 − SVG y.
inline std::string drawing(std::string_view body) {
    return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" )"
                       R"(xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd" )"
                       R"(width="200pt" height="200pt" viewBox="0 0 200 200">)") +
           std::string(body) + "</svg>";
}

class SuiteTest : public ::testing::Test {
  protected:
    SuiteTest() : host_(std::make_unique<Host>(HostOptions{})) {}

    template <class Suite> const Suite& acquire(const char* name, int32_t version) {
        const void* table = nullptr;
        EXPECT_EQ(host_->suites().acquire(name, version, &table), kNoErr) << name;
        return *static_cast<const Suite*>(table);
    }

    // Opens the drawing as the current document, its first view at one pixel a point.
    doc::Document& open(std::string_view svg) {
        svg::ImportResult result = svg::importSvg(svg, "fixture.svg");
        EXPECT_TRUE(result) << (result.error ? result.error->text() : "");
        doc::Document* document = host_->workspace().add(std::move(result.document));
        doc::DocumentView& view = *document->views().front();
        view.setSize(200, 200);
        view.setZoom(1);
        view.setOrigin({0, 200});
        return *document;
    }

    ArtHandle art(doc::Document& document, const char* id) {
        doc::Art* found = document.findById(id);
        EXPECT_NE(found, nullptr) << id;
        return docsuites::handleOf(found);
    }

    UnicodeStringHandle text(const char* latin1) {
        UnicodeStringHandle string = nullptr;
        EXPECT_EQ(strings().NewFromLatin1(latin1, &string), kNoErr);
        return string;
    }

    const AIUnicodeStringSuite& strings() {
        return acquire<AIUnicodeStringSuite>(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
    }

    Host& host() { return *host_; }

  private:
    std::unique_ptr<Host> host_;
};

} // namespace gw::test
