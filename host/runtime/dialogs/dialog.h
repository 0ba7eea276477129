#pragma once
// A dialog made from a module's dialog template: its window, its items in creation order,
// its draw procedure, and its modal run.

#include "hostapi/adm_suites.h"

#include <QJsonObject>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QDialog;

namespace gw {
class DialogManager;
}
namespace gw::resources {
struct DialogTemplate;
}

namespace gw::dialogs {

class DialogWindow;
class Drawer;
class Item;
enum class ItemType;

class Dialog {
  public:
    Dialog(DialogManager& manager, PluginRef plugin, std::string name, int resourceId,
           void* userData);
    ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Sizes the window and makes the template's items, converting dialog units to pixels.
    void build(const resources::DialogTemplate& dialogTemplate);

    DialogManager& manager() const { return manager_; }
    PluginRef plugin() const { return plugin_; }
    const std::string& name() const { return name_; }
    int resourceId() const { return resourceId_; }
    void* userData() const { return userData_; }
    QDialog& window();

    // Items made at run time take their rectangle in pixels of the dialog.
    Item* createItem(int id, ItemType type, const ViewRect& bounds);
    void destroyItem(Item* item);
    Item* item(int id) const;
    Item* firstItem() const;
    Item* nextItem(const Item* item) const;
    const std::vector<std::unique_ptr<Item>>& items() const { return items_; }
    // The run of consecutive radio buttons, in item order, that a radio button belongs to.
    std::vector<Item*> radioGroupOf(const Item& radio) const;
    Item* firstItemOfType(ItemType type) const;
    // False when an item group that holds item is hidden.
    bool groupsShow(const Item& item) const;

    void setDrawProc(ADMDialogDrawProc proc);
    bool hasDrawProc() const { return drawProc_ != nullptr; }
    void runDrawProc(Drawer& drawer);
    void defaultDraw(Drawer& drawer);
    void update();
    void move(int h, int v);

    // Runs the window's own event loop until an item ends it; returns that item's id.
    int runModal();
    void endModal(int result);
    bool isRunningModal() const { return runningModal_; }

    // What a drawer on this dialog writes its record under, while the manager records.
    std::optional<QJsonObject> drawRecordHead(int itemId) const;
    // The "dialog" record: name, resource and every item.
    QJsonObject record() const;

  private:
    DialogManager& manager_;
    const PluginRef plugin_;
    const std::string name_;
    const int resourceId_;
    void* const userData_;
    std::unique_ptr<DialogWindow> window_;
    std::vector<std::unique_ptr<Item>> items_;
    ADMDialogDrawProc drawProc_ = nullptr;
    bool runningModal_ = false;
};

} // namespace gw::dialogs
