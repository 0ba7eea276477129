// What the built module carries: its property list, dialogs, menus and string list, as the
// host reads them back from the file.

#include "module_file_fixture.h"

namespace gw::resources::testing {
namespace {

// Opens the module on the first call and keeps it until the process ends, so the tests in this
// file read one shared object. If open throws, the static stays uninitialised and the next test to
// call this tries again.
const ModuleResources& builtModule() {
    static const ModuleResources resources = ModuleResources::open(kModuleFile);
    return resources;
}

TEST(ModuleContents, PropertyListAnnouncesThePlugin) {
    const PluginProperties& properties = builtModule().properties();
    EXPECT_EQ(properties.kind, "SPEA");
    EXPECT_EQ(properties.interfaceVersion, 2u);
    EXPECT_EQ(properties.entryPoint, "PluginMain");
    EXPECT_EQ(properties.name, "Gaugewren");
}

// One expected dialog header. The rows are filled by position, so {16062, ..., 351, 354, 10, 23}
// reads as 351 wide, 354 high, font size 10 and 23 items.
struct DialogHeaderCase {
    int id;
    const char* title;
    int width, height;
    int fontSize;
    size_t itemCount;
};

TEST(ModuleContents, DialogHeaders) {
    const DialogHeaderCase cases[] = {
        {16050, "About Gaugewren", 186, 187, 9, 2},
        {16051, "Plug-in Error", 240, 78, 9, 4},
        {16058, "Gaugewren Tool Preferences", 295, 372, 9, 6},
        {16059, "General Preferences", 351, 358, 9, 24},
        {16060, "Highlighting Preferences", 352, 287, 9, 13},
        {16061, "On-Screen Display Preferences", 351, 394, 9, 30},
        {16062, "Glidescan Preferences", 351, 354, 10, 23},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.id);
        const DialogTemplate* dialog = builtModule().dialog(expected.id);
        // The checks below dereference the pointer, so a missing dialog has to end the test here.
        // The remaining rows are then not checked in that run.
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->title, expected.title);
        EXPECT_EQ(dialog->width, expected.width);
        EXPECT_EQ(dialog->height, expected.height);
        EXPECT_EQ(dialog->fontName, "Tahoma");
        EXPECT_EQ(dialog->fontSize, expected.fontSize);
        EXPECT_EQ(dialog->items.size(), expected.itemCount);
    }
}

// The preferences frame renumbers the page items by their order in the template, so each
// template must hold ids 1..N in that order.
TEST(ModuleContents, PageTemplateItemsAreNumberedInOrder) {
    // 16059 to 16062 inclusive are the four page templates. An empty page would pass the inner
    // loop; the item counts in DialogHeaders (24, 13, 30 and 23) rule that out.
    for (int id = 16059; id <= 16062; ++id) {
        SCOPED_TRACE(id);
        const DialogTemplate* page = builtModule().dialog(id);
        ASSERT_NE(page, nullptr);
        // The index starts at 0 and the ids at 1, so the item at index 23 of page 16059 must have
        // id 24.
        for (size_t i = 0; i < page->items.size(); ++i)
            EXPECT_EQ(page->items[i].id, int(i + 1));
    }
}

// One expected item. The menu field is 0 for an item without a menu and otherwise the id of the
// menu its popup shows.
struct ItemCase {
    int dialog;
    int item;
    ItemKind kind;
    const char* text;
    DialogUnitRect rect;
    int menu;
};

