// Curve normals whose centre lies beyond the range of floats (a nearly straight spot), run
// in-process against the host: the halving that shortens long normals must not run forever,
// and no path with unusable coordinates may reach the document.
#include "display/normals.h"
#include "tests/support/module_on_host.h"

#include "host/runtime/dialogs/drawer_port.h"
#include "host/runtime/log.h"
#include "shell/suites.h"

#include <QImage>
#include <QJsonArray>
#include <QPainter>

#include <cmath>
#include <limits>

namespace {

using namespace gw::test;

class FarCentreTest : public ModuleOnHost {
  protected:
    FarCentreTest() {
        gw::ObservationLog::setSink([this](const QJsonObject& r) { records.push_back(r); });
        g->hoverInAnchor = {100, 100};
        g->hoverInCentre = {100, std::numeric_limits<float>::infinity()};
        g->hoverRadiusIn = std::numeric_limits<float>::infinity();
    }
    ~FarCentreTest() override { gw::ObservationLog::setSink({}); }

    int Count(const char* ev) const {
        int n = 0;
        for (const QJsonObject& r : records)
            if (r.value("ev").toString() == ev) ++n;
        return n;
    }
    std::vector<QJsonObject> records;
};

TEST_F(FarCentreTest, IsNotDrawn) {
    QImage image(400, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    gw::DrawerPort port{&painter, 0};
    const ViewRect bounds{0, 0, 400, 400};
    DrawerRef drawer = sADMDrawer->Create(gw::toPortRef(port), &bounds, kPaletteFont);
    ASSERT_NE(drawer, nullptr);
    DrawNormals(0.5f, kNormalAnchorIn, View(), drawer, 0);
    sADMDrawer->Destroy(drawer);
    ASSERT_EQ(Count("draw"), 1);
    for (const QJsonObject& r : records)
        if (r.value("ev").toString() == "draw") {
            EXPECT_TRUE(r.value("ops").toArray().isEmpty());
        }
}

TEST_F(FarCentreTest, IsNotConverted) {
    DrawNormals(0.5f, kNormalAnchorIn, nullptr, nullptr, 1);
    for (const QJsonObject& r : records)
        EXPECT_NE(r.value("type").toString(), "path") << "no path of unusable coordinates";
}

} // namespace
