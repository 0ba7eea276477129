/*
 * Joins the canvas, toolbox, panels and clock into one window and turns commands into calls on the
 * host and its current document. The canvas is asked for the document each time it is needed; the
 * window keeps no pointer of its own. Changes to the art, the selection or the units lead to
 * afterHostCommand, which lets the canvas paint first and then brings the info panel, actions,
 * status bar and title up to date. Unsaved work shows as a content state that differs from the one
 * stored at the last opening or saving, and maybeSave asks about it before a drawing is replaced
 * or closed.
 */
#include "host/ui/main_window.h"

#include "host/editing/selection.h"
#include "host/readout/ruler_coordinates.h"
#include "host/rendering/artwork_painter.h"
#include "host/runtime/host.h"
#include "host/runtime/host_actions.h"
#include "host/runtime/host_objects.h"
#include "host/runtime/loaded_module.h"
#include "host/runtime/preference_store.h"
#include "host/svg/svg_export.h"
#include "host/svg/svg_import.h"
#include "host/ui/builtin_tools.h"
#include "host/ui/document_canvas.h"
#include "host/ui/host_clock.h"
#include "host/ui/info_panel.h"
#include "host/ui/measure_panel.h"
#include "host/ui/readout_copy.h"
#include "host/ui/toolbox.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>

#include <algorithm>
#include <cmath>

