/*
 * Sets the application's names and style, then runs the window's event loop between the host's
 * start and quit.
 */
#include "host/ui/window_app.h"

#include "host/rendering/text_outline.h"
#include "host/ui/main_window.h"

#include <QApplication>
#include <QStyleFactory>

namespace gw::ui {

void applyHostLook() {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

int runWindow(HostOptions options, const QString& drawing) {
    QCoreApplication::setOrganizationName("Gaugewren");
    QCoreApplication::setApplicationName("Gaugewren Host");
    applyHostLook();
    rendering::measureTextByItsGlyphs();
    Host host(std::move(options));
    host.start();
    int result = 0;
    {
        // The inner scope destroys the window, which was built on the host, before host.quit()
        // runs.
        MainWindow window(host);
        window.show();
        if (!drawing.isEmpty()) window.openFile(drawing);
        result = QApplication::exec();
    }
    host.quit();
    return result;
}

} // namespace gw::ui
