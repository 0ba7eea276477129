// Modal dialogs: the init procedure, the nested event loop in which timers go on firing,
// the id of the item that closed it, dialogs on top of dialogs, and acting on them as a
// session script does.
#include "fake_module.h"

#include "host/runtime/dialogs/dialog.h"
#include "host/runtime/dialogs/dialog_item.h"
#include "host/runtime/dialogs/handles.h"
#include "host/runtime/dialogs/session_actions.h"
#include "tests/support/session_log.h"

#include <QDialog>
#include <QJsonArray>
#include <QTest>
#include <QTimer>

#include <functional>

namespace gw::dialogs::testing {
namespace {

// What the module-side procedures leave for the tests to look at. The tests share this one object,
// so the Modal constructor resets it. visibleDuringInit starts as true, so the check for false
// also fails when the init procedure never ran.
struct ModuleState {
    bool visibleDuringInit = true;
    int innerResult = 0;
    int depthInside = 0;
} module;

HostErr InitErrorDialog(DialogRef d) {
    module.visibleDuringInit = fromRef(d)->window().isVisible();
    // The module's text is ISO 8859-1, where \xB5 is the micro sign; the log must hold it as
    // Unicode.
    itemSuite().SetText(dialogSuite().GetItem(d, 2), "Not enough memory \xB5");
    return kNoErr;
}

// Makes Modal give up before the dialog comes up and return -1.
HostErr FailingInit(DialogRef) {
    return kOutOfMemoryErr;
}

// Notify procedure of the About button. Modal blocks here until dialog 2 is closed, so innerResult
// is already set when the press that led here returns.
void OpenInner(ItemRef it, DialogNotifierRef) {
    DialogRef outer = itemSuite().GetDialog(it);
    module.innerResult =
        dialogSuite().Modal(dialogSuite().GetPluginRef(outer), "Inner", 2, 0, nullptr, nullptr, 0);
}

void DrawOnDialog(DialogRef d, DrawerRef dr) {
    // The default drawing goes first so that the text lands on top of it. It adds no op of its own
    // to the record: the dump test finds the text at ops[0].
    dialogSuite().DefaultDraw(d, dr);
    drawerSuite().SetFont(dr, kBoldDialogFont);
    ViewPoint at{23, 35};
    drawerSuite().DrawText(dr, "Gaugewren 2.01", &at);
}

void DrawPictureItem(ItemRef it, DrawerRef dr) {
    itemSuite().DefaultDraw(it, dr);
    ViewRect bounds;
    drawerSuite().GetBoundsRect(dr, &bounds);
    // Red, with the bytes in the order red, green, blue, alpha. DrawRect draws only the outline:
    // the painted picture is red at (0, 0) and still blue at (8, 8).
    drawerSuite().SetColor(dr, 0xFF0000FF);
    drawerSuite().DrawRect(dr, &bounds);
}

// Fixture with two templates: dialog 1, which run opens, and dialog 2, which OpenInner puts on top
// of it. The order of dialog 1's items matters as well as their ids, since the log checks read
// items by position: item 2 is items[1] and item 5 is items[4].
class Modal : public DialogTest {
  protected:
    Modal() {
        module = ModuleState{};
        resources->dialogs[1] =
            makeTemplate(1,
                         {{1, ItemKind::DefaultButton, "OK", {180, 56, 50, 14}},
                          {2, ItemKind::Text, "Message", {40, 10, 190, 32}},
                          {3, ItemKind::Button, "About", {40, 46, 50, 14}},
                          {4, ItemKind::CancelButton, "Cancel", {120, 56, 50, 14}},
                          {5, ItemKind::CheckBox, "Hidden", {10, 60, 50, 9}},
                          {6, ItemKind::CheckBox, "Off", {10, 70, 50, 9}},
                          {7, ItemKind::Popup, "", {10, 80, 50, 14}}},
                         240, 100);
        resources->dialogs[2] = makeTemplate(2,
                                             {{1, ItemKind::DefaultButton, "OK", {129, 12, 43, 14}},
                                              {2, ItemKind::Picture, "", {14, 26, 20, 20}}},
                                             186, 187);
        // One solid blue, so that a pixel check can tell the picture from the red outline drawn
        // over it.
        resources->pictures[16055] = solidPng(16, 16, QColor(0, 0, 255));
        resources->menus[700] = {700, "PrecisionPopup", {{1, "2"}, {2, "3"}, {3, "4"}}};
    }

