// Painting the annotations, as a window does at its next paint: after every command for what
// the command invalidated, and for the whole view on `draw`. The artwork beneath is painted only
// for a snapshot: the draw records are the same over any background, and painting a large
// drawing after every command would make a session crawl.
#include "host/runtime/dialogs/drawer_port.h"
#include "host/session/arguments.h"
#include "host/session/session.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

#include <utility>

namespace gw::session {

namespace {

struct PlacedView {
    doc::Document* document = nullptr;
    int index = -1; // among its document's views
};

// Where a view is now; no document when it is gone.
PlacedView place(Host& host, const doc::DocumentView* view) {
    for (const auto& document : host.workspace().documents())
        for (std::size_t i = 0; i < document->views().size(); ++i)
            if (document->views()[i].get() == view) return {document.get(), static_cast<int>(i)};
    return {};
}

// Onto a frame kept from one command to the next, as large as the view.
void paint(Host& host, doc::DocumentView& view, const std::vector<ViewRect>& areas) {
    const PlacedView placed = place(host, &view);
    if (!placed.document || view.width() <= 0 || view.height() <= 0) return;
    // What was drawn before stays: nothing reads these pixels, and clearing them is most of the
    // cost of a small draw.
    static QImage frame;
    if (frame.width() != view.width() || frame.height() != view.height()) {
        frame = QImage(view.width(), view.height(), QImage::Format_RGB32);
        frame.fill(Qt::white);
    }
    QPainter painter(&frame);
    DrawerPort port{&painter, placed.index};
    host.drawAnnotations(&view, toPortRef(port), areas);
}

void paintInvalidated(Session& session) {
    if (!session.started() || session.hasQuit()) return;
    Host& host = session.host();
    std::vector<std::pair<doc::DocumentView*, std::vector<ViewRect>>> perView;
    for (const Invalidation& invalidation : host.takeInvalidations()) {
        auto it = std::find_if(perView.begin(), perView.end(),
                               [&](const auto& entry) { return entry.first == invalidation.view; });
        if (it == perView.end()) it = perView.insert(perView.end(), {invalidation.view, {}});
        it->second.push_back(invalidation.rect);
    }
    for (const auto& [view, areas] : perView)
        paint(host, *view, areas);
}

void draw(Session& session, const Arguments& args) {
    expectArguments(args, 0, 0, "draw");
    Host& host = session.host();
    doc::Document* document = host.workspace().current();
    if (!document || document->views().empty()) throw ScriptError("draw: no document is open");
    host.takeInvalidations(); // the whole view covers them
    paint(host, *document->views().front(), {});
}

} // namespace

void registerPaintingCommands(CommandTable& table) {
    table.add("draw", draw);
    table.afterEachCommand(paintInvalidated);
}

} // namespace gw::session
