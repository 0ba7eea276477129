// What items hold and how a user's change reaches the module: popups filled from menus,
// numeric fields with ranges and number-to-text procedures, notifications and their default
// handling.
#include "fake_module.h"

#include "host/runtime/dialogs/dialog.h"
#include "host/runtime/dialogs/dialog_item.h"
#include "host/runtime/dialogs/handles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <string>

namespace gw::dialogs::testing {
namespace {

// What the module's procedures saw, for the test to look at.
struct Seen {
    int calls = 0;
    bool userChanged = false;
    bool otherType = true;
    int stateBefore = -1;
    int stateAfter = -1;
    int popupIndex = -2;
    float value = 0;
    bool passOn = true;
} seen;

const ADMItemSuite& items() {
    return itemSuite();
}

void RecordCheckChange(ItemRef it, DialogNotifierRef n) {
    ++seen.calls;
    seen.userChanged = notifierSuite().IsNotifierType(n, kADMUserChangedNotifier);
    seen.otherType = notifierSuite().IsNotifierType(n, "ADM Notify Something Else");
    seen.stateBefore = items().GetBooleanValue(it);
    if (seen.passOn) items().DefaultNotify(it, n);
    seen.stateAfter = items().GetBooleanValue(it);
}

void RecordPopupChange(ItemRef it, DialogNotifierRef) {
    ++seen.calls;
    seen.popupIndex = entrySuite().GetIndex(listSuite().GetActiveEntry(items().GetList(it)));
}

void RecordValue(ItemRef it, DialogNotifierRef) {
    ++seen.calls;
    seen.value = items().GetFloatValue(it);
}

// The scale field's way: six decimals, trailing zeros and point dropped.
int32_t FormatTrimmed(ItemRef, float value, char* text, int32_t maxLength) {
    std::snprintf(text, size_t(maxLength), "%1.6f", double(value));
    size_t length = std::strlen(text);
    while (length > 0 && text[length - 1] == '0')
        text[--length] = '\0';
    if (length > 0 && text[length - 1] == '.') text[--length] = '\0';
    return 1;
}

class Values : public DialogTest {
  protected:
    Values() {
        seen = Seen{};
        resources->menus[800] = {
            800,
            "Preferences Popup",
            {{1, "General"}, {2, "Highlighting"}, {3, "On-Screen Display"}, {4, "Glidescan"}}};
        d = create(makeTemplate(1, {{1, ItemKind::DefaultButton, "OK", {10, 10, 40, 14}},
                                    {6, ItemKind::Popup, "", {15, 6, 93, 14}, 800},
                                    {7, ItemKind::Popup, "", {15, 26, 93, 14}},
                                    {8, ItemKind::NumericField, "", {15, 46, 50, 13}},
                                    {9, ItemKind::CheckBox, "Bold font", {15, 66, 50, 9}}}));
    }
    ItemRef at(int id) { return dialog.GetItem(d, id); }

