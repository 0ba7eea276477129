#pragma once
// The entries of a popup item, filled from a menu resource of the module. Entries keep their
// menu ids and are counted from 0 in menu order.

#include "host/runtime/resources/resource_types.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;

namespace gw::dialogs {

class PopupList;

struct Entry {
    PopupList* list = nullptr;
    int id = 0;
    int index = 0;
    QString text;
};

class PopupList {
  public:
    // The module's menu resources by id; null for one it does not have.
    using MenuLookup = std::function<const resources::Menu*(int menuId)>;

    PopupList(QComboBox& box, MenuLookup menus);
    ~PopupList();

    // Replaces the entries; the first one is selected, as a popup always shows one. A menu the
    // module does not have leaves the list as it was.
    bool fillFromMenu(int menuId);
    void fill(const resources::Menu& menu);

    Entry* find(int id);
    Entry* at(int index);
    Entry* active();
    int count() const { return int(entries_.size()); }
    void select(const Entry& entry, bool selected);
    QString activeText();

  private:
    QPointer<QComboBox> box_;
    MenuLookup menus_;
    std::vector<std::unique_ptr<Entry>> entries_;
};

} // namespace gw::dialogs