namespace gw::ui {

namespace {

constexpr const char kSvgFilter[] = "SVG drawings (*.svg)";

// The module keeps its settings to itself while it runs; what it started with is in the store.
bool clickAndDrag(Host& host, const Tool& tool) {
    // The owner must not be null, which hintFor checks first. A missing setting, or one stored as
    // another type, counts as off, so std::get is reached only when the value really holds a bool.
    const PreferenceValue* value = host.preferences().find(tool.owner->name, "click_drag");
    return value && typeOf(*value) == PreferenceType::Bool && std::get<bool>(*value);
}

// The cases go from special to general: no tool, a tool with an owning module, one of the host's
// built-in tools, and last any other tool, for which the bare name has to do.
QString hintFor(Host& host, const Tool* tool) {
    if (!tool) return QObject::tr("Choose a tool in the toolbox");
    if (tool->owner)
        return QString::fromStdString(tool->title) +
               (clickAndDrag(host, *tool)
                    ? QObject::tr(": press at the start, drag and release at the end")
                    : QObject::tr(": click to start and click to finish")) +
               QObject::tr("; Shift keeps to 45\u00b0 steps, Alt grabs an end or deletes a "
                           "label. Double-click the tool for its options");
    if (const BuiltInTool* builtIn = builtInToolFor(*tool)) return QObject::tr(builtIn->hint);
    return QString::fromStdString(tool->name);
}

} // namespace

// The order of the steps matters. The docks exist before restoreSettings puts them back in place,
// the saved grid and coordinate choices are loaded before buildMenus runs, and the first tool is
// chosen after the menus are built, so that choosing it can update their actions.
MainWindow::MainWindow(Host& host, QWidget* parent)
    : QMainWindow(parent), host_(host), tools_(host),
      canvas_(new DocumentCanvas(host, tools_, this)), toolbox_(new Toolbox(this)),
      infoPanel_(new InfoPanel(this)), clock_(new HostClock(host, this)),
      zoomLabel_(new QLabel(this)), unitsLabel_(new QLabel(this)),
      coordinatesLabel_(new QLabel(this)) {
    setObjectName("mainWindow");
    setCentralWidget(canvas_);
    setDockOptions(QMainWindow::AnimatedDocks);

    auto* toolDock = new QDockWidget(tr("Tools"), this);
    // Qt matches docks to a saved window layout by object name. Renaming one makes restoreState
    // lose its saved place.
    toolDock->setObjectName("toolsDock");
    toolDock->setWidget(toolbox_);
    toolDock->setFeatures(QDockWidget::DockWidgetMovable);
    toolDock->setTitleBarWidget(new QWidget(toolDock)); // a strip of tools, no caption
    addDockWidget(Qt::LeftDockWidgetArea, toolDock);

    auto* infoDock = new QDockWidget(tr("Info"), this);
    infoDock->setObjectName("infoDock");
    infoDock->setWidget(infoPanel_);
    infoDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    addDockWidget(Qt::RightDockWidgetArea, infoDock);

    measurePanel_ = new MeasurePanel(this);
    auto* measureDock = new QDockWidget(tr("Measure"), this);
    measureDock->setObjectName("measureDock");
    measureDock->setWidget(measurePanel_);
    measureDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
                             QDockWidget::DockWidgetClosable);
    addDockWidget(Qt::RightDockWidgetArea, measureDock);
    // Qt also sends this signal when the dock goes behind another tab, so the gap is drawn on the
    // canvas just while the panel can be seen. The connection is kept for the destructor to cut.
    measureWatches_[0] =
        connect(measureDock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
            measureShown_ = visible;
            refreshMeasure();
            afterHostCommand();
        });
    // Copy follows what the person used last: the panel, or anything else in the window.
    measureWatches_[1] = connect(qApp, &QApplication::focusChanged, this,
                                 [this, measureDock](QWidget*, QWidget* now) {
                                     // Focus that goes nowhere, or into another window such as a
                                     // dialog, leaves the earlier answer standing. Otherwise a
                                     // passing dialog would change what Copy takes.
                                     if (!now || now->window() != this) return;
                                     measureUsedLast_ = measureDock->isAncestorOf(now);
                                     refreshActions();
                                 });

    coordinatesLabel_->setObjectName("coordinatesStatus");
    statusBar()->addPermanentWidget(coordinatesLabel_);
    statusBar()->addPermanentWidget(unitsLabel_);
    statusBar()->addPermanentWidget(zoomLabel_);
    // Long hints must not squeeze the zoom to a digit.
    zoomLabel_->setMinimumWidth(zoomLabel_->fontMetrics().horizontalAdvance("00000%"));
    zoomLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    unitsLabel_->setMinimumWidth(unitsLabel_->fontMetrics().horizontalAdvance("Centimeters"));

    // The toolbox gets plain pointers; the host's objects go on owning the tools.
    std::vector<Tool*> tools;
    for (const auto& tool : host_.objects().tools())
        tools.push_back(tool.get());
    toolbox_->setTools(tools);

    restoreSettings();
    buildMenus();

    connect(toolbox_, &Toolbox::chosen, this, &MainWindow::choose);
    connect(toolbox_, &Toolbox::optionsRequested, this, &MainWindow::editOptions);
    connect(canvas_, &DocumentCanvas::cursorMoved, this, [this](auto at) {
        cursor_ = at;
        refreshInfo();
    });
    connect(canvas_, &DocumentCanvas::toolMessageSent, this, &MainWindow::refreshInfo);
    connect(canvas_, &DocumentCanvas::selectionChanged, this, &MainWindow::selectionChanged);
    connect(canvas_, &DocumentCanvas::documentEdited, this, &MainWindow::selectionChanged);
    connect(canvas_, &DocumentCanvas::zoomChanged, this, [this] { refreshStatus(); });
    // The flag is flipped here and not through setArtboardCoordinates, because that would call
    // switchCoordinateSystem and tell the module a second time about a switch it already made.
    connect(canvas_, &DocumentCanvas::coordinatesToggled, this, [this] {
        artboardCoordinates_ = !artboardCoordinates_;
        canvas_->setArtboardCoordinates(artboardCoordinates_);
        refreshActions();
        afterHostCommand();
    });
    // What a module's timer asks to redraw is painted here, as no command runs at that moment to
    // flush the canvas.
    connect(clock_, &HostClock::ticked, canvas_, &DocumentCanvas::flush);

    QSettings settings;
    const char* firstTool = builtInTools().front().name;
    // The remembered tool may belong to a module that is not loaded this time. chooseTool then
    // returns false and the first built-in tool is taken.
    const std::string lastTool = settings.value("tool", firstTool).toString().toStdString();
    if (!chooseTool(lastTool)) chooseTool(firstTool);
    refreshTitle();
    refreshStatus();
    refreshInfo();
}

// Qt would drop these connections by itself, but only in the QObject destructor, after the QWidget
// one has deleted the children. By then the members that the handlers use are gone.
MainWindow::~MainWindow() {
    // Children hidden or unfocused while they are taken down must not reach the half-gone window.
    for (const QMetaObject::Connection& watch : measureWatches_)
        disconnect(watch);
}

// ---- tools ---------------------------------------------------------------------------------

bool MainWindow::chooseTool(const std::string& name) {
    Tool* tool = host_.objects().toolNamed(name);
    if (!tool) return false;
    choose(tool);
    return true;
}

