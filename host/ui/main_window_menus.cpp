// The window's menus. Every action has an object name, so tests and scripts can find it.
#include "host/editing/selection.h"
#include "host/runtime/host.h"
#include "host/runtime/host_actions.h"
#include "host/ui/document_canvas.h"
#include "host/ui/main_window.h"

#include <QActionGroup>
#include <QDockWidget>
#include <QFileInfo>
#include <QMenuBar>

namespace gw::ui {

// Adds an action to the menu, which owns it, and files it in actions_ under its object name, so
// other methods can look it up later. Names must be unique: a second action with the same name
// would replace the first in the map, though both would stay in the menu. The action comes back
// unconnected and the caller wires it.
QAction* MainWindow::addMenuAction(QMenu* menu, const QString& text, const std::string& name,
                                   const QKeySequence& key) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromStdString(name));
    // Entries such as "editToolOptions" pass no key. A standard key without a binding on the
    // platform also turns into an empty sequence, and the action then goes without a shortcut.
    if (!key.isEmpty()) action->setShortcut(key);
    actions_[name] = action;
    return action;
}

// Menus appear in the bar in the order they are built. The canvas and the Measure dock must exist
// by now, because buildViewMenu connects to the first and searches for the second.
void MainWindow::buildMenus() {
    buildFileMenu();
    buildEditMenu();
    buildViewMenu();
    buildObjectMenu();
    buildHelpMenu();
    // Comes last, when every menu has put its actions into actions_.
    refreshActions();
}

void MainWindow::buildFileMenu() {
    QMenu* menu = menuBar()->addMenu(tr("&File"));
    connect(addMenuAction(menu, tr("&New\u2026"), "fileNew", QKeySequence::New),
            &QAction::triggered, this, &MainWindow::newDrawing);
    connect(addMenuAction(menu, tr("&Open\u2026"), "fileOpen", QKeySequence::Open),
            &QAction::triggered, this, &MainWindow::open);
    recentMenu_ = menu->addMenu(tr("Open &Recent"));
    recentMenu_->setObjectName("fileOpenRecent");
    // Refilled each time it opens, so the list is current without anyone having to announce a
    // change.
    connect(recentMenu_, &QMenu::aboutToShow, this, &MainWindow::fillRecentMenu);
    fillRecentMenu();
    menu->addSeparator();
    connect(addMenuAction(menu, tr("&Save"), "fileSave", QKeySequence::Save), &QAction::triggered,
            this, &MainWindow::save);
    connect(addMenuAction(menu, tr("Save &As\u2026"), "fileSaveAs", QKeySequence::SaveAs),
            &QAction::triggered, this, &MainWindow::saveAs);
    connect(addMenuAction(menu, tr("&Export PNG\u2026"), "fileExportPng",
                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)),
            &QAction::triggered, this, &MainWindow::exportImage);
    menu->addSeparator();
    connect(addMenuAction(menu, tr("&Close"), "fileClose", QKeySequence::Close),
            &QAction::triggered, this, &MainWindow::closeDocument);
    // Goes through close(), so closeEvent runs just as it does for the window's own close button.
    connect(addMenuAction(menu, tr("&Quit"), "fileQuit", QKeySequence::Quit), &QAction::triggered,
            this, &QWidget::close);
}

// Rebuilds the whole submenu. clear() deletes the old actions and their connections with them,
// which is why these entries bypass addMenuAction: actions_ would be left holding dangling
// pointers.
void MainWindow::fillRecentMenu() {
    recentMenu_->clear();
    const QStringList files = recent_.files();
    for (const QString& file : files) {
        // Only the file name is shown, so two drawings called plan in different folders read
        // alike; the tips carry the full path.
        QAction* action = recentMenu_->addAction(QFileInfo(file).fileName());
        action->setToolTip(file);
        action->setStatusTip(file);
        // The path is captured by value, since the list it comes from is gone by the time the
        // entry is clicked.
        connect(action, &QAction::triggered, this, [this, file] { openFile(file); });
    }
    // With no files the submenu holds this disabled line, and Clear Menu below is disabled too.
    if (files.isEmpty()) recentMenu_->addAction(tr("No recent drawings"))->setEnabled(false);
    recentMenu_->addSeparator();
    QAction* clear = recentMenu_->addAction(tr("Clear Menu"));
    clear->setEnabled(!files.isEmpty());
    // Empties only the stored list; the entries go when the submenu next opens and is refilled.
    connect(clear, &QAction::triggered, this, [this] { recent_.clear(); });
}