TEST(ModuleContents, DialogItems) {
    using K = ItemKind;
    const ItemCase cases[] = {
        {16050, 1, K::DefaultButton, "OK", {129, 12, 43, 14}, 0},
        {16050, 2, K::Text, "A better measuring tool.", {14, 26, 93, 12}, 0},
        {16051, 2, K::Text, "Message", {40, 10, 190, 32}, 0},
        {16051, 3, K::Text, "Code", {40, 46, 120, 9}, 0},
        {16058, 1, K::DefaultButton, "OK", {237, 17, 50, 14}, 0},
        {16058, 2, K::CancelButton, "Cancel", {237, 36, 50, 14}, 0},
        {16058, 5, K::Button, "About", {237, 349, 50, 14}, 0},
        {16058, 6, K::Popup, "", {15, 6, 93, 14}, 800},
        {16059, 6, K::Popup, "", {57, 77, 27, 30}, 700},
        {16059,
         17,
         K::CheckBox,
         "Require Shift with Alt for angle/distance rotation",
         {24, 197, 168, 9},
         0},
        {16059, 22, K::NumericField, "", {44, 273, 50, 13}, 0},
        {16059, 24, K::Popup, "", {127, 273, 85, 13}, 900},
        {16060, 6, K::RadioButton, "", {22, 115, 12, 27}, 0},
        {16060, 13, K::Text, "along path was measured", {52, 203, 156, 9}, 0},
        {16061, 12, K::NumericField, "", {121, 76, 23, 13}, 0},
        {16061, 17, K::CheckBox, "\u00BCX", {23, 153, 26, 9}, 0},
        {16061, 18, K::CheckBox, "\u00BCY", {54, 153, 27, 9}, 0},
        {16061, 29, K::RadioButton, "Endpoint, then centered", {125, 199, 90, 11}, 0},
        {16062, 9, K::NumericField, "", {39, 127, 28, 13}, 0},
        {16062, 15, K::CheckBox, "Show handle information", {23, 207, 92, 9}, 0},
        {16062, 23, K::CheckBox, "Show handle angle", {23, 320, 77, 9}, 0},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(std::to_string(expected.dialog) + " item " + std::to_string(expected.item));
        const DialogTemplate* dialog = builtModule().dialog(expected.dialog);
        ASSERT_NE(dialog, nullptr);
        const DialogItem* item = dialog->item(expected.item);
        ASSERT_NE(item, nullptr);
        // Comparing names instead of enum values lets a failed check print which kinds differ.
        EXPECT_EQ(itemKindName(item->kind), itemKindName(expected.kind));
        EXPECT_EQ(item->text, expected.text);
        EXPECT_EQ(item->rect, expected.rect);
        EXPECT_EQ(item->menuId, expected.menu);
    }
}

// These three menus are the ones the popup rows in DialogItems refer to: 800 from dialog 16058,
// and 700 and 900 from dialog 16059. Renumbering a menu means changing both tests.
TEST(ModuleContents, Menus) {
    const Menu* pages = builtModule().menu(800);
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->name, "Preferences Popup");
    // The size is asserted before entries are indexed, since reading past the end of the list
    // would be undefined. Ids run one ahead of indexes, so entries[2] has id 3.
    ASSERT_EQ(pages->entries.size(), 4u);
    EXPECT_EQ(pages->entries[2].id, 3);
    EXPECT_EQ(pages->entries[2].text, "On-Screen Display");

    const Menu* precision = builtModule().menu(700);
    ASSERT_NE(precision, nullptr);
    ASSERT_EQ(precision->entries.size(), 3u);
    EXPECT_EQ(precision->entries[0].text, "2");
    EXPECT_EQ(precision->entries[2].text, "4");

    // The entry index is the unit code: "Inches" is 5.
    const Menu* units = builtModule().menu(900);
    ASSERT_NE(units, nullptr);
    ASSERT_EQ(units->entries.size(), 11u);
    EXPECT_EQ(units->entries[5].text, "Inches");
    // The last of 11 entries has index 10 and id 11; a unit code taken from the id would be one
    // too high.
    EXPECT_EQ(units->entries[10].id, 11);
    EXPECT_EQ(units->entries[10].text, "Miles (decimal)");
}

TEST(ModuleContents, ErrorStringListReadsBackItsSevenEntriesThenEmpty) {
    const char* expected[] = {
        "<Mac strings begin at index 1>",
        "-108",
        "The filter cannot complete because there isn't enough memory (RAM) available.",
        "271",
        "The filter cannot complete because there isn't enough memory (RAM) available.",
        "<Others>",
        "The filter cannot complete because of an unknown error.",
    };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(builtModule().string(16050, i), expected[i]) << "entry " << i;
    // 7 is the first index after the last entry and -1 lies below the first. Both must give an
    // empty text, so a caller can walk the list until it reads one.
    for (int beyond : {7, 8, 1000, -1})
        EXPECT_EQ(builtModule().string(16050, beyond), "") << "entry " << beyond;
    // An unknown list answers like an index past the end, so a caller can't tell the two apart
    // from the result.
    EXPECT_EQ(builtModule().string(16999, 0), "") << "a list the module does not have";
}

} // namespace
} // namespace gw::resources::testing