    DialogRef d = nullptr;
};

TEST_F(Values, PopupIsFilledFromItsMenuWithEntryIdsAndIndexes) {
    // The template's menu fills item 6 at once; item 7 is filled by the module.
    EXPECT_EQ(list.NumberOfEntries(item.GetList(at(6))), 4);
    ListRef l = item.GetList(at(7));
    EXPECT_EQ(list.NumberOfEntries(l), 0);
    list.SetMenuID(l, 800);
    ASSERT_EQ(list.NumberOfEntries(l), 4);
    EXPECT_EQ(entry.GetIndex(list.GetActiveEntry(l)), 0);

    EntryRef third = list.FindEntry(l, 3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(entry.GetIndex(third), 2);
    EXPECT_EQ(entry.GetID(list.IndexEntry(l, 3)), 4);
    entry.Select(third, 1);
    EXPECT_EQ(entry.GetIndex(list.GetActiveEntry(l)), 2);
    char text[32];
    item.GetText(at(7), text, sizeof text);
    EXPECT_STREQ(text, "On-Screen Display");

    // Ids that are not there, and a menu the module lacks, change nothing.
    EXPECT_EQ(list.FindEntry(l, 12), nullptr);
    entry.Select(list.FindEntry(l, 12), 1);
    list.SetMenuID(l, 999);
    EXPECT_EQ(list.NumberOfEntries(l), 4);
    EXPECT_EQ(entry.GetIndex(list.GetActiveEntry(l)), 2);
}

TEST_F(Values, ChoosingAPopupEntryNotifiesWithTheNewIndex) {
    item.SetNotifyProc(at(6), RecordPopupChange);
    auto* box = static_cast<QComboBox*>(fromRef(at(6))->widget());
    // The user picks an entry: Qt changes the selection, then says so.
    box->setCurrentIndex(3);
    emit box->activated(3);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.popupIndex, 3);
    // The module's own selection is no user change.
    entry.Select(list.FindEntry(item.GetList(at(6)), 2), 1);
    EXPECT_EQ(seen.calls, 1);
}

TEST_F(Values, NumericFieldsKeepTheirRangeAndShowTheirPrecision) {
    struct Case {
        const char* name;
        float minimum, maximum;
        int precision; // -2: not set
        bool formatter;
        float given;
        const char* typed; // what the user types afterwards, or null
        float value;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"whole number inside", 1, 50, -2, false, 20, nullptr, 20, "20"},
        {"above the maximum", 1, 50, -2, false, 75, nullptr, 50, "50"},
        {"typed below the minimum", 1, 50, -2, false, 20, "0", 1, "1"},
        {"typed fraction rounds", 1, 50, -2, false, 20, "2.6", 3, "3"},
        {"one decimal", 1, 99, 1, false, 10, "12.26", 12.3f, "12.3"},
        {"as many as needed", 2, 1000, -1, false, 19, nullptr, 19, "19"},
        {"comma for the point", 2, 1000, -1, false, 19, "2,5", 2.5f, "2.5"},
        {"not a number keeps the value", 2, 1000, -1, false, 19, "abc", 19, "19"},
        {"procedure formats", 0.000001f, 1000000, -2, true, 5000, nullptr, 5000, "5000"},
        {"procedure with fraction", 0.000001f, 1000000, -2, true, 0.25f, nullptr, 0.25f, "0.25"},
        {"procedure keeps typed digits", 0.000001f, 1000000, -2, true, 1, "1234.5678", 1234.5678f,
         "1234.567749"},
        {"procedure at the lower bound", 0.000001f, 1000000, -2, true, 0, nullptr, 0.000001f,
         "0.000001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seen = Seen{};
        ItemRef field = at(8);
        item.SetFloatToTextProc(field, c.formatter ? FormatTrimmed : nullptr);
        item.SetMinFloatValue(field, -1e9f);
        item.SetMaxFloatValue(field, 1e9f);
        item.SetPrecision(field, c.precision == -2 ? 0 : c.precision);
        item.SetFloatValue(field, c.given);
        item.SetMinFloatValue(field, c.minimum);
        item.SetMaxFloatValue(field, c.maximum);
        item.SetNotifyProc(field, RecordValue);
        auto* edit = static_cast<QLineEdit*>(fromRef(field)->widget());
        if (c.typed) {
            edit->selectAll();
            QTest::keyClicks(edit, c.typed);
            QTest::keyClick(edit, Qt::Key_Return);
        }
        EXPECT_FLOAT_EQ(item.GetFloatValue(field), c.value);
        EXPECT_EQ(edit->text().toStdString(), c.shown);
        const bool accepted = c.typed && std::string(c.typed) != "abc";
        EXPECT_EQ(seen.calls, accepted ? 1 : 0);
        if (accepted) {
            EXPECT_FLOAT_EQ(seen.value, c.value);
        }
    }
    EXPECT_EQ(item.GetIntValue(at(8)), 0); // 0.000001 as a whole number
}

TEST_F(Values, AUserChangeIsNotifiedAndTheDefaultHandlingSetsTheNewState) {
    ItemRef box = at(9);
    auto* widget = static_cast<QCheckBox*>(fromRef(box)->widget());
    item.SetNotifyProc(box, RecordCheckChange);

    widget->click();
    EXPECT_EQ(seen.calls, 1);
    EXPECT_TRUE(seen.userChanged);
    EXPECT_FALSE(seen.otherType);
    EXPECT_EQ(seen.stateBefore, 0); // the procedure runs before the state changes...
    EXPECT_EQ(seen.stateAfter, 1);  // ...and the default handling changes it
    EXPECT_TRUE(widget->isChecked());

    // A procedure that does not pass the change on keeps the old state.
    seen.passOn = false;
    widget->click();
    EXPECT_EQ(seen.calls, 2);
    EXPECT_EQ(seen.stateAfter, 1);
    EXPECT_TRUE(widget->isChecked());

    // Without a procedure the default handling runs by itself.
    item.SetNotifyProc(box, nullptr);
    widget->click();
    EXPECT_FALSE(widget->isChecked());
    EXPECT_EQ(seen.calls, 2);
}

TEST_F(Values, TheModulesDeltaByteReadsAsADeltaSignBothWays) {
    // Templates keep the byte as U+00BC, the character ISO 8859-1 has there.
    DialogRef fields =
        create(makeTemplate(2, {{17, ItemKind::CheckBox, "\u00BCX", {23, 153, 26, 9}},
                                {18, ItemKind::CheckBox, "", {54, 153, 27, 9}}}));
    ItemRef deltaX = dialog.GetItem(fields, 17);
    EXPECT_EQ(fromRef(deltaX)->text(), QString::fromUtf8("ΔX"));
    EXPECT_EQ(static_cast<QCheckBox*>(fromRef(deltaX)->widget())->text(), QString::fromUtf8("ΔX"));
    char text[16];
    item.GetText(deltaX, text, sizeof text);
    EXPECT_STREQ(text, "\xBCX");

    ItemRef deltaY = dialog.GetItem(fields, 18);
    item.SetText(deltaY, "\xBCY: 5 \xB0");
    EXPECT_EQ(fromRef(deltaY)->text(), QString::fromUtf8("ΔY: 5 °"));
}

} // namespace
} // namespace gw::dialogs::testing
