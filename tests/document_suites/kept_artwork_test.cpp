// The kept artwork image against a fresh paint of the whole view: after scrolls, zooms and
// edits it must hold the same pixels, and an edit must repaint only around the art it touched.

#include "host/rendering/artwork_painter.h"
#include "host/rendering/kept_artwork.h"
#include "host/svg/svg_import.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

namespace gw::test {
namespace {

void ensureApplication() {
    static QGuiApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "kept_artwork_test";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

doc::Anchor smooth(float x, float y, float hx, float hy) {
    return {{x, y}, {x - hx, y - hy}, {x + hx, y + hy}, false};
}

doc::Art* curve(doc::Document& document, doc::Art* into, std::mt19937& rng) {
    std::uniform_real_distribution<float> where(0, 400), step(-30, 30), handle(-10, 10);
    doc::Art* path = document.createArt(doc::ArtType::Path, doc::Placement::InsideOnTop, into);
    std::vector<doc::Anchor> anchors;
    float x = where(rng), y = where(rng) * 0.75f;
    for (int i = 0; i < 5; ++i, x += step(rng), y += step(rng))
        anchors.push_back(smooth(x, y, handle(rng), handle(rng)));
    const bool closed = rng() % 4 == 0;
    document.setPath(path, anchors, closed);
    doc::PathStyle style;
    style.fill = closed;
    style.fillColor = doc::Color::fromRgb(0.2f, 0.5f, float(rng() % 100) / 100);
    style.stroke = true;
    style.strokeColor = doc::Color::fromRgb(float(rng() % 100) / 100, 0.1f, 0.3f);
    style.strokeWidth = static_cast<float>(rng() % 4) * 1.5f; // 0 is the thinnest line
    style.join = rng() % 2 ? doc::LineJoin::Miter : doc::LineJoin::Round;
    document.setStyle(path, style);
    return path;
}

// A 400 × 300 page of curves, some filled, strokes of several widths; a group clipped by a
// circle, a compound path, hidden art, point text and text on a path.
struct Drawing {
    std::unique_ptr<doc::Document> document = doc::Document::createBlank(400, 300);
    std::vector<doc::Art*> paths;
    doc::Art* group = nullptr;
    doc::Art* onPath = nullptr;    // text on a path
    doc::Art* clip = nullptr;      // the group's clipping path
    doc::Art* captioned = nullptr; // a group holding a path and point text

    Drawing() {
        std::mt19937 rng(16);
        doc::Art* layer = document->layers().front()->group();
        for (int i = 0; i < 150; ++i)
            paths.push_back(curve(*document, layer, rng));
        group = document->createArt(doc::ArtType::Group, doc::Placement::InsideOnTop, layer);
        for (int i = 0; i < 20; ++i)
            curve(*document, group, rng);
        clip = document->createArt(doc::ArtType::Path, doc::Placement::InsideOnTop, group);
        document->setPath(clip,
                          {smooth(150, 100, 0, 55), smooth(250, 200, 55, 0),
                           smooth(350, 100, 0, -55), smooth(250, 0, -55, 0)},
                          true);
        doc::PathStyle clipping;
        clipping.clip = true;
        document->setStyle(clip, clipping);
        doc::Art* compound =
            document->createArt(doc::ArtType::CompoundPath, doc::Placement::InsideOnTop, layer);
        for (int i = 0; i < 2; ++i)
            curve(*document, compound, rng);
        doc::PathStyle even;
        even.fill = true;
        even.evenOdd = true;
        even.fillColor = doc::Color::fromRgb(0.9f, 0.6f, 0);
        document->setStyle(compound, even);
        document->setAttributes(paths[3], doc::attr::Hidden, doc::attr::Hidden);
        doc::Art* text = document->createTextFrame(doc::TextKind::Point,
                                                   doc::Placement::InsideOnTop, layer, {60, 60});
        document->setTextContents(text, "Kept");
        captioned = document->createArt(doc::ArtType::Group, doc::Placement::InsideOnTop, layer);
        curve(*document, captioned, rng);
        doc::Art* caption = document->createTextFrame(
            doc::TextKind::Point, doc::Placement::InsideOnTop, captioned, {250, 40});
        document->setTextContents(caption, "Caption of the group");
        onPath =
            document->createTextFrame(doc::TextKind::OnPath, doc::Placement::InsideOnTop, layer);
        document->setPath(onPath->framePath(), {smooth(200, 150, 30, 0), smooth(300, 160, 30, 0)},
                          false);
        document->setTextContents(onPath, "along the path");
        ensureApplication();
    }

    doc::DocumentView& view() { return *document->views().front(); }
};

// Every pixel painted afresh, the whole view at once, with nothing kept or culled by index.
QImage freshPaint(const doc::Document& document, const doc::DocumentView& view) {
    QImage image(view.width(), view.height(), QImage::Format_RGB32);
    QPainter painter(&image);
    rendering::ArtworkPainter(document, view).paint(painter);
    return image;
}

struct Difference {
    int pixels = 0; // that differ at all
    int worst = 0;  // the largest difference of one channel
    QPoint first{-1, -1};
};

Difference compare(const QImage& kept, const QImage& fresh) {
    Difference d;
    if (kept.size() != fresh.size()) return {1, 255, {}};
    for (int y = 0; y < kept.height(); ++y)
        for (int x = 0; x < kept.width(); ++x) {
            const QRgb a = kept.pixel(x, y), b = fresh.pixel(x, y);
            if (a == b) continue;
            if (d.pixels++ == 0) d.first = {x, y};
            d.worst = std::max({d.worst, std::abs(qRed(a) - qRed(b)),
                                std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    return d;
}

std::string describe(const Difference& d) {
    return std::to_string(d.pixels) + " pixels differ, by up to " + std::to_string(d.worst) +
           ", the first at " + std::to_string(d.first.x()) + ", " + std::to_string(d.first.y());
}

TEST(KeptArtworkTest, ScrolledAndZoomedImageEqualsAFreshPaint) {
    Drawing drawing;
    doc::DocumentView& view = drawing.view();
    view.setSize(160, 120);
    view.setZoom(1);
    view.setOrigin({120, 230}); // over the clipped group's edge
    rendering::KeptArtwork kept;
    kept.update(*drawing.document, view);
    struct Step {
        const char* what;
        double zoom;
        float x, y; // the view's new origin
        bool moved; // kept pixels moved rather than all painted again
    };
    // Origins on whole pixels at every zoom, so that a fresh paint and the kept one are placed
    // exactly alike.
    const Step steps[] = {
        {"sideways", 1, 160, 230, true},   {"down", 1, 160, 205, true},
        {"diagonally", 1, 147, 212, true}, {"out of the page", 1, -20, 320, true},
        {"zoom in", 2, 180, 200, false},   {"scroll zoomed in", 2, 192.5f, 196, true},
        {"zoom out", 0.5, 0, 300, false},  {"farther than the view", 0.5, 400, 300, false},
        {"back", 1, 120, 230, false},
    };
    for (const Step& step : steps) {
        view.setZoom(step.zoom);
        view.setOrigin({step.x, step.y});
        const Difference d =
            compare(kept.update(*drawing.document, view), freshPaint(*drawing.document, view));
        if (!step.moved) {
            EXPECT_EQ(d.pixels, 0) << step.what << ": " << describe(d);
            continue;
        }
        // Qt's antialiasing of a stroke is not quite the same a whole number of pixels over (a
        // thin line's steps start where it enters the image): a level or three on a few pixels.
        // A missing strip, a stale area or a culled path differs by far more, on far more.
        EXPECT_LE(d.worst, 3) << step.what << ": " << describe(d);
        EXPECT_LT(d.pixels, 160 * 120 / 200) << step.what << ": " << describe(d);
    }
}

TEST(KeptArtworkTest, AnEditRepaintsWhereTheArtWasAndIs) {
    struct Edit {
        const char* what;
        std::function<doc::Art*(Drawing&)> make; // the art whose area must be repainted
        bool local = true;                       // only around it; text is painted all again
    };
    const doc::Matrix shift{1, 0, 0, 1, 25, -10};
    const Edit edits[] = {
        {"moved",
         [&](Drawing& d) { return d.document->transform(d.paths[40], shift), d.paths[40]; }},
        {"removed", [](Drawing& d) { return d.document->removeArt(d.paths[41]), d.paths[41]; }},
        {"wider stroke",
         [](Drawing& d) {
             doc::PathStyle style = d.paths[42]->style();
             style.stroke = true;
             style.strokeWidth = 9;
             style.miterLimit = 4;
             d.document->setStyle(d.paths[42], style);
             return d.paths[42];
         }},
        {"shown",
         [](Drawing& d) {
             d.document->setAttributes(d.paths[3], doc::attr::Hidden, 0);
             return d.paths[3];
         }},
        {"selected",
         [](Drawing& d) {
             d.document->setAttributes(d.paths[44], doc::attr::Selected, doc::attr::Selected);
             return d.paths[44];
         }},
        {"undone move",
         [&](Drawing& d) {
             d.document->beginStep();
             d.document->transform(d.paths[45], shift);
             d.document->undo();
             return d.paths[45];
         }},
        {"clipping no more",
         [](Drawing& d) {
             doc::PathStyle style = d.clip->style();
             style.clip = false;
             d.document->setStyle(d.clip, style);
             return d.clip;
         },
         false},
        {"group with text hidden",
         [](Drawing& d) {
             d.document->setAttributes(d.captioned, doc::attr::Hidden, doc::attr::Hidden);
             return d.captioned;
         },
         false},
        {"text's path moved",
         [&](Drawing& d) {
             d.document->transform(d.onPath->framePath(), shift);
             return d.onPath->framePath();
         },
         false},
    };
    for (const Edit& edit : edits) {
        Drawing drawing;
        doc::DocumentView& view = drawing.view();
        view.setSize(400, 300);
        view.setZoom(1);
        view.setOrigin({0, 300});
        rendering::KeptArtwork kept;
        const int listener = drawing.document->addListener(
            [&](const doc::ArtChange& change) { kept.apply(change); });
        kept.update(*drawing.document, view);
        const QRegion before = kept.pendingArea(*drawing.document);
        EXPECT_TRUE(before.isEmpty()) << edit.what;

        const std::optional<doc::ArtRect> was = drawing.document->bounds(edit.make(drawing));
        // Only around the art: a small share of the view.
        const QRegion pending = kept.pendingArea(*drawing.document);
        const QRect around = pending.boundingRect();
        EXPECT_FALSE(pending.isEmpty()) << edit.what;
        if (edit.local) {
            EXPECT_LT(around.width() * around.height(), 400 * 300 / 4) << edit.what;
        }
        if (was) {
            const QPoint centre(int((was->left + was->right) / 2),
                                int(300 - (was->top + was->bottom) / 2));
            EXPECT_TRUE(pending.contains(centre)) << edit.what;
        }
        const Difference d =
            compare(kept.update(*drawing.document, view), freshPaint(*drawing.document, view));
        EXPECT_EQ(d.pixels, 0) << edit.what << ": " << describe(d);
        drawing.document->removeListener(listener);
    }
}

// Real drawings: gradients, opacity, clipping, masks, markers, pictures and text, scrolled in
// steps across a page larger than the view and zoomed.
TEST(KeptArtworkTest, RealDrawingsScrolledAndZoomedEqualAFreshPaint) {
    ensureApplication();
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"/tests/host_svg/corpus", "/examples/drawings"})
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(GW_SOURCE_DIR) + folder))
            if (entry.path().extension() == ".svg") files.push_back(entry.path());
    ASSERT_FALSE(files.empty());
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        svg::ImportResult result = svg::importSvgFile(file.string());
        ASSERT_TRUE(result.document);
        doc::Document& document = *result.document;
        const doc::ArtRect page = document.documentRect();
        doc::DocumentView& view = *document.views().front();
        view.setSize(160, 120);
        // The page about two and a half views wide, in whole pixels a point or half a point.
        const double zoom = std::max(0.5, std::round(400.0 / page.width() * 2) / 2);
        view.setZoom(zoom);
        view.setOrigin({std::floor(page.left), std::ceil(page.top)});
        rendering::KeptArtwork kept;
        kept.update(document, view);
        const float step = static_cast<float>(48 / zoom);
        for (int i = 0; i < 8; ++i) {
            const bool zoomStep = i == 5;
            if (zoomStep) {
                view.setZoom(zoom * 2);
            } else {
                const doc::ArtPoint o = view.origin();
                view.setOrigin({o.x + (i % 2 ? step : 0), o.y - (i % 2 ? 0 : step)});
            }
            const Difference d = compare(kept.update(document, view), freshPaint(document, view));
            if (zoomStep) {
                EXPECT_EQ(d.pixels, 0) << "step " << i << ": " << describe(d);
                continue;
            }
            // Gradients too are a level off on many pixels a whole number of pixels over;
            // anything missing or stale is off by far more.
            EXPECT_LE(d.worst, 4) << "step " << i << ": " << describe(d);
        }
    }
}

} // namespace
} // namespace gw::test