// The tool events learn of the tool first, since the canvas and the refreshes below go by the
// current tool. Null is accepted and means no tool; it is not stored, so the next start returns to
// the last real one.
void MainWindow::choose(Tool* tool) {
    tools_.choose(tool);
    toolbox_->setCurrent(tool);
    canvas_->toolChanged();
    if (tool) QSettings().setValue("tool", QString::fromStdString(tool->name));
    refreshActions();
    refreshStatus();
    refreshInfo();
}

void MainWindow::editOptions(Tool* tool) {
    // Tools without an owning module have no options to edit. The tool is made current first, so
    // the dialog belongs to the tool that the toolbox and the hint show.
    if (!tool || !tool->owner) return;
    if (tools_.current() != tool) choose(tool);
    tools_.editOptions(tool);
    afterHostCommand();
}

// ---- documents -------------------------------------------------------------------------------

// The document's state, not a comparison of exported drawings: that cost a whole export on
// every edit of a large drawing.
bool MainWindow::hasUnsavedChanges() const {
    // Without a document there is nothing to lose, so the answer is false.
    const doc::Document* document = canvas_->document();
    return document && document->contentState() != savedContentState_;
}

// True means the caller may let go of the drawing: it had no changes, the person discarded them,
// or the save succeeded. A cancelled question, a cancelled file dialog and a failed write all give
// false, and the drawing must then stay open.
bool MainWindow::maybeSave() {
    doc::Document* document = canvas_->document();
    // This also covers having no document, so the pointer is not null in the lines below.
    if (!hasUnsavedChanges()) return true;
    const QString name = document->filePath.empty()
                             ? tr("Untitled")
                             : QFileInfo(QString::fromStdString(document->filePath)).fileName();
    const auto answer = QMessageBox::warning(
        this, tr("Save changes?"),
        tr("The drawing \u201c%1\u201d has changes that are not saved.").arg(name),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Cancel) return false;
    if (answer == QMessageBox::Discard) return true;
    if (!document->filePath.empty()) return saveTo(QString::fromStdString(document->filePath));
    const QString path = QFileDialog::getSaveFileName(this, tr("Save Drawing"), {}, kSvgFilter);
    return !path.isEmpty() && saveTo(path);
}

// A false return leaves the open drawing in place, whether the import failed or the person
// cancelled the question about saving.
bool MainWindow::openFile(const QString& path) {
    // Read first: a drawing that cannot be read must not cost the one that is open.
    svg::ImportResult result = svg::importSvgFile(path.toStdString(), actions::pageOrigin(host_));
    if (!result) {
        showError(
            tr("Cannot open the drawing"),
            tr("\u201c%1\u201d could not be opened.\n\n%2")
                .arg(QFileInfo(path).fileName(), QString::fromStdString(result.error->text())));
        return false;
    }
    if (!maybeSave()) return false;
    // The old drawing is closed without calling documentReplaced, because showDocument does that
    // once for the new one. Going through closeDocument would show an empty canvas in between.
    if (doc::Document* open = canvas_->document()) actions::closeDocument(host_, *open);
    result.document->filePath = QFileInfo(path).absoluteFilePath().toStdString();
    // Only the document is moved out of the result; its warnings are still read below. The
    // messages come after this call because it ends in refreshStatus, which would put the tool
    // hint over them.
    showDocument(std::move(result.document));
    recent_.add(path);
    if (result.warnings.empty())
        statusBar()->showMessage(tr("Opened %1").arg(QFileInfo(path).fileName()), 4000);
    else // named once, and kept on screen until the next message
        statusBar()->showMessage(
            tr("Opened %1; kept but not shown or left out: %2")
                .arg(QFileInfo(path).fileName(),
                     QString::fromStdString(svg::warnedFeatures(result.warnings))));
    return true;
}

// The current drawing is closed before the blank one is made; false means the person chose to keep
// it.
bool MainWindow::newDocument(float width, float height, doc::RulerUnits units) {
    if (!closeDocument()) return false;
    auto blank = doc::Document::createBlank(width, height, actions::pageOrigin(host_));
    blank->setRulerUnits(units);
    // Setting the units must not be left as a first step to undo in a drawing nobody has touched.
    blank->clearUndo();
    showDocument(std::move(blank));
    return true;
}

