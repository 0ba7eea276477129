// Dialogs made from templates: which widget each item kind becomes, where it sits, the order
// items are walked in, radio groups and item groups.
#include "fake_module.h"

#include "host/runtime/dialogs/dialog.h"
#include "host/runtime/dialogs/dialog_item.h"
#include "host/runtime/dialogs/handles.h"
#include "host/runtime/dialogs/item_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace gw::dialogs::testing {
namespace {

using Layout = DialogTest;

// Gives null for an item group, which has no widget of its own.
QWidget* widgetOf(ItemRef item) {
    return fromRef(item)->widget();
}

// A function template, so that is<QLabel> and the like can be stored as pointers in the table of
// cases. A null widget gives false, and a class derived from Widget passes.
template <class Widget> bool is(QWidget* widget) {
    return dynamic_cast<Widget*>(widget) != nullptr;
}

// Builds one dialog with an item of each kind, ids 1 to 9, in rows 20 template units apart. Each
// item is then checked for its type name, its scaled rectangle and its Qt class.
TEST_F(Layout, EachItemKindBecomesItsWidgetAtItsPixelRectangle) {
    struct Case {
        ItemKind kind;
        const char* typeName;
        bool (*isItsWidget)(QWidget*);
    };
    const std::vector<Case> cases = {
        {ItemKind::Button, "ADM Push Button Type", is<QPushButton>},
        {ItemKind::DefaultButton, "ADM Default Button Type", is<QPushButton>},
        {ItemKind::CancelButton, "ADM Cancel Button Type", is<QPushButton>},
        {ItemKind::RadioButton, "ADM Radio Button Type", is<QRadioButton>},
        {ItemKind::CheckBox, "ADM Check Box Type", is<QCheckBox>},
        {ItemKind::Text, "ADM Text Static Type", is<QLabel>},
        {ItemKind::Popup, "ADM Popup List Type", is<QComboBox>},
        {ItemKind::NumericField, "ADM Numeric Edit Type", is<QLineEdit>},
        {ItemKind::Picture, "ADM Picture Static Type", is<PictureView>},
    };
    std::vector<DialogItem> items;
    for (size_t i = 0; i < cases.size(); ++i)
        items.push_back({int(i) + 1, cases[i].kind, "Item", {237, 17 + 20 * int(i), 50, 14}});
    DialogRef d = create(makeTemplate(16058, items, 295, 372));
    ASSERT_NE(d, nullptr);
    // Sizes are rounded to whole pixels: 516.25 becomes 516, and 604.5 goes up to 605.
    EXPECT_EQ(fromRef(d)->window().size(), QSize(516, 605)); // 295 x 1.75, 372 x 1.625

    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].typeName);
        ItemRef it = dialog.GetItem(d, int(i) + 1);
        ASSERT_NE(it, nullptr);
        EXPECT_STREQ(item.GetItemType(it), cases[i].typeName);
        ViewRect bounds;
        item.GetBoundsRect(it, &bounds);
        // 237 x 1.75 = 414.75, (237 + 50) x 1.75 = 502.25; the rows step 20 x 1.625.
        const int top = int(std::lround((17 + 20 * int(i)) * 1.625));
        // 31 is the top 17 plus the height 14. Edges are rounded one by one, not the height: the
        // first row runs from 27.625 to 50.375, so from 28 to 50, which is 22 pixels although 14 x
        // 1.625 is 22.75.
        const int bottom = int(std::lround((31 + 20 * int(i)) * 1.625));
        EXPECT_EQ(bounds.left, 415);
        EXPECT_EQ(bounds.right, 502);
        EXPECT_EQ(bounds.top, top);
        EXPECT_EQ(bounds.bottom, bottom);
        // Stops the test here, as the checks below use the widget.
        ASSERT_NE(widgetOf(it), nullptr);
        EXPECT_TRUE(cases[i].isItsWidget(widgetOf(it)));
        EXPECT_EQ(widgetOf(it)->x(), 415);
    }
    // Id 2 is the DefaultButton case.
    EXPECT_TRUE(static_cast<QPushButton*>(widgetOf(dialog.GetItem(d, 2)))->isDefault());
}

