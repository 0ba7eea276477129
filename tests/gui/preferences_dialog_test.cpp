// The preferences dialog in the real window: opened from the toolbox and the Edit menu, worked
// with the mouse, and its OK applied to the readouts on the canvas.
#include "gui_fixture.h"
#include "tests/support/draw_records.h"

#include "host/runtime/dialogs/dialog.h"
#include "host/runtime/dialogs/dialog_item.h"
#include "host/runtime/dialogs/dialog_manager.h"
#include "host/runtime/host_objects.h"
#include "host/ui/toolbox.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QStyle>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>

namespace gw::test {
namespace {

constexpr int kNextButton = 4;
constexpr int kOKButton = 1;
constexpr int kCancelButton = 2;
constexpr int kLargerTypesize = 64;

void clickItem(dialogs::Dialog& dialog, int id) {
    QWidget* widget = dialog.item(id)->widget();
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isVisible()) << "item " << id << " is not shown";
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(6, widget->height() / 2));
}

// Where a check box's or radio button's label ends, from the left of its widget.
int labelEnd(const QWidget& button, const QString& text, bool radio) {
    const QStyle* style = button.style();
    return style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth
                                    : QStyle::PM_IndicatorWidth) +
           style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing
                                    : QStyle::PM_CheckBoxLabelSpacing) +
           button.fontMetrics().horizontalAdvance(text);
}

// The fonts of the readout texts drawn on the canvas since the log was cleared.
std::set<int> readoutFonts(const GuiDriver& gui) {
    std::set<int> fonts;
    for (const QJsonObject& record : gui.log)
        if (record["ev"].toString() == "draw" && record.contains("view"))
            for (const QJsonObject& text : Ops(record, "text"))
                fonts.insert(text["font"].toInt());
    return fonts;
}

TEST(PreferencesWindow, TheToolboxOpensTheDialogAndOKAppliesTheChangeToTheReadoutsOnScreen) {
    GuiDriver gui;
    gui.openDrawing(pageDrawing(""));
    gui.window().findChild<QAction*>("viewActualSize")->trigger();
    gui.chooseToolInToolbox("Gaugewren Tool");
    gui.click(gui.pagePixel({50, 50}));
    gui.moveTo(gui.pagePixel({150, 50}));
    gui.click(gui.pagePixel({150, 50}));
    QApplication::processEvents();

    // A person goes to the On-Screen Display page with Next and clears "Larger typesize".
    std::vector<std::string> opened;
    gui.host().dialogs().setModalHook([&](dialogs::Dialog& dialog) {
        opened.push_back(dialog.name());
        clickItem(dialog, kNextButton);
        clickItem(dialog, kNextButton);
        EXPECT_TRUE(dialog.item(kLargerTypesize)->booleanValue());
        clickItem(dialog, kLargerTypesize);
        EXPECT_FALSE(dialog.item(kLargerTypesize)->booleanValue());
        clickItem(dialog, kOKButton);
    });
    gui.clearLog();
    const Tool* gaugewren = gui.host().objects().toolNamed("Gaugewren Tool");
    QTest::mouseDClick(gui.window().toolbox().buttonFor(gaugewren), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(opened, (std::vector<std::string>{"GaugewrenPreferenceDLOG"}));
    EXPECT_EQ(readoutFonts(gui), (std::set<int>{kBoldPaletteFont}))
        << "the readout on the canvas is drawn again in the smaller type";

    // Edit › Gaugewren Tool Options… opens it again, on the page last shown, with the change.
    bool reopenedAsLeft = false;
    gui.host().dialogs().setModalHook([&](dialogs::Dialog& dialog) {
        opened.push_back(dialog.name());
        reopenedAsLeft = dialog.item(kLargerTypesize)->isVisible() &&
                         !dialog.item(kLargerTypesize)->booleanValue();
        clickItem(dialog, kCancelButton);
    });
    QAction* options = gui.window().findChild<QAction*>("editToolOptions");
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->text().toStdString(), "Gaugewren Tool Options\u2026");
    options->trigger();
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_TRUE(reopenedAsLeft);
}

TEST(PreferencesWindow, EveryLabelFitsItsItemAndTheLinePicturesStandClearOfTheirButtons) {
    GuiDriver gui;
    bool looked = false;
    gui.host().dialogs().setModalHook([&](dialogs::Dialog& dialog) {
        looked = true;
        for (const auto& item : dialog.items()) {
            const bool radio = item->type() == dialogs::ItemType::RadioButton;
            if (!radio && item->type() != dialogs::ItemType::CheckBox) continue;
            EXPECT_LE(labelEnd(*item->widget(), item->text(), radio),
                      item->bounds().right - item->bounds().left)
                << "item " << item->id() << " \"" << item->text().toStdString() << "\" is cut";
            EXPECT_GE(item->widget()->width(), item->widget()->sizeHint().width());
        }
        // "Measure in red" and "Measure in black" end before their pictures begin.
        const struct {
            int radio;
            int pictureLeft;
        } samples[] = {{14, 143}, {15, 288}};
        for (const auto& sample : samples) {
            const QWidget* radio = dialog.item(sample.radio)->widget();
            const int textEnd =
                radio->x() + labelEnd(*radio, dialog.item(sample.radio)->text(), true);
            EXPECT_LT(textEnd, sample.pictureLeft) << "item " << sample.radio;
        }
        clickItem(dialog, kCancelButton);
    });
    gui.chooseToolInToolbox("Gaugewren Tool");
    gui.window().findChild<QAction*>("editToolOptions")->trigger();
    EXPECT_TRUE(looked);
}

} // namespace
} // namespace gw::test