// Takes over ownership and works on through the reference that openDocument returns, as the
// pointer is empty after the move. Size and grid are set beforehand, so whoever hears of the
// opening finds the view ready.
void MainWindow::showDocument(std::unique_ptr<doc::Document> opened) {
    doc::DocumentView& view = *opened->views().front();
    const QSize size = canvas_->viewSize();
    view.setSize(size.width(), size.height());
    view.grid.shown = gridShown_;
    view.grid.snap = gridSnap_;
    doc::Document& document = actions::openDocument(host_, std::move(opened));
    // Taken after opening, so that what happens to the content while the host opens it does not
    // count as an unsaved change.
    savedContentState_ = document.contentState();
    documentReplaced();
}

// Runs after an opening as well as after a closing, so there may be no document here.
void MainWindow::documentReplaced() {
    // Nothing the tool or the panel knew of the drawing before may outlive it.
    host_.objects().infoValues.clear();
    cursor_.reset();
    tools_.reselect();
    canvas_->documentReplaced();
    // Works out the selection bounds anew, or clears them when nothing is open, and flushes the
    // canvas that was just told of the change.
    selectionChanged();
    refreshTitle();
    refreshActions();
}

// True also when nothing was open, which lets newDocument call this without asking first.
bool MainWindow::closeDocument() {
    doc::Document* document = canvas_->document();
    if (!document) return true;
    if (!maybeSave()) return false;
    actions::closeDocument(host_, *document);
    documentReplaced();
    return true;
}

// The path and the saved state are updated only once the file is written. After a failed export
// the drawing keeps its old path and still counts as changed.
bool MainWindow::saveTo(const QString& path) {
    doc::Document* document = canvas_->document();
    if (!document) return false;
    bool picturesEmbedded = false;
    if (auto error = svg::exportSvgFile(*document, path.toStdString(), &picturesEmbedded)) {
        showError(tr("Cannot save the drawing"), QString::fromStdString(error->text()));
        return false;
    }
    document->filePath = QFileInfo(path).absoluteFilePath().toStdString();
    savedContentState_ = document->contentState();
    recent_.add(path);
    refreshTitle();
    const QString saved = tr("Saved %1").arg(QFileInfo(path).fileName());
    // Pictures from outside the new folder went into the file itself.
    statusBar()->showMessage(
        picturesEmbedded ? saved + tr("; pictures outside its folder were embedded") : saved,
        picturesEmbedded ? 8000 : 4000);
    return true;
}

bool MainWindow::exportPng(const QString& path, PngExport options) {
    doc::Document* document = canvas_->document();
    doc::DocumentView* view = canvas_->view();
    if (!document || !view) return false;
    // The view is framed for the picture and put back at once, with no message in between,
    // so the modules draw their annotations as they would on screen.
    const doc::DocumentView shown = *view;
    // Artwork is measured in points, 72 to the inch: 144 pixels per inch gives a scale of 2, and a
    // page of 612 by 792 points becomes 1224 by 1584 pixels. The limits hold for callers that do
    // not come through the dialog too.
    const double scale = std::clamp(options.pixelsPerInch, 18, 2400) / 72.0;
    if (options.area == PngExport::Area::Page) {
        const doc::ArtRect page = document->documentRect();
        view->setZoom(scale);
        view->setOrigin({page.left, page.top});
        view->setSize(int(std::ceil(page.width() * scale)), int(std::ceil(page.height() * scale)));
    } else {
        // The scale multiplies the zoom on screen, and the origin stays. A view of 800 by 600
        // pixels at zoom 1.5, exported at 144 pixels per inch, is drawn at zoom 3 into 1600 by
        // 1200 pixels and shows the same part of the drawing.
        view->setZoom(shown.zoom() * scale);
        view->setSize(int(std::ceil(shown.width() * scale)),
                      int(std::ceil(shown.height() * scale)));
    }
    // The drawing and the measurements, without selection marks.
    QImage image(view->width(), view->height(), QImage::Format_RGB32);
    // Qt gives a null image for an empty size or when memory runs out. Painting is skipped then,
    // but the view is still put back before the error is reported.
    if (!image.isNull()) {
        QPainter painter(&image);
        rendering::ArtworkPainter(*document, *view).paint(painter);
        rendering::paintAnnotations(painter, *document, *view);
    }
    *view = shown;
    // The view has its own zoom and size again before the error box opens, because the box runs an
    // event loop in which the canvas may paint.
    if (image.isNull() || !image.save(path, "PNG")) {
        showError(tr("Cannot export"), tr("\u201c%1\u201d could not be written.").arg(path));
        return false;
    }
    statusBar()->showMessage(tr("Exported %1").arg(QFileInfo(path).fileName()), 4000);
    return true;
}