// Covers items added with CreateItem after the template: pixel rectangles, items without a widget,
// an unknown type, and the walk before and after one is destroyed.
TEST_F(Layout, ItemsMadeAtRunTimeKeepTheirPixelsAndAreWalkedInCreationOrder) {
    DialogRef d = create(makeTemplate(1, {{1, ItemKind::DefaultButton, "OK", {10, 10, 40, 14}},
                                          {2, ItemKind::Text, "Label", {10, 30, 40, 9}}}));
    const ViewRect frameRect{27, 39, 387, 94};
    ItemRef frame = dialog.CreateItem(d, 97, kADMFrameType, &frameRect, nullptr, nullptr, 0);
    item.SetText(frame, "Mode:");
    const ViewRect none{0, 0, 1, 1};
    ItemRef group = dialog.CreateItem(d, 300, kADMItemGroupType, &none, nullptr, nullptr, 0);
    // An unknown type name gives null and leaves no item behind; the walk below does not meet id
    // 5.
    EXPECT_EQ(dialog.CreateItem(d, 5, "No Such Type", &none, nullptr, nullptr, 0), nullptr);

    ViewRect bounds;
    item.GetBoundsRect(frame, &bounds);
    // Template scaling would have turned 27 into 47.
    EXPECT_EQ(bounds.left, 27);
    EXPECT_EQ(bounds.bottom, 94);
    EXPECT_EQ(static_cast<QGroupBox*>(widgetOf(frame))->title(), "Mode:");
    EXPECT_EQ(widgetOf(group), nullptr);

    std::vector<int> walked;
    // GetItem with -1 starts the walk at the first item, and null ends it. The item group is
    // walked too, although it has no widget.
    for (ItemRef it = dialog.GetItem(d, -1); it; it = dialog.GetNextItem(d, it))
        walked.push_back(item.GetID(it));
    EXPECT_EQ(walked, (std::vector<int>{1, 2, 97, 300}));

    // Destroying one closes the gap; the walk never sees it again.
    dialog.DestroyItem(d, dialog.GetItem(d, 2));
    EXPECT_EQ(dialog.GetItem(d, 2), nullptr);
    // With the label gone, the frame made at run time follows the OK button directly.
    EXPECT_EQ(dialog.GetNextItem(d, dialog.GetItem(d, 1)), frame);
}

// The text item with id 3 splits the buttons into two groups, {1, 2} and {4, 5, 6}.
TEST_F(Layout, ConsecutiveRadioButtonsFormOneGroup) {
    DialogRef d = create(makeTemplate(1, {{1, ItemKind::RadioButton, "A", {10, 10, 40, 9}},
                                          {2, ItemKind::RadioButton, "B", {60, 10, 40, 9}},
                                          {3, ItemKind::Text, "", {10, 30, 8, 8}},
                                          {4, ItemKind::RadioButton, "C", {10, 50, 40, 9}},
                                          {5, ItemKind::RadioButton, "D", {60, 50, 40, 9}},
                                          {6, ItemKind::RadioButton, "E", {110, 50, 40, 9}}}));
    // One digit for each radio button, in the order 1, 2, 4, 5, 6, so "10100" means that 1 and 4
    // are set.
    auto state = [&] {
        std::string bits;
        for (int id : {1, 2, 4, 5, 6})
            bits += item.GetBooleanValue(dialog.GetItem(d, id)) ? '1' : '0';
        return bits;
    };
    item.SetBooleanValue(dialog.GetItem(d, 1), 1);
    item.SetBooleanValue(dialog.GetItem(d, 4), 1);
    // Both stay set, which shows that setting 4 does not reach across the text item to 1.
    EXPECT_EQ(state(), "10100");

    // A real click: the group the clicked button is in changes, the other does not.
    static_cast<QRadioButton*>(widgetOf(dialog.GetItem(d, 2)))->click();
    // Button 2 took over from 1, while 4 in the other group kept its state.
    EXPECT_EQ(state(), "01100");
    static_cast<QRadioButton*>(widgetOf(dialog.GetItem(d, 6)))->click();
    EXPECT_EQ(state(), "01001");
    // Set from the program, the others of its group clear as well.
    item.SetBooleanValue(dialog.GetItem(d, 5), 1);
    EXPECT_EQ(state(), "01010");
    // A group may also have none set.
    item.SetBooleanValue(dialog.GetItem(d, 5), 0);
    // Clearing 5 sets no other button in its place, and 2 stays set.
    EXPECT_EQ(state(), "01000");
}

