/*
 * Makes random drawings for the benchmarks, seeded with the path count so that a given count
 * repeats the same sequence. makeDocument builds a fresh drawing whose ownership passes to the
 * caller, while generatedDocument keeps one per count and hands out a shared reference, so a
 * change made through it is seen by later users. The path pointers refer into the owned document
 * and must not outlive it.
 */
#pragma once

// Documents of N paths with 10 anchors each, spread at the same density whatever N, and cursor
// positions over them: half on the art, half anywhere on the page. Built once per run.

#include "host/document/document.h"
#include "host/geometry/path_geometry.h"

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace gw::bench {

inline constexpr int kAnchorsPerPath = 10;

struct GeneratedDocument {
    std::unique_ptr<doc::Document> document;
    std::vector<doc::Art*> paths;
    std::vector<Geom::Point> cursors;
    float side = 0; // of the square page, points
};

inline GeneratedDocument makeDocument(int pathCount) {
    GeneratedDocument g;
    // The area grows with the count, 3600 square points for each path: 10000 paths give a side of
    // 6000.
    g.side = static_cast<float>(std::sqrt(static_cast<double>(pathCount)) * 60.0);
    g.document = doc::Document::createBlank(g.side, g.side);
    doc::Art* layer = g.document->layers().front()->group();
    std::mt19937 rng(static_cast<unsigned>(pathCount));
    std::uniform_real_distribution<float> place(0, g.side), step(-25, 25), handle(-8, 8);
    for (int p = 0; p < pathCount; ++p) {
        float x = place(rng), y = place(rng);
        std::vector<doc::Anchor> anchors;
        // Each anchor is a random step of up to 25 points per axis from the last, so a path may
        // run off the page.
        for (int i = 0; i < kAnchorsPerPath; ++i, x += step(rng), y += step(rng)) {
            float const hx = handle(rng), hy = handle(rng);
            anchors.push_back({{x, y}, {x - hx, y - hy}, {x + hx, y + hy}, false});
        }
        doc::Art* path =
            g.document->createArt(doc::ArtType::Path, doc::Placement::InsideOnTop, layer);
        g.document->setPath(path, std::move(anchors), p % 4 == 0);
        g.paths.push_back(path);
    }
    g.document->clearUndo();
    // Ten anchors have nine segments between neighbours, indices 0 to 8. The count must be at
    // least 1, or the path range is empty.
    std::uniform_int_distribution<int> anyPath(0, pathCount - 1),
        anySegment(0, kAnchorsPerPath - 2);
    std::uniform_real_distribution<double> t(0, 1), nudge(-1, 1);
    for (int i = 0; i < 1000; ++i) {
        if (i % 2 == 0) {
            doc::Art const& path = *g.paths[anyPath(rng)];
            Geom::Point const on =
                geometry::pointAt(geometry::segmentCubic(path, anySegment(rng)), t(rng));
            g.cursors.push_back(on + Geom::Point(nudge(rng), nudge(rng)));
        } else {
            g.cursors.push_back(Geom::Point(place(rng), place(rng)));
        }
    }
    return g;
}

inline GeneratedDocument& generatedDocument(int pathCount) {
    // Map entries stay put when others are added, so references returned earlier remain valid.
    static std::map<int, GeneratedDocument> documents;
    auto found = documents.find(pathCount);
    if (found == documents.end())
        found = documents.emplace(pathCount, makeDocument(pathCount)).first;
    return found->second;
}

} // namespace gw::bench