void MainWindow::newDrawing() {
    // The page size in the units lengths are shown in, as a designer thinks of it.
    const doc::RulerUnits units = actions::currentRulerUnits(host_);
    const double perUnit = readout::pointsPerUnit(units);
    QDialog dialog(this);
    dialog.setObjectName("newDocumentDialog");
    dialog.setWindowTitle(tr("New Drawing"));
    auto* form = new QFormLayout(&dialog);
    auto sizeBox = [&](const char* name, double points) {
        auto* box = new QDoubleSpinBox(&dialog);
        box->setObjectName(name);
        // Decimals are set before the range and the value, since the box rounds both to them.
        box->setDecimals(units == doc::RulerUnits::Points || units == doc::RulerUnits::Pixels ? 0
                                                                                              : 2);
        // The limits are 1 and 16383 points, turned into the shown unit. With inches, at 72 points
        // each, the 612 by 792 default reads 8.50 by 11.00, and multiplying by perUnit at the end
        // gives the points back.
        box->setRange(1 / perUnit, 16383 / perUnit);
        box->setValue(points / perUnit);
        box->setSuffix(QString(" ") + readout::unitSuffix(units));
        return box;
    };
    QDoubleSpinBox* width = sizeBox("width", 612);
    QDoubleSpinBox* height = sizeBox("height", 792);
    form->addRow(tr("Width:"), width);
    form->addRow(tr("Height:"), height);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) return;
    // The question about unsaved changes comes only now, so cancelling the size dialog leaves the
    // open drawing alone.
    newDocument(float(width->value() * perUnit), float(height->value() * perUnit), units);
}

void MainWindow::open() {
    const QStringList recent = recent_.files();
    // The dialog starts in the folder of the first recent file; an empty string leaves the choice
    // to Qt.
    const QString folder = recent.isEmpty() ? QString() : QFileInfo(recent.front()).path();
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Open Drawing"), folder, tr(kSvgFilter));
    if (!path.isEmpty()) openFile(path);
}

void MainWindow::save() {
    doc::Document* document = canvas_->document();
    if (!document) return;
    // A drawing without a path has not been saved yet, so a place has to be asked for.
    if (document->filePath.empty())
        saveAs();
    else
        saveTo(QString::fromStdString(document->filePath));
}

void MainWindow::saveAs() {
    doc::Document* document = canvas_->document();
    if (!document) return;
    QString path = QFileDialog::getSaveFileName(
        this, tr("Save Drawing As"), QString::fromStdString(document->filePath), tr(kSvgFilter));
    if (path.isEmpty()) return;
    // Any suffix counts: "plan" becomes "plan.svg", while "plan.v2" is kept as typed.
    if (QFileInfo(path).suffix().isEmpty()) path += ".svg";
    saveTo(path);
}

void MainWindow::exportImage() {
    doc::Document* document = canvas_->document();
    if (!document) return;
    QDialog dialog(this);
    dialog.setObjectName("exportPngDialog");
    dialog.setWindowTitle(tr("Export PNG"));
    auto* form = new QFormLayout(&dialog);
    auto* page = new QRadioButton(tr("The &page"), &dialog);
    auto* view = new QRadioButton(tr("What the &view shows"), &dialog);
    // Radio buttons with the same parent exclude each other, so reading this one at the end is
    // enough to know the choice.
    page->setChecked(true);
    form->addRow(tr("Export:"), page);
    form->addRow(QString(), view);
    auto* resolution = new QSpinBox(&dialog);
    resolution->setRange(18, 2400);
    resolution->setValue(144);
    resolution->setSuffix(tr(" pixels per inch"));
    form->addRow(tr("&Resolution:"), resolution);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) return;

    QString suggested = QString::fromStdString(document->filePath);
    // Only the last suffix is replaced: "plan.v2.svg" suggests "plan.v2.png" in the same folder.
    suggested = suggested.isEmpty() ? "drawing.png"
                                    : QFileInfo(suggested).path() + "/" +
                                          QFileInfo(suggested).completeBaseName() + ".png";
    QString path =
        QFileDialog::getSaveFileName(this, tr("Export PNG"), suggested, tr("PNG images (*.png)"));
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += ".png";
    exportPng(path, {page->isChecked() ? PngExport::Area::Page : PngExport::Area::View,
                     resolution->value()});
}

