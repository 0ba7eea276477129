#pragma once
// The kinds of dialog item the host makes, with the type names the module sees and the
// words the log uses.

#include "hostapi/resource_format.h"

#include <optional>
#include <string_view>

namespace gw::dialogs {

enum class ItemType {
    PushButton,
    DefaultButton,
    CancelButton,
    RadioButton,
    CheckBox,
    StaticText,
    Popup,
    NumericField,
    Picture,
    AlertIcon,
    Frame,
    Group,
};

// "ADM Push Button Type" and so on; the module copies items by these names.
const char* typeName(ItemType type);
std::optional<ItemType> typeFromName(std::string_view name);
// The template's word for the kind ("checkbox", "radio", ...), plus "frame" and "group".
const char* logKind(ItemType type);
ItemType typeFromTemplate(resources::ItemKind kind);

inline bool isPushButton(ItemType type) {
    return type == ItemType::PushButton || type == ItemType::DefaultButton ||
           type == ItemType::CancelButton;
}

} // namespace gw::dialogs