TEST_F(Layout, RadioButtonsCopiedAtRunTimeGroupByCreationOrder) {
    DialogRef d = create(makeTemplate(1, {{1, ItemKind::DefaultButton, "OK", {10, 10, 40, 14}}}));
    // All the items made below share this rectangle, so their grouping cannot come from where they
    // sit.
    const ViewRect r{10, 40, 80, 55};
    std::vector<ItemRef> radios;
    for (int id : {8, 9}) {
        radios.push_back(
            dialog.CreateItem(d, id, "ADM Radio Button Type", &r, nullptr, nullptr, 0));
        item.SetText(radios.back(), "Mode");
    }
    // Ends the group of 8 and 9, so that 11 starts a new one.
    ItemRef label = dialog.CreateItem(d, 10, "ADM Text Static Type", &r, nullptr, nullptr, 0);
    ItemRef other = dialog.CreateItem(d, 11, "ADM Radio Button Type", &r, nullptr, nullptr, 0);
    ASSERT_NE(label, nullptr);
    // Set before the other two, so that a wrongly shared group would clear it and fail the last
    // check.
    item.SetBooleanValue(other, 1);
    item.SetBooleanValue(radios[0], 1);
    item.SetBooleanValue(radios[1], 1);
    EXPECT_FALSE(item.GetBooleanValue(radios[0]));
    EXPECT_TRUE(item.GetBooleanValue(radios[1]));
    EXPECT_TRUE(item.GetBooleanValue(other));
}

// The groups are nested: page holds item 1, the frame and inner, and inner holds item 2. Item 3 is
// in neither and must never change.
TEST_F(Layout, AnItemGroupShowsHidesAndEnablesAllItsMembers) {
    DialogRef d = create(makeTemplate(1, {{1, ItemKind::CheckBox, "In page", {10, 10, 80, 9}},
                                          {2, ItemKind::NumericField, "", {10, 30, 40, 13}},
                                          {3, ItemKind::CheckBox, "Outside", {10, 50, 80, 9}}}));
    const ViewRect none{0, 0, 1, 1};
    ItemRef page = dialog.CreateItem(d, 300, kADMItemGroupType, &none, nullptr, nullptr, 0);
    ItemRef inner = dialog.CreateItem(d, 301, kADMItemGroupType, &none, nullptr, nullptr, 0);
    const ViewRect frameRect{5, 5, 150, 80};
    ItemRef frame = dialog.CreateItem(d, 97, kADMFrameType, &frameRect, nullptr, nullptr, 0);
    item.AddItem(page, dialog.GetItem(d, 1));
    item.AddItem(page, inner);
    item.AddItem(inner, dialog.GetItem(d, 2));
    item.AddItem(page, frame);
    // Qt reports a widget as visible only when its window is shown too, so the isVisible checks
    // need this.
    fromRef(d)->window().show();

    auto visible = [&](int id) { return item.IsVisible(dialog.GetItem(d, id)) != 0; };
    item.Show(page, 0);
    EXPECT_FALSE(visible(1));
    // Item 2 is reached only through inner, so this shows that hiding passes down the nested
    // group.
    EXPECT_FALSE(visible(2));
    EXPECT_FALSE(visible(97));
    EXPECT_TRUE(visible(3));
    // The item's own state and the Qt widget are checked separately, since the two could drift
    // apart.
    EXPECT_FALSE(widgetOf(dialog.GetItem(d, 2))->isVisible());
    EXPECT_TRUE(widgetOf(dialog.GetItem(d, 3))->isVisible());

    item.Show(page, 1);
    // The page is shown again first, so the checks below also prove that disabled members stay
    // visible.
    item.Enable(page, 0);
    EXPECT_TRUE(visible(2));
    EXPECT_TRUE(widgetOf(dialog.GetItem(d, 2))->isVisible());
    EXPECT_FALSE(item.IsEnabled(dialog.GetItem(d, 1)));
    EXPECT_FALSE(item.IsEnabled(dialog.GetItem(d, 2)));
    EXPECT_FALSE(widgetOf(dialog.GetItem(d, 2))->isEnabled());
    EXPECT_TRUE(item.IsEnabled(dialog.GetItem(d, 3)));

    // A member destroyed leaves the group working for the rest.
    dialog.DestroyItem(d, dialog.GetItem(d, 1));
    item.Enable(page, 1);
    // Item 2 still gets the change through inner, although page has lost its first member.
    EXPECT_TRUE(item.IsEnabled(dialog.GetItem(d, 2)));
}

} // namespace
} // namespace gw::dialogs::testing
