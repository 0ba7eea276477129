/*
 * Carries out a user's commands on documents, views, preferences and settings, then tells the
 * modules and asks for redraws. Where a function both changes something and notifies, the change
 * comes first, because Host::notify runs the modules' handlers before it returns and they should
 * find the new state. Redraws go through Host::invalidate, which only queues an area. Ruler units
 * belong to the current document when there is one and otherwise to the preference store; one
 * table ties their names, units and stored numbers together.
 */
#include "host/runtime/host_actions.h"

#include "host/runtime/document_suites/document_index.h"
#include "host/runtime/host.h"
#include "host/runtime/number_text.h"
#include "host/runtime/preference_store.h"

#include <array>

namespace gw::actions {

namespace {

void redrawWholeView(Host& host, doc::DocumentView& view) {
    host.invalidate(&view, {0, 0, view.width(), view.height()});
}

// The last column is the number stored as a preference, not the row's index: it skips 5, so pixels
// are row 5 but store 6. Search the table by name or units rather than indexing it with a stored
// number.
constexpr std::array<UnitChoice, 6> kUnits{{
    {"inches", "Inches", doc::RulerUnits::Inches, 0},
    {"millimeters", "Millimeters", doc::RulerUnits::Millimeters, 1},
    {"points", "Points", doc::RulerUnits::Points, 2},
    {"picas", "Picas", doc::RulerUnits::Picas, 3},
    {"centimeters", "Centimeters", doc::RulerUnits::Centimeters, 4},
    {"pixels", "Pixels", doc::RulerUnits::Pixels, 6},
}};

const UnitChoice* unitChoiceFor(doc::RulerUnits units) {
    for (const UnitChoice& choice : kUnits)
        if (choice.units == units) return &choice;
    return nullptr;
}

} // namespace

doc::Document& openDocument(Host& host, std::unique_ptr<doc::Document> document) {
    doc::Document* added = host.workspace().add(std::move(document));
    docsuites::prepareForTracking(*added);
    doc::DocumentView& view = *added->views().front();
    // Fitted before the notification, so handlers that look at the view find it already showing
    // the page.
    view.fitRect(added->documentRect());
    host.notify(kDocumentOpenedNotifier);
    redrawWholeView(host, view);
    return *added;
}

void closeDocument(Host& host, doc::Document& document) {
    // The document leaves the workspace before modules hear of it, and the reference is not used
    // again after this call.
    host.workspace().close(&document);
    host.notify(kDocumentClosedNotifier);
}

void documentChanged(Host& host, doc::Document& document) {
    host.notify(kDocumentChangedNotifier);
    redrawWholeView(host, *document.views().front());
}

namespace {

// Undo and redo bring back units too; whoever shows lengths must hear of it as of a change.
bool stepThroughHistory(Host& host, doc::Document& document, bool (doc::Document::*step)()) {
    // Read before the step runs, since the step itself may replace the units.
    const doc::RulerUnits before = document.rulerUnits();
    if (!(document.*step)()) return false;
    if (document.rulerUnits() != before) host.notify(kRulerUnitChangedNotifier);
    documentChanged(host, document);
    return true;
}

} // namespace

bool undo(Host& host, doc::Document& document) {
    return stepThroughHistory(host, document, &doc::Document::undo);
}

bool redo(Host& host, doc::Document& document) {
    return stepThroughHistory(host, document, &doc::Document::redo);
}

void viewChanged(Host& host, doc::DocumentView& view) {
    host.notify(kDocumentViewChangedNotifier);
    redrawWholeView(host, view);
}

std::span<const UnitChoice> unitChoices() {
    return kUnits;
}

const UnitChoice* unitChoiceNamed(std::string_view name) {
    for (const UnitChoice& choice : kUnits)
        if (choice.name == name) return &choice;
    return nullptr;
}

void setRulerUnits(Host& host, doc::RulerUnits units) {
    if (doc::Document* document = host.workspace().current()) {
        // Opens a history step first, so the change of units can be undone by itself. The
        // preference for new documents stays as it was.
        document->beginStep();
        document->setRulerUnits(units);
        host.notify(kRulerUnitChangedNotifier);
        return;
    }
    // Units without a row in the table have no number to store, so neither the preference nor the
    // modules are touched.
    const UnitChoice* choice = unitChoiceFor(units);
    if (!choice) return;
    host.preferences().put("", "rulerType", choice->rulerType);
    host.notify(kPreferenceChangedNotifier);
}

doc::RulerUnits currentRulerUnits(Host& host) {
    if (doc::Document* document = host.workspace().current()) return document->rulerUnits();
    const PreferenceValue* type = host.preferences().find("", "rulerType");
    // The kind is checked first because std::get throws on a value of another kind. A missing
    // value, one of another kind and a number that maps to no units all end as points.
    if (type && typeOf(*type) == PreferenceType::Int)
        return rulerUnitsFromType(std::get<int32_t>(*type)).value_or(doc::RulerUnits::Points);
    return doc::RulerUnits::Points;
}

void setSmartGuides(Host& host, bool on) {
    host.settings().smartGuides = on;
    host.notify(kPreferenceChangedNotifier);
}

void setDecimalSeparator(Host& host, char separator) {
    host.settings().decimalSeparator = separator;
    host.notify(kPreferenceChangedNotifier);
}

void setRulersShown(Host& host, bool on) {
    host.settings().rulersShown = on;
    host.notify(kShowHideRulersNotifier);
}

// Grid state is kept per view, so each view is set and redrawn; no notification is sent.
void setGridShown(Host& host, doc::Document& document, bool on) {
    for (auto& view : document.views()) {
        view->grid.shown = on;
        redrawWholeView(host, *view);
    }
}

void setGridSnap(Host& host, doc::Document& document, bool on) {
    for (auto& view : document.views()) {
        view->grid.snap = on;
        redrawWholeView(host, *view);
    }
}

void switchCoordinateSystem(Host& host) {
    host.notify(kCoordinateSystemChangedNotifier);
}

bool yAxisDown(Host& host) {
    const PreferenceValue* quad = host.preferences().find("", "isRulerIn4thQuad");
    // Only a stored Bool false gives false. No value gives true, and so does a value of another
    // kind, which the short circuit keeps away from std::get.
    return !(quad && typeOf(*quad) == PreferenceType::Bool) || std::get<bool>(*quad);
}

doc::PageOrigin pageOrigin(Host& host) {
    return yAxisDown(host) ? doc::PageOrigin::TopLeft : doc::PageOrigin::BottomLeft;
}

} // namespace gw::actions
