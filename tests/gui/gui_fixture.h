#pragma once
// Drives the host's window as a person would: a host with the real module, the main window on
// the offscreen platform, drawings written to a scratch folder, and mouse and keys sent to the
// canvas. Everything the host logs is kept for the checks.

#include "host/runtime/host.h"
#include "host/ui/main_window.h"

#include <QEvent>
#include <QJsonObject>
#include <QPoint>
#include <QPointF>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gw::test {

// The application every window runs in; settings go to a scratch folder, not the user's.
void ensureGuiApplication();

class GuiDriver {
  public:
    // `seed` puts preferences in the store before Startup reads it.
    explicit GuiDriver(const std::function<void(PreferenceStore&)>& seed = {});
    ~GuiDriver();

    Host& host() { return *host_; }
    ui::MainWindow& window() { return *window_; }
    QWidget& canvasViewport();

    QString writeFile(const QString& name, const std::string& contents);
    doc::Document& openDrawing(const std::string& svg, const QString& name = "drawing.svg");

    QPoint pixelOf(doc::ArtPoint point);
    // A point of the page as its SVG counts: from the top-left corner, y down, in points.
    QPoint pagePixel(QPointF onPage);
    void moveTo(QPoint at, Qt::KeyboardModifiers keys = {});
    void press(QPoint at, Qt::KeyboardModifiers keys = {});
    void release(QPoint at, Qt::KeyboardModifiers keys = {});
    void click(QPoint at, Qt::KeyboardModifiers keys = {});
    void chooseToolInToolbox(const std::string& name);

    // "message" records of one selector since the last clearLog.
    std::vector<QJsonObject> messages(const QString& selector) const;
    void clearLog() { log.clear(); }
    // The texts the annotators drew since the last clearLog.
    QStringList drawnTexts() const;
    std::vector<QJsonObject> log;
    std::vector<std::string> modalDialogs; // names of the modal dialogs that came up

  private:
    void sendMouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                   Qt::KeyboardModifiers keys);

    QTemporaryDir folder_;
    std::unique_ptr<Host> host_;
    std::unique_ptr<ui::MainWindow> window_;
    Qt::MouseButtons buttons_ = Qt::NoButton;
};

// A page of 400 × 300 points, one user unit a point.
std::string pageDrawing(const std::string& body);

} // namespace gw::test
