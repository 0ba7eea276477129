#pragma once
// A module as the dialog manager sees it, kept in memory: templates, menus and pictures that a
// test writes down, the suites it calls, and the log records the host writes meanwhile.

#include "host/runtime/dialogs/dialog_manager.h"
#include "host/runtime/dialogs/dialog_suites.h"
#include "host/runtime/resources/resource_types.h"

#include <QColor>
#include <QImage>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace gw::dialogs::testing {

using resources::DialogItem;
using resources::DialogTemplate;
using resources::ItemKind;

class FakeResources : public ResourceProvider {
  public:
    std::map<int, DialogTemplate> dialogs;
    std::map<int, resources::Menu> menus;
    std::map<int, std::vector<unsigned char>> pictures;
    std::set<int> failingIcons;

    const DialogTemplate* dialog(PluginRef, int id) const override { return find(dialogs, id); }
    const resources::Menu* menu(PluginRef, int id) const override { return find(menus, id); }
    const std::vector<unsigned char>* picture(PluginRef, int id) const override {
        return find(pictures, id);
    }
    bool iconLoadFails(int id) const override { return failingIcons.contains(id); }

  private:
    template <class Map> static const typename Map::mapped_type* find(const Map& map, int id) {
        auto found = map.find(id);
        return found == map.end() ? nullptr : &found->second;
    }
};

// A picture of one colour, as PNG bytes.
std::vector<unsigned char> solidPng(int width, int height, QColor color);

DialogTemplate makeTemplate(int id, std::vector<DialogItem> items, int width = 200,
                            int height = 100);

// Every test runs with a QApplication (offscreen), a dialog manager on FakeResources and the
// log records of its run collected.
class DialogTest : public ::testing::Test {
  protected:
    DialogTest();
    ~DialogTest() override;

    PluginRef plugin() const { return reinterpret_cast<PluginRef>(0x1234); }
    // Creates a dialog (not shown) from a template given to the fake module under `id`.
    DialogRef create(const DialogTemplate& dialogTemplate, ADMDialogInitProc init = nullptr);
    std::vector<QJsonObject> records(const QString& ev) const;

    const ADMDialogSuite& dialog = dialogSuite();
    const ADMItemSuite& item = itemSuite();
    const ADMListSuite& list = listSuite();
    const ADMEntrySuite& entry = entrySuite();
    const ADMIconSuite& icon = iconSuite();
    const ADMDrawerSuite& drawer = drawerSuite();
    const ADMNotifierSuite& notifier = notifierSuite();

    FakeResources* resources = nullptr; // owned by the manager
    std::unique_ptr<DialogManager> manager;
    std::vector<QJsonObject> log;
};

} // namespace gw::dialogs::testing