// ---- editing ---------------------------------------------------------------------------------

void MainWindow::copy() {
    if (measureIsCopyTarget())
        copyMeasurements();
    else
        copyReadout();
}

bool MainWindow::measureIsCopyTarget() const {
    // The panel must have had the focus last, be in view and have lines to give; otherwise Copy
    // takes the tool's readout. refreshActions asks the same question, so the action is enabled
    // whenever this branch would be taken.
    return measureUsedLast_ && measureShown_ && !measurePanel_->readout().lines.isEmpty();
}

void MainWindow::copyMeasurements() {
    QGuiApplication::clipboard()->setText(readout::measureText(measurePanel_->readout()));
    statusBar()->showMessage(tr("Copied the measurements"), 4000);
}

void MainWindow::copyReadout() {
    doc::Document* document = canvas_->document();
    doc::DocumentView* view = canvas_->view();
    const Tool* tool = tools_.current();
    // A readout belongs to a module's tool, so the built-in ones stop here.
    if (!document || !view || !tool || !tool->owner) return;
    const QString text = readoutText(*document, *view);
    // With nothing to copy, the clipboard keeps what it had.
    if (text.isEmpty()) {
        statusBar()->showMessage(tr("No readout to copy"), 4000);
        return;
    }
    QGuiApplication::clipboard()->setText(text);
    statusBar()->showMessage(tr("Copied the readout"), 4000);
}

void MainWindow::undo() {
    historyCommand(actions::undo);
}

void MainWindow::redo() {
    historyCommand(actions::redo);
}

// Undo and redo differ just in the host action passed in. When that returns false, nothing is
// repainted or measured again.
void MainWindow::historyCommand(bool (*command)(Host&, doc::Document&)) {
    doc::Document* document = canvas_->document();
    if (!document || !command(host_, *document)) return;
    canvas_->refreshRulers(); // the step may have brought other units back
    showChangedArtwork();
}

void MainWindow::selectAll() {
    if (doc::Document* document = canvas_->document()) {
        editing::selectAll(*document);
        // The art is the same, but the selection marks are part of the kept artwork and have to be
        // painted anew. This comes before selectionChanged, whose flush does the painting.
        canvas_->artworkChanged();
        selectionChanged();
    }
}

void MainWindow::deselect() {
    if (doc::Document* document = canvas_->document()) {
        document->deselectAll();
        canvas_->artworkChanged();
        selectionChanged();
    }
}

// The command reports whether it changed anything. Only then are the modules told, so locking with
// nothing selected need not cost a repaint if the command returns false.
void MainWindow::objectCommand(bool (*command)(doc::Document&)) {
    doc::Document* document = canvas_->document();
    if (document && command(*document)) documentChanged();
}

// Needs an open document, which objectCommand has checked. The host is told before the window
// measures and paints the new state.
void MainWindow::documentChanged() {
    actions::documentChanged(host_, *canvas_->document());
    showChangedArtwork();
}

// The artwork is marked first because selectionChanged ends in a flush; in the other order the
// repaint would wait for the next clock tick.
void MainWindow::showChangedArtwork() {
    canvas_->artworkChanged();
    selectionChanged();
}

// Also runs after edits, since moved art has new bounds. They are kept so that refreshInfo can use
// them at each cursor move without going through the selection again, and they must be set before
// afterHostCommand reads them.
void MainWindow::selectionChanged() {
    doc::Document* document = canvas_->document();
    selectionBounds_ = document ? editing::selectionBounds(*document) : std::nullopt;
    refreshMeasure();
    afterHostCommand();
}

// ---- settings the module reads -----------------------------------------------------------------

void MainWindow::setRulerUnits(doc::RulerUnits units) {
    // The host changes first, since the rulers and the measurements take their units from it. Both
    // are refreshed here because afterHostCommand does neither.
    actions::setRulerUnits(host_, units);
    canvas_->refreshRulers();
    refreshMeasure();
    afterHostCommand();
}

void MainWindow::setArtboardCoordinates(bool on) {
    // The host call below takes no target value, it just switches. Without this check, choosing
    // the system already in use would set the host and the window apart.
    if (on == artboardCoordinates_) return;
    artboardCoordinates_ = on;
    actions::switchCoordinateSystem(host_);
    canvas_->setArtboardCoordinates(on);
    afterHostCommand();
}

