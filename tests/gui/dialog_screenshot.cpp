// gui_dialog_screenshot OUT: the preferences dialog as the toolbox opens it, one picture a page
// (OUT-general.png, OUT-highlighting.png, ...), for the README and for looking at its layout.
#include "gui_fixture.h"

#include "host/runtime/dialogs/dialog.h"
#include "host/runtime/dialogs/dialog_item.h"
#include "host/runtime/dialogs/dialog_manager.h"
#include "host/runtime/host_objects.h"
#include "host/ui/toolbox.h"
#include "host/ui/window_app.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTextStream>
#include <QToolButton>

int main(int argc, char** argv) {
    if (argc != 2) {
        QTextStream(stderr) << "usage: gui_dialog_screenshot OUT\n";
        return 2;
    }
    gw::test::ensureGuiApplication();
    // The look needs the application made above and is set before the driver builds its window.
    gw::ui::applyHostLook();
    gw::test::GuiDriver gui;
    const QString out = QString::fromLocal8Bit(argv[1]);
    // Only the file names use these; the order has to match the order in which Next turns the
    // pages.
    const char* pages[] = {"general", "highlighting", "on-screen-display", "glidescan"};
    bool saved = true;
    // Takes the place of the driver's own hook, which would cancel the dialog before a picture was
    // taken, so it has to be set before the double-click below.
    gui.host().dialogs().setModalHook([&](gw::dialogs::Dialog& dialog) {
        for (const char* page : pages) {
            QApplication::processEvents();
            // The save stands left of && so that a page that cannot be written does not keep the
            // later ones from being tried.
            saved = dialog.window().grab().save(out + "-" + page + ".png", "PNG") && saved;
            QTest::mouseClick(dialog.item(4)->widget(), Qt::LeftButton); // Next
        }
        QTest::mouseClick(dialog.item(2)->widget(), Qt::LeftButton); // Cancel
    });
    const gw::Tool* tool = gui.host().objects().toolNamed("Gaugewren Tool");
    QTest::mouseDClick(gui.window().toolbox().buttonFor(tool), Qt::LeftButton);
    if (!saved) {
        QTextStream(stderr) << "gui_dialog_screenshot: cannot write " << out << "-*.png\n";
        return 1;
    }
    return 0;
}