void MainWindow::buildEditMenu() {
    QMenu* menu = menuBar()->addMenu(tr("&Edit"));
    connect(addMenuAction(menu, tr("&Undo"), "editUndo", QKeySequence::Undo), &QAction::triggered,
            this, &MainWindow::undo);
    connect(addMenuAction(menu, tr("&Redo"), "editRedo", QKeySequence::Redo), &QAction::triggered,
            this, &MainWindow::redo);
    menu->addSeparator();
    connect(addMenuAction(menu, tr("&Copy"), "editCopy", QKeySequence::Copy), &QAction::triggered,
            this, &MainWindow::copy);
    menu->addSeparator();
    connect(addMenuAction(menu, tr("Select &All"), "editSelectAll", QKeySequence::SelectAll),
            &QAction::triggered, this, &MainWindow::selectAll);
    connect(addMenuAction(menu, tr("&Deselect"), "editDeselect",
                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)),
            &QAction::triggered, this, &MainWindow::deselect);
    menu->addSeparator();
    // The current tool is read at each click, so the options are those of the tool chosen then,
    // not of the one chosen when the menu was built.
    connect(addMenuAction(menu, tr("&Tool Options\u2026"), "editToolOptions"), &QAction::triggered,
            this, [this] { editOptions(tools_.current()); });
}

void MainWindow::buildViewMenu() {
    QMenu* menu = menuBar()->addMenu(tr("&View"));
    // setShortcuts replaces the key that addMenuAction has just set, so ZoomIn is listed again.
    // Ctrl+= lets the user zoom in without Shift on keyboards where plus is the shifted equals
    // sign.
    addMenuAction(menu, tr("Zoom &In"), "viewZoomIn", QKeySequence::ZoomIn)
        ->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    // setShortcuts returns nothing, so the action is fetched back from the map. The name must
    // match exactly: operator[] would insert a null action for an unknown one.
    connect(actions_["viewZoomIn"], &QAction::triggered, canvas_, &DocumentCanvas::zoomIn);
    connect(addMenuAction(menu, tr("Zoom &Out"), "viewZoomOut", QKeySequence::ZoomOut),
            &QAction::triggered, canvas_, &DocumentCanvas::zoomOut);
    connect(addMenuAction(menu, tr("&Fit Page in Window"), "viewFit",
                          QKeySequence(Qt::CTRL | Qt::Key_0)),
            &QAction::triggered, canvas_, &DocumentCanvas::zoomToFit);
    connect(addMenuAction(menu, tr("&Actual Size"), "viewActualSize",
                          QKeySequence(Qt::CTRL | Qt::Key_1)),
            &QAction::triggered, canvas_, &DocumentCanvas::zoomToActualSize);
    menu->addSeparator();

    // The dock supplies its own checkable action, which follows the dock's visibility. It is not
    // entered in actions_ and can be found only by object name. Without the dock the menu has no
    // such item.
    if (auto* measureDock = findChild<QDockWidget*>("measureDock")) {
        QAction* measure = measureDock->toggleViewAction();
        measure->setObjectName("viewMeasure");
        measure->setText(tr("&Measure"));
        menu->addAction(measure);
    }

    QAction* rulers =
        addMenuAction(menu, tr("Show &Rulers"), "viewRulers", QKeySequence(Qt::CTRL | Qt::Key_R));
    rulers->setCheckable(true);
    // Set before toggled is connected, as for the other checkable items below. The other way
    // round, a stored true would emit toggled and run the host action while the menus are still
    // being built.
    rulers->setChecked(host_.settings().rulersShown);
    connect(rulers, &QAction::toggled, this, [this](bool on) {
        actions::setRulersShown(host_, on);
        canvas_->setRulersShown(on);
        afterHostCommand();
    });
    QAction* grid = addMenuAction(menu, tr("Show &Grid"), "viewGrid",
                                  QKeySequence(Qt::CTRL | Qt::Key_Apostrophe));
    grid->setCheckable(true);
    grid->setChecked(gridShown_);
    // The choice is kept in gridShown_ even when no drawing is open; the host action needs a
    // document and is skipped then. The canvas is told because the grid is part of what it shows.
    connect(grid, &QAction::toggled, this, [this](bool on) {
        gridShown_ = on;
        if (doc::Document* document = canvas_->document()) {
            actions::setGridShown(host_, *document, on);
            canvas_->artworkChanged();
        }
        afterHostCommand();
    });
    QAction* snap = addMenuAction(menu, tr("S&nap to Grid"), "viewSnapToGrid",
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Apostrophe));
    snap->setCheckable(true);
    snap->setChecked(gridSnap_);
    // Works like the grid item, with gridSnap_ holding the choice when there is no document, but
    // does not call artworkChanged.
    connect(snap, &QAction::toggled, this, [this](bool on) {
        gridSnap_ = on;
        if (doc::Document* document = canvas_->document())
            actions::setGridSnap(host_, *document, on);
        afterHostCommand();
    });
    QAction* guides = addMenuAction(menu, tr("&Smart Guides"), "viewSmartGuides",
                                    QKeySequence(Qt::CTRL | Qt::Key_U));
    guides->setCheckable(true);
    guides->setChecked(host_.settings().smartGuides);
    connect(guides, &QAction::toggled, this, [this](bool on) {
        actions::setSmartGuides(host_, on);
        afterHostCommand();
    });
    menu->addSeparator();

    QMenu* units = menu->addMenu(tr("&Units"));
    // The group is exclusive, so checking one unit unchecks the one before. No unit is checked
    // here.
    unitActions_ = new QActionGroup(this);
    for (const actions::UnitChoice& choice : actions::unitChoices()) {
        // The label is passed with its length, so it need not end in a null character.
        QAction* action = addMenuAction(
            units, QString::fromUtf8(choice.label.data(), qsizetype(choice.label.size())),
            "units-" + std::string(choice.name));
        action->setCheckable(true);
        action->setActionGroup(unitActions_);
        // Only the unit value goes into the handler, which therefore does not depend on the list
        // of choices outliving the loop.
        const doc::RulerUnits chosen = choice.units;
        connect(action, &QAction::triggered, this, [this, chosen] { setRulerUnits(chosen); });
    }
    QMenu* coordinates = menu->addMenu(tr("&Coordinates"));
    auto* coordinateGroup = new QActionGroup(this);
    QAction* documentCoordinates =
        addMenuAction(coordinates, tr("&Document Coordinates"), "coordinatesDocument");
    QAction* artboardCoordinates =
        addMenuAction(coordinates, tr("&Artboard Coordinates"), "coordinatesArtboard");
    for (QAction* action : {documentCoordinates, artboardCoordinates}) {
        action->setCheckable(true);
        action->setActionGroup(coordinateGroup);
    }
    documentCoordinates->setChecked(!artboardCoordinates_);
    artboardCoordinates->setChecked(artboardCoordinates_);
    // triggered fires once, for the entry the user picked. toggled would fire twice on a switch,
    // for the entry that loses its mark and the one that gains it, and also when code sets the
    // mark.
    connect(documentCoordinates, &QAction::triggered, this,
            [this] { setArtboardCoordinates(false); });
    connect(artboardCoordinates, &QAction::triggered, this,
            [this] { setArtboardCoordinates(true); });
}