void MainWindow::about() {
    host_.about();
    afterHostCommand();
}

void MainWindow::aboutHost() {
    QMessageBox::about(
        this, tr("About Gaugewren Host"),
        tr("<h3>Gaugewren Host</h3><p>A small vector-illustration host that loads plug-in "
           "modules and lets you measure your drawings with the Gaugewren Tool.</p>"
           "<p>Built with Qt %1 and lib2geom.</p>")
            .arg(QString::fromLatin1(qVersion())));
}

// ---- keeping the window current
// ------------------------------------------------------------------

void MainWindow::afterHostCommand() {
    // Measurements are not redone here; a caller whose change affects them runs refreshMeasure
    // first.
    canvas_->flush();
    refreshInfo();
    refreshActions();
    refreshStatus();
    refreshTitle();
}

void MainWindow::refreshInfo() {
    // Built for each refresh from the present document and coordinate choice, so it cannot go
    // stale. Without a document it is given null.
    const readout::RulerCoordinates coordinates(host_, canvas_->document(), artboardCoordinates_);
    infoPanel_->showReadout(
        readout::infoReadout(host_, tools_.current(), coordinates, cursor_, selectionBounds_));
}

// Measured when the selection, the art or the units change, not at every cursor move.
void MainWindow::refreshMeasure() {
    doc::Document* document = canvas_->document();
    const readout::RulerCoordinates coordinates(host_, document, artboardCoordinates_);
    // An empty readout clears the panel when no drawing is open, so figures of a closed one do not
    // linger.
    measurePanel_->showReadout(
        document ? readout::measureReadout(host_, coordinates, editing::selectedObjects(*document))
                 : readout::MeasureReadout{});
    // The gap is read back from the panel, so it has to be updated first. A hidden panel passes
    // none, which takes the gap off the canvas.
    canvas_->showGap(measureShown_ ? measurePanel_->readout().gap : std::nullopt);
}

void MainWindow::refreshTitle() {
    const doc::Document* document = canvas_->document();
    QString title = tr("Gaugewren Host");
    if (document) {
        const QString name = document->filePath.empty()
                                 ? tr("Untitled")
                                 : QFileInfo(QString::fromStdString(document->filePath)).fileName();
        // Qt shows an asterisk in place of [*] while the window is marked as modified. Without a
        // document the title has no such mark, and hasUnsavedChanges is false then.
        title = name + "[*]" + QString::fromUtf8(" \u2014 ") + title;
    }
    setWindowTitle(title);
    setWindowModified(hasUnsavedChanges());
}

void MainWindow::refreshActions() {
    const doc::Document* document = canvas_->document();
    const bool open = document != nullptr;
    // Actions are looked up by name and missing ones are skipped. That lets this run before the
    // menus are built, as can happen when a dock changes visibility during construction.
    for (const char* name :
         {"fileSave", "fileSaveAs", "fileExportPng", "fileClose", "editSelectAll", "editDeselect",
          "viewZoomIn", "viewZoomOut", "viewFit", "viewActualSize", "objectLock", "objectUnlockAll",
          "objectHide", "objectShowAll"})
        if (auto found = actions_.find(name); found != actions_.end())
            found->second->setEnabled(open);
    if (auto undo = actions_.find("editUndo"); undo != actions_.end())
        undo->second->setEnabled(open && document->canUndo());
    if (auto redo = actions_.find("editRedo"); redo != actions_.end())
        redo->second->setEnabled(open && document->canRedo());
    const Tool* tool = tools_.current();
    // Follows the two branches of copy: a module's tool with its readout, or the Measure panel.
    if (auto copy = actions_.find("editCopy"); copy != actions_.end())
        copy->second->setEnabled(open && ((tool && tool->owner) || measureIsCopyTarget()));
    if (auto options = actions_.find("editToolOptions"); options != actions_.end()) {
        options->second->setEnabled(tool && tool->owner);
        options->second->setText(
            tool && tool->owner ? tr("%1 Options\u2026").arg(QString::fromStdString(tool->title))
                                : tr("Tool Options\u2026"));
    }
    for (const auto& [name, on] : {std::pair{"coordinatesDocument", !artboardCoordinates_},
                                   std::pair{"coordinatesArtboard", artboardCoordinates_}})
        if (auto found = actions_.find(name); found != actions_.end())
            found->second->setChecked(on);
    // Asked of the host each time, because undo or another drawing can change the units without
    // going through setRulerUnits.
    const doc::RulerUnits units = actions::currentRulerUnits(host_);
    for (const actions::UnitChoice& choice : actions::unitChoices())
        if (auto found = actions_.find("units-" + std::string(choice.name));
            found != actions_.end())
            found->second->setChecked(choice.units == units);
}

