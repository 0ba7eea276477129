// Session commands on documents: opening, views, selection, host settings that concern
// documents, saving, undo and redo, dumps and snapshots. Each sends the notifications a host would.

#include "host/document/workspace.h"
#include "host/editing/selection.h"
#include "host/readout/measure_readout.h"
#include "host/rendering/artwork_painter.h"
#include "host/runtime/host.h"
#include "host/runtime/host_actions.h"
#include "host/session/arguments.h"
#include "host/session/command_table.h"
#include "host/session/document_dump.h"
#include "host/session/session.h"
#include "host/svg/svg_export.h"
#include "host/svg/svg_import.h"

#include <QImage>
#include <QJsonArray>
#include <QPainter>

#include <utility>

namespace gw::session {

namespace {

// The one view that the view and snapshot commands work on. The document must have at least one
// view, because front() of an empty list is undefined.
doc::DocumentView& firstView(doc::Document& document) {
    return *document.views().front();
}

void open(Session& session, const Arguments& args) {
    expectArguments(args, 1, 1, "open FILE.svg");
    session.host(); // a host must be running before anything is read
    // The result tests true on success and holds the document. On failure it holds an error whose
    // text becomes the ScriptError, and openDocument is never reached.
    svg::ImportResult result = svg::importSvgFile(args[0], actions::pageOrigin(session.host()));
    if (!result) throw ScriptError(result.error->text());
    // What was left out, or is kept but not shown, as a person would read it in the status line.
    for (const svg::ImportWarning& w : result.warnings)
        session.log({{"ev", "import-warning"},
                     {"feature", QString::fromStdString(w.feature)},
                     {"element", QString::fromStdString(w.element)},
                     {"file", QString::fromStdString(args[0])},
                     {"line", w.line},
                     {"column", w.column},
                     {"text", QString::fromStdString(w.text(args[0]))}});
    // The path has to be set before the next line, which moves the document out of the result and
    // leaves nothing here to write to.
    result.document->filePath = args[0];
    actions::openDocument(session.host(), std::move(result.document));
}

void newDocument(Session& session, const Arguments& args) {
    // The count is checked before anything else, which is what allows args[0] and args[1] to be
    // indexed below. The other handlers keep the same order.
    expectArguments(args, 2, 2, "new W H");
    const double width = realNumber(args[0], "the page width in points");
    const double height = realNumber(args[1], "the page height in points");
    // Written as the negation of "both above 0" so that a NaN is rejected too: every comparison
    // with NaN is false. "new 0 500" also ends here.
    if (!(width > 0 && height > 0)) throw ScriptError("a page needs a width and height above 0");
    Host& host = session.host();
    actions::openDocument(
        host, doc::Document::createBlank(float(width), float(height), actions::pageOrigin(host)));
}

// view W H [zoom Z] [origin X Y]: without zoom and origin the document fits the view; a zoom
// alone keeps the document centred; an origin alone keeps the zoom.
void view(Session& session, const Arguments& args) {
    constexpr const char* kUsage = "view W H [zoom Z] [origin X Y]";
    // Seven is the longest form: two words for the size, two for "zoom Z" and three for "origin X
    // Y".
    expectArguments(args, 2, 7, kUsage);
    doc::Document& document = currentDocument(session);
    const int32_t width = wholeNumber(args[0], "the view width in pixels");
    const int32_t height = wholeNumber(args[1], "the view height in pixels");
    if (width <= 0 || height <= 0) throw ScriptError("a view needs a width and height above 0");

    // Both options are collected before the view is touched, so a bad word later in the line
    // throws with the view still as it was.
    std::optional<double> zoom;
    std::optional<doc::ArtPoint> origin;
    // The loop has no step of its own; each branch advances by the words it used. For "view 800
    // 600 zoom 2 origin 0 100", i goes from 2 to 4 to 7 and the loop ends. The two options can
    // come in either order.
    for (std::size_t i = 2; i < args.size();) {
        // An option given twice, or with its value missing, fails this test and falls through to
        // the error. In "view 800 600 zoom" there are three words and i + 1 is 3, so nothing is
        // read past the end and the message names 'zoom'.
        if (args[i] == "zoom" && i + 1 < args.size() && !zoom) {
            zoom = realNumber(args[i + 1], "the zoom in pixels per point");
            if (!(*zoom > 0)) throw ScriptError("the zoom must be above 0");
            i += 2;
        } else if (args[i] == "origin" && i + 2 < args.size() && !origin) {
            origin = doc::ArtPoint{float(realNumber(args[i + 1], "the origin's x")),
                                   float(realNumber(args[i + 2], "the origin's y"))};
            i += 3;
        } else {
            throw ScriptError("expected " + std::string(kUsage) + ", found '" + args[i] + "'");
        }
    }

    doc::DocumentView& view = firstView(document);
    // The size goes in first: fitRect is handed only the rectangle to fit, not the pixels it has
    // to fit into.
    view.setSize(width, height);
    if (!zoom && !origin) view.fitRect(document.documentRect());
    if (zoom) view.setZoom(*zoom);
    // The origin is written after the zoom, so the given or centred value stands whatever setZoom
    // did to it.
    if (origin) {
        view.setOrigin(*origin);
    } else if (zoom) {
        // Half the view in points is its pixels divided by twice the zoom. With a page from x 0 to
        // 600, a view 800 wide and zoom 2, the left edge is 300 - 200 = 100, so x 100 to 500 shows
        // and 300 is in the middle. The vertical half is added instead, because the origin is the
        // top left corner and artwork y grows upwards.
        const doc::ArtRect page = document.documentRect();
        view.setOrigin({float((page.left + page.right) / 2 - width / (2 * *zoom)),
                        float((page.top + page.bottom) / 2 + height / (2 * *zoom))});
    }
    // One call after size, zoom and origin are all in place, so the intermediate states are not
    // announced.
    actions::viewChanged(session.host(), view);
}

// Turns a failed lookup into a ScriptError, so callers get a reference and need no null check. The
// art still belongs to the document.
doc::Art& artById(doc::Document& document, const std::string& id) {
    doc::Art* art = document.findById(id);
    if (!art) throw ScriptError("no art with id '" + id + "' in the document");
    return *art;
}

// Nothing is deselected first; a script that wants only these objects runs deselect before. The
// ids are resolved and selected one at a time, so those ahead of an unknown id are already
// selected when it throws.
void select(Session& session, const Arguments& args) {
    if (args.empty()) throw ScriptError("expected select ID...");
    doc::Document& document = currentDocument(session);
    for (const std::string& id : args)
        editing::selectWhole(document, artById(document, id));
}

void selectAnchors(Session& session, const Arguments& args) {
    constexpr const char* kUsage = "select-anchors ID INDEX...";
    if (args.size() < 2) throw ScriptError(std::string("expected ") + kUsage);
    doc::Document& document = currentDocument(session);
    doc::Art& path = artById(document, args[0]);
    if (path.type() != doc::ArtType::Path) throw ScriptError("'" + args[0] + "' is not a path");
    // Every index is checked before the first anchor is selected, so a wrong one leaves the
    // selection unchanged.
    std::vector<std::size_t> indices;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const int32_t index = wholeNumber(args[i], "an anchor index");
        // Indices count from 0: a path with 4 anchors takes 0 to 3, and 4 is refused. The sign is
        // tested before the cast, which would turn a negative number into a huge unsigned one.
        if (index < 0 || std::size_t(index) >= path.anchors().size())
            throw ScriptError("'" + args[0] + "' has no anchor " + args[i] + " (it has " +
                              std::to_string(path.anchors().size()) + ")");
        indices.push_back(std::size_t(index));
    }
    for (std::size_t index : indices)
        editing::selectAnchor(document, path, index, true);
}

void deselect(Session& session, const Arguments& args) {
    expectArguments(args, 0, 0, "deselect");
    currentDocument(session).deselectAll();
}

void smartGuides(Session& session, const Arguments& args) {
    expectArguments(args, 1, 1, "smart-guides on|off");
    actions::setSmartGuides(session.host(), onOff(args[0], "smart-guides on or off"));
}

void decimalSeparator(Session& session, const Arguments& args) {
    expectArguments(args, 1, 1, "decimal-separator .|,");
    if (args[0] != "." && args[0] != ",")
        throw ScriptError("expected decimal-separator . or ,, found '" + args[0] + "'");
    // The check above leaves only the one-character strings "." and ",", so the first character is
    // the whole argument.
    actions::setDecimalSeparator(session.host(), args[0][0]);
}

// The grid belongs to the views of the current document.
void grid(Session& session, const Arguments& args) {
    expectArguments(args, 2, 2, "grid show|snap on|off");
    if (args[0] != "show" && args[0] != "snap")
        throw ScriptError("expected grid show|snap on|off, found '" + args[0] + "'");
    // The switch is read before the document is looked up, so a wrong word is reported as such
    // whatever is open. The label is built from the first word, giving "grid snap on or off" in
    // the complaint.
    const bool on = onOff(args[1], "grid " + args[0] + " on or off");
    doc::Document& document = currentDocument(session);
    if (args[0] == "show")
        actions::setGridShown(session.host(), document, on);
    else
        actions::setGridSnap(session.host(), document, on);
}

void rulers(Session& session, const Arguments& args) {
    expectArguments(args, 1, 1, "rulers on|off");
    actions::setRulersShown(session.host(), onOff(args[0], "rulers on or off"));
}

// With a document open its ruler units change; with none, the host's units for new documents.
void units(Session& session, const Arguments& args) {
    constexpr const char* kUsage = "units inches|centimeters|points|picas|millimeters|pixels";
    expectArguments(args, 1, 1, kUsage);
    // A null result means the name is not among the known units, and the complaint then lists the
    // accepted ones.
    const actions::UnitChoice* unit = actions::unitChoiceNamed(args[0]);
    if (!unit) throw ScriptError("expected " + std::string(kUsage) + ", found '" + args[0] + "'");
    actions::setRulerUnits(session.host(), unit->units);
}

void save(Session& session, const Arguments& args) {
    expectArguments(args, 1, 1, "save FILE.svg");
    doc::Document& document = currentDocument(session);
    bool picturesEmbedded = false;
    // Here a true value means failure, the opposite of the import result in open. The flag is
    // passed by address and is read only once the export has succeeded.
    if (auto error = svg::exportSvgFile(document, args[0], &picturesEmbedded))
        throw ScriptError(error->text());
    // Changed only after a successful export: a failed save keeps the old path, and during the
    // export the document still carries the path it had before.
    document.filePath = args[0];
    if (picturesEmbedded)
        session.log({{"ev", "pictures-embedded"},
                     {"file", QString::fromStdString(args[0])},
                     {"text", "pictures outside the new folder were embedded in the file"}});
}

void close(Session& session, const Arguments& args) {
    expectArguments(args, 0, 0, "close");
    actions::closeDocument(session.host(), currentDocument(session));
}

void undo(Session& session, const Arguments& args) {
    expectArguments(args, 0, 0, "undo");
    doc::Document& document = currentDocument(session);
    // A false result means there was no step to take back. That counts as a script error rather
    // than a silent no-op, so a script that expected a change stops here. redo treats it the same
    // way.
    if (!actions::undo(session.host(), document)) throw ScriptError("there is nothing to undo");
}

void redo(Session& session, const Arguments& args) {
    expectArguments(args, 0, 0, "redo");
    doc::Document& document = currentDocument(session);
    if (!actions::redo(session.host(), document)) throw ScriptError("there is nothing to redo");
}

void dump(Session& session, const Arguments& args) {
    expectArguments(args, 0, 0, "dump document");
    QJsonObject record = dumpDocument(currentDocument(session));
    // dumpDocument returns only the document's content; the "ev" key that tells log records apart
    // is added here.
    record.insert("ev", "document");
    session.log(record);
}

// Written at full precision, unlike the points in the document dump, which are rounded.
QJsonArray pointJson(Geom::Point p) {
    return {p.x(), p.y()};
}

// The Measure panel's values for the selection: numbers in artwork points, and the lines as
// the panel shows them.
void dumpMeasure(Session& session, const Arguments& args) {
    expectArguments(args, 0, 0, "dump measure");
    doc::Document& document = currentDocument(session);
    const readout::RulerCoordinates coordinates(session.host(), &document, false);
    const readout::MeasureReadout readout =
        readout::measureReadout(session.host(), coordinates, editing::selectedObjects(document));
    // A reference into the readout, which therefore has to stay alive until the record is built.
    const geometry::ArtMeasure& m = readout.total;
    QJsonObject record{{"ev", "measure"}, {"count", readout.objectCount}, {"length", m.length}};
    // Area, centroid, bounds and gap are left out when the measurement has none, so whoever reads
    // the record must test for the key and not for null or 0.
    if (m.hasArea) record.insert("area", m.area);
    if (m.centroid) record.insert("centroid", pointJson(*m.centroid));
    if (m.bounds)
        record.insert("bounds", QJsonArray{m.bounds->left(), m.bounds->top(), m.bounds->right(),
                                           m.bounds->bottom()});
    if (readout.gap)
        record.insert("gap", QJsonObject{{"distance", readout.gap->distance},
                                         {"first", pointJson(readout.gap->onFirst)},
                                         {"second", pointJson(readout.gap->onSecond)}});
    // Keyed by label, so the panel's order of lines is not kept, and a repeated label would leave
    // only its last value.
    QJsonObject lines;
    for (const auto& [label, value] : readout.lines)
        lines.insert(label, value);
    record.insert("lines", lines);
    session.log(record);
}

// The first view as a person sees it: the artwork, then the annotations drawn over it.
void snapshot(Session& session, const Arguments& args) {
    expectArguments(args, 1, 1, "snapshot FILE.png");
    doc::Document& document = currentDocument(session);
    doc::DocumentView& view = firstView(document);
    QImage image(view.width(), view.height(), QImage::Format_RGB32);
    {
        // The inner block ends the painter before the image is saved, so all drawing is finished
        // by then. The artwork goes first because the annotations must lie on top of it.
        QPainter painter(&image);
        rendering::ArtworkPainter(document, view).paint(painter);
        rendering::paintAnnotations(painter, document, view);
    }
    // The format is fixed here, so a PNG is written whatever the file name ends in.
    if (!image.save(QString::fromStdString(args[0]), "PNG"))
        throw ScriptError("cannot write the snapshot " + args[0]);
}

} // namespace

// outsideModalDialogs wraps the handlers that open, close or save a document, step through its
// history or change its selection. The view, the settings, the dumps and the snapshot are
// registered as they are. A new name must not be in the table already, since add throws on a
// duplicate.
void registerDocumentCommands(CommandTable& table) {
    table.add("open", outsideModalDialogs(open));
    table.add("new", outsideModalDialogs(newDocument));
    table.add("view", view);
    table.add("select", outsideModalDialogs(select));
    table.add("select-anchors", outsideModalDialogs(selectAnchors));
    table.add("deselect", outsideModalDialogs(deselect));
    table.add("smart-guides", smartGuides);
    table.add("decimal-separator", decimalSeparator);
    table.add("grid", grid);
    table.add("rulers", rulers);
    table.add("units", units);
    table.add("save", outsideModalDialogs(save));
    table.add("close", outsideModalDialogs(close));
    table.add("undo", outsideModalDialogs(undo));
    table.add("redo", outsideModalDialogs(redo));
    // Two-word names are matched whole, so the handler gets neither "dump" nor "document" among
    // its arguments and can insist on none.
    table.add("dump document", dump);
    table.add("dump measure", dumpMeasure);
    table.add("snapshot", snapshot);
}

} // namespace gw::session
