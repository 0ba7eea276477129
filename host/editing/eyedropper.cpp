/*
 * Copies the look of the art under a click. The hit test yields one piece of art, which has to be
 * a path or compound path. Its style then goes to the paths and compound paths under the selected
 * objects, after a single beginStep, or becomes the document's current style when there are none.
 */
#include "host/editing/eyedropper.h"

#include "host/editing/selection.h"
#include "host/geometry/art_tree.h"
#include "host/geometry/hit_test.h"
#include "host/runtime/document_suites/document_access.h"
#include "host/runtime/document_suites/document_index.h"

namespace gw::editing {

namespace {

bool takesStyle(const doc::Art& art) {
    return art.type() == doc::ArtType::Path || art.type() == doc::ArtType::CompoundPath;
}

} // namespace

EyedropperResult pickStyle(doc::Document& document, const doc::DocumentView& view,
                           doc::ViewPoint at) {
    const doc::ArtPoint point = view.viewToArt(at);
    geometry::HitQuery query;
    query.point = {point.x, point.y};
    query.tolerance = geometry::toleranceInPoints(view, docsuites::selectionTolerancePixels());
    query.request = geometry::HitRequest::AllArt;
    const auto hit = geometry::hitTest(document, docsuites::segmentIndexFor(document), query);
    if (!hit || !takesStyle(*hit->art)) return EyedropperResult::Nothing;
    const doc::PathStyle style = hit->art->style();
    const doc::Art& source = *hit->art;

    // Paths directly inside a compound path are left out, as the compound itself takes the style.
    // A selection without paths leaves the list empty and is treated like no selection.
    std::vector<doc::Art*> targets;
    for (doc::Art* object : selectedObjects(document))
        geometry::forEachInSubtree(*object, [&](const doc::Art& node) {
            if (takesStyle(node) && node.parent()->type() != doc::ArtType::CompoundPath)
                targets.push_back(const_cast<doc::Art*>(&node));
        });
    if (targets.empty()) {
        document.setCurrentPathStyle(style);
        return EyedropperResult::CurrentStyleSet;
    }
    document.beginStep();
    // Measured once, before any restyling, so that every target maps its paint from the same
    // rectangle.
    const std::optional<doc::ArtRect> from = document.bounds(&source);
    for (doc::Art* target : targets) {
        document.setStyle(target, style);
        // Paint and opacity go along: a gradient spread over the target as over the source,
        // pattern tiles where they lie.
        const std::optional<doc::ArtRect> to = document.bounds(target);
        // Stands in where the document gives no bounds.
        const doc::ArtRect none;
        document.setAppearance(target, doc::withPaintOf(target->appearance(), source.appearance(),
                                                        from.value_or(none), to.value_or(none)));
    }
    return EyedropperResult::ArtRestyled;
}

} // namespace gw::editing