    // Runs dialog 1 modally; `act` runs inside its loop each time a modal dialog comes up.
    int run(std::function<void(Dialog&)> act, ADMDialogInitProc init = InitErrorDialog) {
        // The hook is called for inner dialogs too, so `act` has to see that each one gets closed;
        // otherwise Modal would not return.
        manager->setModalHook(std::move(act));
        return dialog.Modal(plugin(), "Error Dialog", 1, 0, init, nullptr, 0);
    }
};

TEST_F(Modal, InitRunsBeforeShowingAndTheOpenDialogIsLogged) {
    run([](Dialog& d) { d.endModal(1); });
    EXPECT_FALSE(module.visibleDuringInit);
    const auto opened = records("dialog");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["name"].toString(), "Error Dialog");
    EXPECT_EQ(opened[0]["resource"].toInt(), 1);
    EXPECT_EQ(opened[0]["when"].toString(), "open");
    const QJsonObject message = opened[0]["items"].toArray()[1].toObject();
    EXPECT_EQ(message["id"].toInt(), 2);
    EXPECT_EQ(message["kind"].toString(), "text");
    EXPECT_EQ(message["text"].toString(), QString::fromUtf8("Not enough memory µ"));
    EXPECT_TRUE(message["visible"].toBool());
    // A text holds no value, which the record shows as null; a check box shows true or false.
    EXPECT_TRUE(message["value"].isNull());
    // Modal must leave nothing on the stack of open dialogs once it has returned.
    EXPECT_EQ(manager->modalDepth(), 0);
}

// The result is the id of the closing item itself, so Cancel gives 4, and Escape gives the same
// because it acts through the Cancel item. Each case waits for three ticks of a timer made outside
// the dialog, which can fire only if the nested loop serves it.
TEST_F(Modal, ReturnsTheIdOfTheItemThatClosedItWhileTimersKeepFiring) {
    struct Case {
        const char* name;
        std::function<void(Dialog&)> close;
        int result;
    };
    const std::vector<Case> cases = {
        {"OK", [this](Dialog&) { EXPECT_TRUE(pressItem(*manager, 1).ok()); }, 1},
        {"Cancel", [this](Dialog&) { EXPECT_TRUE(pressItem(*manager, 4).ok()); }, 4},
        {"Escape presses Cancel", [](Dialog& d) { QTest::keyClick(&d.window(), Qt::Key_Escape); },
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int ticks = 0;
        QTimer hostTimer;
        QObject::connect(&hostTimer, &QTimer::timeout, [&] { ++ticks; });
        hostTimer.start(1);
        const int result = run([&](Dialog& d) {
            // Close only once the host's timer has fired inside the dialog's loop.
            auto* wait = new QTimer(&d.window());
            // `wait` is captured by value because it is a local of the hook, which has returned by
            // the time the timer fires. The references are to objects that outlive the Modal call
            // or, like the dialog, its loop.
            QObject::connect(wait, &QTimer::timeout, [&, wait] {
                if (ticks < 3) return;
                // Stopped before closing, so that a further tick cannot close the dialog a second
                // time.
                wait->stop();
                c.close(d);
            });
            wait->start(1);
        });
        EXPECT_EQ(result, c.result);
        EXPECT_GE(ticks, 3);
    }
}

// The hook runs twice, the second time nested in the first. It starts with Error Dialog, where
// pressing item 3 calls OpenInner; that opens Inner and brings the hook up again at depth 2. Inner
// closes with 1, control comes back to the line after the press, and the outer dialog closes with
// 4.
TEST_F(Modal, ADialogOnTopRunsItsOwnLoopAndReturnsToTheOneBelow) {
    std::vector<std::string> seenOnTop;
    const int result = run([&](Dialog& d) {
        seenOnTop.push_back(manager->topmostModal()->name());
        if (d.name() == "Inner") {
            module.depthInside = manager->modalDepth();
            EXPECT_TRUE(pressItem(*manager, 1).ok());
            return;
        }
        itemSuite().SetNotifyProc(dialogSuite().GetItem(toRef(&d), 3), OpenInner);
        EXPECT_TRUE(pressItem(*manager, 3).ok()); // runs the inner dialog to its end
        // pressItem is given only an item id, so the outer dialog has to be on top again before
        // its item 4 is pressed.
        EXPECT_EQ(manager->topmostModal(), &d);
        EXPECT_TRUE(pressItem(*manager, 4).ok());
    });
    EXPECT_EQ(result, 4);
    EXPECT_EQ(module.innerResult, 1);
    EXPECT_EQ(module.depthInside, 2);
    EXPECT_EQ(seenOnTop, (std::vector<std::string>{"Error Dialog", "Inner"}));
}

TEST_F(Modal, AFailingInitShowsNothing) {
    bool shown = false;
    // -1 is the result of a failed init; it matches none of the template's item ids.
    EXPECT_EQ(run([&](Dialog&) { shown = true; }, FailingInit), -1);
    EXPECT_FALSE(shown);
    // Not even an "open" record is written, so the log lists only dialogs that came up.
    EXPECT_TRUE(records("dialog").empty());
}

TEST_F(Modal, DumpLogsTheItemsAndTheDrawProceduresUnderTheDialogsName) {
    run([this](Dialog& outer) {
        DialogRef d = toRef(&outer);
        dialogSuite().SetDrawProc(d, DrawOnDialog);
        ItemRef picture = dialog.GetItem(d, 2);
        item.Show(dialog.GetItem(d, 5), 0);
        // In dialog coordinates, 16 by 16 pixels. The item draws in its own coordinates, so the
        // record below gives the same area as (0, 0, 16, 16).
        const ViewRect pictureRect{60, 20, 76, 36};
        ItemRef made =
            dialog.CreateItem(d, 27, kADMPictureStaticType, &pictureRect, nullptr, nullptr, 0);
        item.SetPictureID(made, 16055, "Logo");
        item.SetDrawProc(made, DrawPictureItem);
        // Creating an item must leave references handed out earlier valid.
        ASSERT_EQ(picture, dialog.GetItem(d, 2));

        // Drops the record written on opening, so that only the dump's records are counted.
        log.clear();
        ASSERT_TRUE(dumpDialog(*manager).ok());
        const auto dumped = records("dialog");
        ASSERT_EQ(dumped.size(), 1u);
        EXPECT_EQ(dumped[0]["when"].toString(), "dump");
        const QJsonArray listed = dumped[0]["items"].toArray();
        // Seven items from the template and the one made here, which comes last as items[7].
        EXPECT_EQ(listed.size(), 8);
        EXPECT_FALSE(listed[4].toObject()["visible"].toBool());
        EXPECT_EQ(listed[4].toObject()["value"], QJsonValue(false));
        EXPECT_EQ(listed[7].toObject()["kind"].toString(), "picture");

        const auto draws = records("draw");
        // One record for the dialog's procedure, then one for item 27's.
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(draws[0]["dialog"].toString(), "Error Dialog");
        const QJsonObject text = draws[0]["ops"].toArray()[0].toObject();
        EXPECT_EQ(text["op"].toString(), "text");
        EXPECT_EQ(text["text"].toString(), "Gaugewren 2.01");
        EXPECT_EQ(text["font"].toInt(), kBoldDialogFont);
        EXPECT_EQ(draws[1]["item"].toInt(), 27);
        EXPECT_EQ(draws[1]["ops"].toArray()[0].toObject()["rect"], QJsonArray({0, 0, 16, 16}));

        // Painting outside a dump writes no records; the default drawing shows the picture
        // under what the procedure adds.
        log.clear();
        const QImage painted = fromRef(made)->widget()->grab().toImage();
        EXPECT_TRUE(records("draw").empty());
        EXPECT_EQ(painted.pixelColor(0, 0), QColor(255, 0, 0));
        EXPECT_EQ(painted.pixelColor(8, 8), QColor(0, 0, 255));
        outer.endModal(1);
    });
}

TEST_F(Modal, ActionsAPersonCouldNotDoAreRefusedWithTheReason) {
    EXPECT_EQ(pressItem(*manager, 1).error, "no dialog is open");
    run([this](Dialog& d) {
        item.Show(dialog.GetItem(toRef(&d), 5), 0);
        item.Enable(dialog.GetItem(toRef(&d), 6), 0);
        // The template gives item 7 no menu, so it is filled here with the three entries that the
        // index checks count on.
        list.SetMenuID(item.GetList(dialog.GetItem(toRef(&d), 7)), 700);
        struct Case {
            ActionResult result;
            const char* error;
        };
        // The actions run while the list is being built, so all have been tried before the first
        // message is compared.
        const std::vector<Case> cases = {
            {pressItem(*manager, 42), "dialog \"Error Dialog\" has no item 42"},
            {checkItem(*manager, 2, true),
             "item 2 of dialog \"Error Dialog\" is a text, not a check box"},
            {chooseRadio(*manager, 6),
             "item 6 of dialog \"Error Dialog\" is a checkbox, not a radio button"},
            {checkItem(*manager, 5, true), "item 5 of dialog \"Error Dialog\" is hidden"},
            {checkItem(*manager, 6, true), "item 6 of dialog \"Error Dialog\" is disabled"},
            {choosePopupEntry(*manager, 7, 3),
             "item 7 of dialog \"Error Dialog\" has 3 entries; there is no index 3"},
            {enterValue(*manager, 7, 2), "item 7 of dialog \"Error Dialog\" is a popup, not a "
                                         "numeric field"},
        };
        for (const auto& c : cases)
            EXPECT_EQ(c.result.error, c.error);
        // The refused check of the disabled box must not have changed its state on the way.
        EXPECT_FALSE(item.GetBooleanValue(dialog.GetItem(toRef(&d), 6)));
        // Indexes start at 0: with three entries, 2 is the last one and 3 was refused above.
        EXPECT_TRUE(choosePopupEntry(*manager, 7, 2).ok());
        EXPECT_EQ(entry.GetIndex(list.GetActiveEntry(item.GetList(dialog.GetItem(toRef(&d), 7)))),
                  2);
        d.endModal(1);
    });
}

// Running total of calls to the procedure below. It is not part of ModuleState, so the test sets
// it to 0 itself.
int boxNotifications = 0;
void CountNotification(ItemRef it, DialogNotifierRef n) {
    ++boxNotifications;
    // The default handling is what sets the new state; without it the box would keep its old one.
    itemSuite().DefaultNotify(it, n);
}

void ClearThenDefault(ItemRef it, DrawerRef dr) {
    // Recorded as an op of its own, ahead of anything the default drawing does.
    drawerSuite().Clear(dr);
    itemSuite().DefaultDraw(it, dr);
}

TEST_F(Modal, ABoxClickedIntoTheStateItHasIsLeftAloneWithoutANotification) {
    run([this](Dialog& d) {
        ItemRef box = dialog.GetItem(toRef(&d), 6);
        item.SetNotifyProc(box, CountNotification);
        boxNotifications = 0;
        const struct {
            bool on;
            // Totals so far, not calls per step. The box starts unchecked, so asking for off
            // leaves 0, on makes 1, on again stays at 1 and off makes 2.
            int notifications;
        } steps[] = {{false, 0}, {true, 1}, {true, 1}, {false, 2}};
        for (const auto& step : steps) {
            EXPECT_TRUE(checkItem(*manager, 6, step.on).ok());
            EXPECT_EQ(item.GetBooleanValue(box), int(step.on));
            EXPECT_EQ(boxNotifications, step.notifications);
        }
        d.endModal(1);
    });
}

// Builds a tree in which page holds section and box 6, and section holds the label, item 27.
// Hiding page therefore has to reach the label two levels down as well as the box directly below
// it.
TEST_F(Modal, TheRecordShowsWhatAPersonSeesOfGroupedItemsAndPictures) {
    run([this](Dialog& outer) {
        DialogRef d = toRef(&outer);
        const ViewRect nowhere{0, 0, 1, 1};
        ItemRef page = dialog.CreateItem(d, 300, kADMItemGroupType, &nowhere, nullptr, nullptr, 0);
        ItemRef section =
            dialog.CreateItem(d, 301, kADMItemGroupType, &nowhere, nullptr, nullptr, 0);
        const ViewRect labelRect{60, 20, 73, 31};
        ItemRef label =
            dialog.CreateItem(d, 27, kADMPictureStaticType, &labelRect, nullptr, nullptr, 0);
        resources->pictures[16061] = solidPng(13, 11, QColor(0, 0, 0));
        resources->pictures[16062] = solidPng(13, 11, QColor(128, 128, 128));
        item.SetPictureID(label, 16061, "GaugewrenScaleLabel");
        item.SetDisabledPictureID(label, 16062, "GaugewrenScaleLabelDis");
        item.SetDrawProc(label, ClearThenDefault);
        item.AddItem(section, label);
        item.AddItem(page, section);
        item.AddItem(section, page); // would hold itself: refused
        item.AddItem(page, dialog.GetItem(d, 6));

        // Each call clears the log and dumps afresh, so record 0 shows the items as they are now.
        auto described = [&](int id) {
            log.clear();
            EXPECT_TRUE(dumpDialog(*manager).ok());
            return gw::test::DialogItem(records("dialog").at(0), id);
        };
        EXPECT_EQ(described(27)["picture"].toInt(), 16061);
        item.Enable(label, 0);
        // A disabled picture item is recorded with its disabled picture, as that is the one on
        // screen.
        EXPECT_EQ(described(27)["picture"].toInt(), 16062);

        // Hidden with its group, at any depth; shown again with it, unless hidden itself.
        item.Show(page, 0);
        EXPECT_FALSE(described(27)["visible"].toBool());
        EXPECT_FALSE(described(6)["visible"].toBool());
        // Asks whether the widget would show if the window did, so the answer depends on the label
        // and its parents, not on the window's own state.
        EXPECT_FALSE(fromRef(label)->widget()->isVisibleTo(&outer.window()));
        EXPECT_EQ(checkItem(*manager, 6, true).error,
                  "item 6 of dialog \"Error Dialog\" is hidden");
        // Hidden by itself while its group is hidden too. Showing page again must bring back the
        // label but not this box.
        item.Show(dialog.GetItem(d, 6), 0);
        item.Show(page, 1);
        EXPECT_TRUE(described(27)["visible"].toBool());
        EXPECT_FALSE(described(6)["visible"].toBool());
        // section was never hidden itself, so it is visible again as soon as page is.
        EXPECT_EQ(item.IsVisible(section), 1);

        // The label's procedure clears its area before the picture goes on it.
        log.clear();
        ASSERT_TRUE(dumpDialog(*manager).ok());
        // Without this flag the test would pass even if no record for item 27 came, as the checks
        // in the loop would not run.
        bool cleared = false;
        for (const QJsonObject& draw : records("draw"))
            if (draw["item"].toInt() == 27) {
                const QJsonObject op = draw["ops"].toArray()[0].toObject();
                EXPECT_EQ(op["op"].toString(), "clear");
                // labelRect's size in the item's own coordinates: 73 - 60 = 13 wide and 31 - 20 =
                // 11 high.
                EXPECT_EQ(op["rect"], QJsonArray({0, 0, 13, 11}));
                cleared = true;
            }
        EXPECT_TRUE(cleared);
        outer.endModal(1);
    });
}

} // namespace
} // namespace gw::dialogs::testing