void MainWindow::refreshStatus() {
    // This replaces whatever message is showing, so a command that reports a result has to do so
    // after its last refresh.
    statusBar()->showMessage(hintFor(host_, tools_.current()));
    const bool down = actions::yAxisDown(host_);
    coordinatesLabel_->setText(
        (artboardCoordinates_ ? tr("Artboard coordinates") : tr("Document coordinates")) +
        (down ? tr(", origin top-left, Y down") : tr(", origin bottom-left, Y up")));
    const doc::DocumentView* view = canvas_->view();
    // Below 10% one decimal is kept, where whole numbers would be too coarse: 1.25 reads 125%, and
    // 0.064 reads 6.4%.
    zoomLabel_->setText(view ? tr("%1%").arg(view->zoom() * 100, 0, 'f', view->zoom() < 0.1 ? 1 : 0)
                             : QString());
    // The label is handed over with its length, so nothing relies on a closing zero.
    for (const actions::UnitChoice& choice : actions::unitChoices())
        if (choice.units == actions::currentRulerUnits(host_))
            unitsLabel_->setText(
                QString::fromUtf8(choice.label.data(), qsizetype(choice.label.size())));
}

void MainWindow::showError(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
    box.setObjectName("errorMessage");
    box.exec();
}

// ---- the window itself
// ---------------------------------------------------------------------------

void MainWindow::restoreSettings() {
    QSettings settings;
    // On a first start there is no saved geometry; restoring the empty bytes fails and the default
    // size is used.
    if (!restoreGeometry(settings.value("window/geometry").toByteArray())) resize(1280, 820);
    restoreState(settings.value("window/state").toByteArray());
    // The grid choices wait here until showDocument copies them into the view of a drawing being
    // opened.
    gridShown_ = settings.value("view/grid", false).toBool();
    gridSnap_ = settings.value("view/snapToGrid", false).toBool();
    artboardCoordinates_ = settings.value("view/artboardCoordinates", false).toBool();
    const bool rulers = settings.value("view/rulers", true).toBool();
    // The host's own setting is the default, so without a saved value nothing differs and no
    // change is announced.
    const bool guides = settings.value("view/smartGuides", host_.settings().smartGuides).toBool();
    // The module learns of settings that differ from the host's start-up ones as it would
    // of a change.
    if (rulers != host_.settings().rulersShown) actions::setRulersShown(host_, rulers);
    if (guides != host_.settings().smartGuides) actions::setSmartGuides(host_, guides);
    // The flag was set directly above, so setArtboardCoordinates would see no difference and skip
    // the host. One switch brings the host along.
    if (artboardCoordinates_) actions::switchCoordinateSystem(host_);
    // The canvas is told in any case, as it keeps its own copies of both choices.
    canvas_->setRulersShown(rulers);
    canvas_->setArtboardCoordinates(artboardCoordinates_);
}

// Rulers and smart guides are read from the host, which holds their current state; the window has
// no fields for them. The tool is missing here because choose stores it at once.
void MainWindow::saveSettings() const {
    QSettings settings;
    settings.setValue("window/geometry", saveGeometry());
    settings.setValue("window/state", saveState());
    settings.setValue("view/grid", gridShown_);
    settings.setValue("view/snapToGrid", gridSnap_);
    settings.setValue("view/artboardCoordinates", artboardCoordinates_);
    settings.setValue("view/rulers", host_.settings().rulersShown);
    settings.setValue("view/smartGuides", host_.settings().smartGuides);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open, with nothing stored and the host not told of a
    // closing.
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    // Stored while the window is still up, so the saved layout has the docks as the person left
    // them.
    saveSettings();
    host_.setWindowShown(false); // alerts from Shutdown have no window to sit on
    event->accept();
}

// The canvas takes the focus so that keys reach the current tool without a click first.
void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    host_.setWindowShown(true);
    canvas_->setFocus();
}

} // namespace gw::ui
