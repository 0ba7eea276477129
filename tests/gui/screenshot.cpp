// gui_screenshot OUT.png: the window with a measurement on the demo drawing, for the README.
// gui_screenshot --rulers FOLDER: the rulers' corner of the window in every unit, one picture
// each (rulers-millimeters.png, ...), for a reviewer to look at.
// gui_screenshot --measure OUT.png: the Measure panel with the triangle and the ring selected,
// and the gap between them on the canvas, for the README.
#include "gui_fixture.h"

#include "host/runtime/host_actions.h"
#include "host/ui/document_canvas.h"
#include "host/ui/window_app.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QTextStream>

#include <fstream>
#include <sstream>

namespace {

int rulerPictures(gw::test::GuiDriver& gui, const QString& folder) {
    for (const gw::actions::UnitChoice& choice : gw::actions::unitChoices()) {
        const QString name = QString::fromUtf8(choice.name.data(), qsizetype(choice.name.size()));
        gui.window().findChild<QAction*>("units-" + name)->trigger();
        QApplication::processEvents();
        gui.window().canvas().flush();
        // The corner where both rulers start, with the page's top-left corner in it.
        QWidget& canvas = gui.window().canvas();
        const QString file = folder + "/rulers-" + name + ".png";
        if (!canvas.grab(QRect(0, 0, 640, 360)).save(file, "PNG")) {
            QTextStream(stderr) << "gui_screenshot: cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}

bool save(QWidget& widget, const QString& file) {
    QApplication::processEvents();
    if (widget.grab().save(file, "PNG")) return true;
    QTextStream(stderr) << "gui_screenshot: cannot write " << file << "\n";
    return false;
}

} // namespace

int main(int argc, char** argv) {
    const bool rulers = argc == 3 && QString(argv[1]) == "--rulers";
    const bool measure = argc == 3 && QString(argv[1]) == "--measure";
    if (argc != 2 && !rulers && !measure) {
        QTextStream(stderr) << "usage: gui_screenshot OUT.png | gui_screenshot --rulers FOLDER | "
                               "gui_screenshot --measure OUT.png\n";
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
    if (rulers) {
        gui.window().findChild<QAction*>("viewActualSize")->trigger();
        gw::doc::DocumentView& view = *gui.window().canvas().view();
        const gw::doc::ArtRect page = gui.window().canvas().document()->documentRect();
        view.setOrigin({page.left - 20, page.top + 20});
        gui.window().canvas().refreshRulers();
        gui.window().canvas().artworkChanged();
        return rulerPictures(gui, QString::fromLocal8Bit(argv[2]));
    }
    if (measure) {
        gui.chooseToolInToolbox("Selection Tool");
        gui.click(gui.pagePixel({120, 90}));                    // the triangle
        gui.click(gui.pagePixel({45, 270}), Qt::ShiftModifier); // the ring, outside its hole
        gui.window().canvas().flush();
        return save(gui.window(), QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    gui.chooseToolInToolbox("Gaugewren Tool");
    // From the triangle's top corner to the circle's left edge.
    const QPoint from = gui.pagePixel({150, 40});
    const QPoint to = gui.pagePixel({410, 110});
    gui.click(from);
    for (int step = 1; step <= 8; ++step)
        gui.moveTo(from + (to - from) * step / 8);
    gui.click(to);
    // Then over the wave, where Glidescan tells what lies under the cursor.
    const QPoint wave = gui.pagePixel({120, 200});
    for (int step = 1; step <= 8; ++step)
        gui.moveTo(to + (wave - to) * step / 8);
    QApplication::processEvents();
    gui.window().canvas().flush();
    return save(gui.window(), QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
