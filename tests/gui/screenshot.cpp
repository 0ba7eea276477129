// gui_screenshot OUT.png: the window with a measurement on the demo drawing, for the README.
#include "gui_fixture.h"

#include "host/ui/document_canvas.h"
#include "host/ui/window_app.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QTextStream>

#include <fstream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        QTextStream(stderr) << "usage: gui_screenshot OUT.png\n";
        return 2;
    }
    gw::test::ensureGuiApplication();
    std::ifstream in(GW_SOURCE_DIR "/examples/drawings/demo.svg");
    std::stringstream demo;
    demo << in.rdbuf();

    gw::ui::applyHostLook();
    gw::test::GuiDriver gui;
    gui.window().resize(1280, 800);
    QApplication::processEvents();
    gui.openDrawing(demo.str(), "demo.svg");
    gui.chooseToolInToolbox("Gaugewren Tool");
    // From the triangle's top corner to the circle's left edge (SVG y is 400 − artwork y).
    const QPoint from = gui.pixelOf({150, 360});
    const QPoint to = gui.pixelOf({410, 290});
    gui.click(from);
    for (int step = 1; step <= 8; ++step)
        gui.moveTo(from + (to - from) * step / 8);
    gui.click(to);
    // Then over the wave, where Glidescan tells what lies under the cursor.
    const QPoint wave = gui.pixelOf({120, 200});
    for (int step = 1; step <= 8; ++step)
        gui.moveTo(to + (wave - to) * step / 8);
    QApplication::processEvents();
    gui.window().canvas().flush();
    if (!gui.window().grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        QTextStream(stderr) << "gui_screenshot: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
