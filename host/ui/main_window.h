#pragma once
// The host's main window: menus, the toolbox, the canvas, the Info panel and the status bar.
// Every command sends the messages and notifications a host sends for it.

#include "host/document/document.h"
#include "host/runtime/tool_events.h"
#include "host/ui/recent_files.h"

#include <QMainWindow>

#include <map>
#include <optional>
#include <string>

class QActionGroup;
class QLabel;
class QMenu;

namespace gw {
class Host;
}

namespace gw::ui {

class DocumentCanvas;
class HostClock;
class InfoPanel;
class MeasurePanel;
class Toolbox;

// What File › Export PNG writes: the page or what the view shows, at a resolution in pixels per
// inch (72: one pixel a point; for the view, its pixels as on screen).
struct PngExport {
    enum class Area { View, Page } area = Area::View;
    int pixelsPerInch = 72;
};

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // The host is started; its tools fill the toolbox.
    explicit MainWindow(Host& host, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Opens a drawing in place of the open one. A file that cannot be read leaves everything
    // as it was and says why in a message box; false then, or when the user kept the old one.
    bool openFile(const QString& path);
    // A blank page of width × height points in place of the open drawing.
    bool newDocument(float width, float height, doc::RulerUnits units);
    bool saveTo(const QString& path);
    bool exportPng(const QString& path, PngExport options = {});
    // Closes the open drawing, asking first when it has changes; false when the user declines.
    bool closeDocument();

    // Chooses a tool by name as a click in the toolbox does; false when there is none.
    bool chooseTool(const std::string& name);

    DocumentCanvas& canvas() { return *canvas_; }
    Toolbox& toolbox() { return *toolbox_; }
    InfoPanel& infoPanel() { return *infoPanel_; }
    MeasurePanel& measurePanel() { return *measurePanel_; }
    ToolEvents& tools() { return tools_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // main_window_menus.cpp
    void buildMenus();
    void buildFileMenu();
    void buildEditMenu();
    void buildViewMenu();
    void buildObjectMenu();
    void buildHelpMenu();
    void fillRecentMenu();
    QAction* addMenuAction(QMenu* menu, const QString& text, const std::string& name,
                           const QKeySequence& key = {});

    // main_window.cpp
    void showDocument(std::unique_ptr<doc::Document> document);
    void documentReplaced(); // opened, closed or new: nothing of the old one stays shown
    void newDrawing();
    void choose(Tool* tool);
    void editOptions(Tool* tool);
    void open();
    void save();
    void saveAs();
    void exportImage();
    void undo();
    void redo();
    // Edit › Copy: the Measure panel's values when it was used last, else the tool's readout.
    void copy();
    void copyReadout(); // with a module's tool: its readout as text
    void copyMeasurements();
    bool measureIsCopyTarget() const;
    // Undo or redo: the action notifies the host itself.
    void historyCommand(bool (*command)(Host&, doc::Document&));
    void selectAll();
    void deselect();
    void objectCommand(bool (*command)(doc::Document&));
    void setRulerUnits(doc::RulerUnits units);
    void setArtboardCoordinates(bool on);
    void about();
    void aboutHost();

    void documentChanged(); // a command changed the art
    void showChangedArtwork();
    void selectionChanged();
    void afterHostCommand(); // paint what the modules asked for, refresh the panels
    void refreshInfo();
    void refreshMeasure();
    void refreshTitle();
    void refreshActions();
    void refreshStatus();
    bool maybeSave();
    bool hasUnsavedChanges() const;
    void showError(const QString& title, const QString& text);
    void restoreSettings();
    void saveSettings() const;

    Host& host_;
    ToolEvents tools_;
    RecentFiles recent_;
    DocumentCanvas* canvas_;
    Toolbox* toolbox_;
    InfoPanel* infoPanel_;
    MeasurePanel* measurePanel_ = nullptr;
    bool measureShown_ = false;    // the panel is on screen, not closed or behind another tab
    bool measureUsedLast_ = false; // keyboard focus went to the panel, not elsewhere since
    QMetaObject::Connection measureWatches_[2];
    HostClock* clock_;
    QLabel* zoomLabel_;
    QLabel* unitsLabel_;
    QLabel* coordinatesLabel_;
    QMenu* recentMenu_ = nullptr;
    QActionGroup* unitActions_ = nullptr;
    std::map<std::string, QAction*> actions_;
    std::optional<doc::ArtPoint> cursor_;
    std::optional<doc::ArtRect> selectionBounds_;
    uint64_t savedContentState_ = 0; // the open drawing's state when opened or last saved
    bool artboardCoordinates_ = false;
    bool gridShown_ = false;
    bool gridSnap_ = false;
};

} // namespace gw::ui
