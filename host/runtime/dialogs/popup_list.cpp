/*
 * Keeps a popup's entries beside the combo box that shows them. The box alone holds the selection,
 * and active() uses its row as an index into the entries, so both must stay in the same order. If
 * the box is destroyed first, the QPointer turns null and selection calls do nothing.
 */
#include "host/runtime/dialogs/popup_list.h"

#include "host/runtime/module_text.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace gw::dialogs {

PopupList::PopupList(QComboBox& box, MenuLookup menus) : box_(&box), menus_(std::move(menus)) {}
PopupList::~PopupList() = default;

bool PopupList::fillFromMenu(int menuId) {
    const resources::Menu* menu = menus_ ? menus_(menuId) : nullptr;
    if (!menu) return false;
    fill(*menu);
    return true;
}

void PopupList::fill(const resources::Menu& menu) {
    // Frees the old entries, so Entry pointers from before are invalid from here on.
    entries_.clear();
    for (const auto& menuEntry : menu.entries) {
        auto entry = std::make_unique<Entry>();
        entry->list = this;
        entry->id = menuEntry.id;
        entry->index = int(entries_.size());
        entry->text = fromModuleResourceText(menuEntry.text);
        entries_.push_back(std::move(entry));
    }
    if (!box_) return;
    // Keeps changes made by code from being signalled as if the user had made them.
    const QSignalBlocker quiet(box_);
    box_->clear();
    for (const auto& entry : entries_)
        box_->addItem(entry->text);
    box_->setCurrentIndex(entries_.empty() ? -1 : 0);
}

Entry* PopupList::find(int id) {
    for (const auto& entry : entries_)
        if (entry->id == id) return entry.get();
    return nullptr;
}

Entry* PopupList::at(int index) {
    return index >= 0 && index < count() ? entries_[size_t(index)].get() : nullptr;
}

Entry* PopupList::active() {
    return box_ ? at(box_->currentIndex()) : nullptr;
}

void PopupList::select(const Entry& entry, bool selected) {
    if (!box_) return;
    const QSignalBlocker quiet(box_);
    // Deselecting an entry that is not current changes nothing, so another entry's selection
    // survives.
    if (selected)
        box_->setCurrentIndex(entry.index);
    else if (box_->currentIndex() == entry.index)
        box_->setCurrentIndex(-1);
}

QString PopupList::activeText() {
    const Entry* entry = active();
    return entry ? entry->text : QString();
}

} // namespace gw::dialogs