// Each entry hands objectCommand a plain function that takes the document and returns a bool, so a
// further command of that shape needs only an entry here. Lock and hide use Ctrl with 2 or 3;
// adding Alt gives the command that undoes them for all objects.
void MainWindow::buildObjectMenu() {
    QMenu* menu = menuBar()->addMenu(tr("&Object"));
    connect(addMenuAction(menu, tr("&Lock Selection"), "objectLock",
                          QKeySequence(Qt::CTRL | Qt::Key_2)),
            &QAction::triggered, this, [this] { objectCommand(editing::lockSelection); });
    connect(addMenuAction(menu, tr("&Unlock All"), "objectUnlockAll",
                          QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_2)),
            &QAction::triggered, this, [this] { objectCommand(editing::unlockAll); });
    menu->addSeparator();
    connect(addMenuAction(menu, tr("&Hide Selection"), "objectHide",
                          QKeySequence(Qt::CTRL | Qt::Key_3)),
            &QAction::triggered, this, [this] { objectCommand(editing::hideSelection); });
    connect(addMenuAction(menu, tr("&Show All"), "objectShowAll",
                          QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_3)),
            &QAction::triggered, this, [this] { objectCommand(editing::showAll); });
}

void MainWindow::buildHelpMenu() {
    QMenu* menu = menuBar()->addMenu(tr("&Help"));
    connect(addMenuAction(menu, tr("&About Gaugewren\u2026"), "helpAbout"), &QAction::triggered,
            this, &MainWindow::about);
    connect(addMenuAction(menu, tr("About Gaugewren &Host\u2026"), "helpAboutHost"),
            &QAction::triggered, this, &MainWindow::aboutHost);
}

} // namespace gw::ui
