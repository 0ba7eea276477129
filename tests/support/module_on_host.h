#pragma once
// The module's functions run against the real host in this process: a host without modules,
// one open document of 400 × 400 points whose view 0 shows it at zoom 1 (h = x, v = 400 - y),
// the module's suite pointers filled by the shell's own acquisition walk, and a plug-in
// globals block of our own. Each test ends with nothing left open in the host's ledger.

#include "tests/support/module_globals.h"

#include "host/document/document.h"
#include "host/runtime/core_suites/core_suites.h"
#include "host/runtime/document_suites/document_access.h"
#include "host/runtime/host.h"
#include "host/runtime/ledger.h"
#include "shell/suite_table.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gw::test {

namespace doc = ::gw::doc;

// The host's dialog and drawing parts want an application object.
inline void EnsureApplication() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "gw_module_core_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = QApplication::instance() ? nullptr : new QApplication(argc, argv);
    (void)app;
}

// An anchor whose handles sit at offsets from it; zero offsets retract them.
inline doc::Anchor Anchor(float x, float y, float inDx = 0, float inDy = 0, float outDx = 0,
                          float outDy = 0, bool corner = true) {
    return {{x, y}, {x + inDx, y + inDy}, {x + outDx, y + outDy}, corner};
}

inline ArtHandle HandleOf(const doc::Art* art) {
    return docsuites::handleOf(art);
}

class ModuleOnHost : public testing::Test {
  protected:
    ModuleOnHost() : host_((EnsureApplication(), HostOptions{})) {
        document = host_.workspace().add(doc::Document::createBlank(400, 400));
        view = document->views()[0].get();
        view->setSize(400, 400);
        view->setZoom(1);
        view->setOrigin({0, 400});
        g->selection_tolerance = host_.settings().selectionToleranceDefault;
        g->view_rect = {0, 0, view->width(), view->height()};
        acquired_ = AcquireSuites(core::basicSuite());
    }
    ~ModuleOnHost() override { ReleaseSuites(core::basicSuite()); }

    void SetUp() override {
        ASSERT_EQ(acquired_, kNoErr);
        ledger().takeOpen();
    }
    void TearDown() override { ExpectNothingLeftOpen(); }

    void ExpectNothingLeftOpen() {
        const std::map<std::string, int> open = ledger().takeOpen();
        for (const auto& [kind, count] : open)
            ADD_FAILURE() << count << " " << kind << " left open";
    }

    doc::Art* Layer(std::size_t i = 0) const { return document->layers()[i]->group(); }

    doc::Art* AddPath(doc::Art* container, std::vector<doc::Anchor> anchors, bool closed = false) {
        doc::Art* path =
            document->createArt(doc::ArtType::Path, doc::Placement::InsideOnTop, container);
        document->setPath(path, std::move(anchors), closed);
        return path;
    }
    doc::Art* AddGroup(doc::Art* container) {
        return document->createArt(doc::ArtType::Group, doc::Placement::InsideOnTop, container);
    }
    void Select(doc::Art* art) {
        document->setAttributes(art, doc::attr::Selected, doc::attr::Selected);
    }
    void SetAttribute(doc::Art* art, uint32_t attribute) {
        document->setAttributes(art, attribute, attribute);
    }

    DocumentViewHandle View() const { return docsuites::handleOf(view); }
    Host& host() { return host_; }

  private:
    Host host_;
    HostErr acquired_ = kNoErr;

  protected:
    ModuleGlobals g;
    doc::Document* document = nullptr;
    doc::DocumentView* view = nullptr;
};

} // namespace gw::test
