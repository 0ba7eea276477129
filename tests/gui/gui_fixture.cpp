/*
 * Runs a real host and its main window inside the test process and plays the person in front of
 * them. The constructor clears the settings, starts recording the log, seeds preferences, starts
 * the host and shows the window; the destructor takes this apart in a fixed order. Tests then open
 * a drawing, turn its points into canvas pixels and send mouse events there. What the host does in
 * answer collects in `log`, from which drawnTexts and messages pick their records. A drawing must
 * be open before points are converted, since that goes through the canvas's document and view.
 */
#include "gui_fixture.h"
#include "tests/support/draw_records.h"

#include "host/runtime/dialogs/dialog.h"
#include "host/runtime/dialogs/dialog_manager.h"
#include "host/runtime/host_objects.h"
#include "host/runtime/log.h"
#include "host/runtime/preference_store.h"
#include "host/ui/document_canvas.h"
#include "host/ui/toolbox.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QMouseEvent>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include <clocale>
#include <stdexcept>

namespace gw::test {

namespace {
constexpr int kCancelItem = 2; // the dialog manager's usual Cancel button
}

void ensureGuiApplication() {
    // The initialiser runs on the first call only, as a process can have just one QApplication;
    // later calls find it ready.
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Never the user's own settings: a folder of the test's, gone when it ends.
        static QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        // QApplication keeps referring to argc and argv for as long as it lives, so they must be
        // static.
        static int argc = 1;
        static char name[] = "gui_tests";
        static char* argv[] = {name, nullptr};
        auto* application = new QApplication(argc, argv);
        // On Unix, constructing QApplication takes the locale from the environment, so this has to
        // come after it; otherwise C functions might read and write a decimal comma.
        std::setlocale(LC_NUMERIC, "C");
        QCoreApplication::setOrganizationName("GaugewrenTests");
        QCoreApplication::setApplicationName("Gaugewren Host Tests");
        return application;
    }();
    (void)app;
}

GuiDriver::GuiDriver(const std::function<void(PreferenceStore&)>& seed) {
    ensureGuiApplication();
    QSettings().clear(); // each window starts as on a first run
    // Set before the host exists, so that records from its start are kept too. The sink captures
    // `this` and must be removed before the driver is gone.
    ObservationLog::setSink([this](const QJsonObject& record) { log.push_back(record); });
    HostOptions options;
#ifdef GW_MODULE_FILE
    options.modules.push_back(GW_MODULE_FILE);
#endif
    host_ = std::make_unique<Host>(options);
    if (seed) seed(host_->preferences());
    // A modal dialog would wait for a person; here it is noted and cancelled at once.
    if (host_->hasDialogs())
        host_->dialogs().setModalHook([this](dialogs::Dialog& dialog) {
            modalDialogs.push_back(dialog.name());
            dialog.endModal(kCancelItem);
        });
    host_->start();
    window_ = std::make_unique<ui::MainWindow>(*host_);
    window_->resize(1100, 760);
    window_->show();
    // Module alerts would wait for a person to press OK; tests read them from the log.
    host_->setWindowShown(false);
    // Lets the events from showing and resizing arrive, so the layout is settled before a test
    // works out pixels.
    QCoreApplication::processEvents();
}

// The window refers to the host and goes first, and the host quits before it is destroyed. The
// sink stays until then, so records made while quitting still have somewhere to go.
GuiDriver::~GuiDriver() {
    window_.reset();
    host_->quit();
    host_.reset();
    ObservationLog::setSink(nullptr);
    // Objects given to deleteLater wait for an event loop, which the tests do not run; this
    // deletes them now, before the next driver starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget& GuiDriver::canvasViewport() {
    return *window_->canvas().viewport();
}

QString GuiDriver::writeFile(const QString& name, const std::string& contents) {
    const QString path = folder_.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + name.toStdString());
    file.write(contents.data(), qint64(contents.size()));
    return path;
}

doc::Document& GuiDriver::openDrawing(const std::string& svg, const QString& name) {
    if (!window_->openFile(writeFile(name, svg)))
        throw std::runtime_error("the drawing did not open");
    return *window_->canvas().document();
}

QPoint GuiDriver::pixelOf(doc::ArtPoint point) {
    const doc::ViewPoint at = window_->canvas().view()->artToView(point);
    return {at.h, at.v};
}

QPoint GuiDriver::pagePixel(QPointF onPage) {
    const doc::ArtRect page = window_->canvas().document()->documentRect();
    // Artwork y grows upwards, page y downwards. With the page's left at 0 and its top at 300,
    // page point (150, 40) is artwork point (150, 260).
    return pixelOf({float(page.left + onPage.x()), float(page.top - onPage.y())});
}

void GuiDriver::sendMouse(QEvent::Type type, QPoint at, Qt::MouseButton button,
                          Qt::MouseButtons held, Qt::KeyboardModifiers keys) {
    QWidget& viewport = canvasViewport();
    QMouseEvent event(type, QPointF(at), QPointF(viewport.mapToGlobal(at)), button, held, keys);
    QApplication::sendEvent(&viewport, &event);
}

void GuiDriver::moveTo(QPoint at, Qt::KeyboardModifiers keys) {
    // Mouse events carry the keys held, as a window system reports them.
    sendMouse(QEvent::MouseMove, at, Qt::NoButton, buttons_, keys);
}

void GuiDriver::press(QPoint at, Qt::KeyboardModifiers keys) {
    // Set before sending, because a press event lists its own button among those held and a
    // release event does not. Moves in between carry the button and so count as a drag.
    buttons_ = Qt::LeftButton;
    sendMouse(QEvent::MouseButtonPress, at, Qt::LeftButton, buttons_, keys);
}

void GuiDriver::release(QPoint at, Qt::KeyboardModifiers keys) {
    buttons_ = Qt::NoButton;
    sendMouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, buttons_, keys);
}

void GuiDriver::click(QPoint at, Qt::KeyboardModifiers keys) {
    moveTo(at, keys);
    press(at, keys);
    release(at, keys);
}

void GuiDriver::chooseToolInToolbox(const std::string& name) {
    const Tool* tool = host_->objects().toolNamed(name);
    QToolButton* button = tool ? window_->toolbox().buttonFor(tool) : nullptr;
    if (!button) throw std::runtime_error("no toolbox button for " + name);
    QTest::mouseClick(button, Qt::LeftButton);
}

QStringList GuiDriver::drawnTexts() const {
    QStringList texts;
    for (const QJsonObject& record : log) {
        if (record["ev"].toString() != "draw") continue;
        // A text drawn again in a later record is listed again.
        for (const QJsonObject& text : Ops(record, "text"))
            texts << text["text"].toString();
    }
    return texts;
}

std::vector<QJsonObject> GuiDriver::messages(const QString& selector) const {
    std::vector<QJsonObject> found;
    for (const QJsonObject& record : log)
        if (record["ev"].toString() == "message" && record["selector"].toString() == selector)
            found.push_back(record);
    return found;
}

std::string pageDrawing(const std::string& body) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="400pt" height="300pt" )"
           R"(viewBox="0 0 400 300">)" +
           body + "</svg>";
}

} // namespace gw::test
