#pragma once
// What a module's resources hold, decoded: the types the host runtime works with.

#include "hostapi/resource_format.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gw::resources {

// The module's announcement of itself, read before any of its code is loaded.
struct PluginProperties {
    std::string kind;              // four characters, "SPEA" for a plug-in the host can drive
    uint32_t interfaceVersion = 0; // the message interface the module was built for
    std::string entryPoint;        // the exported function to call
    std::string name;
};

// Dialog-unit rectangle as the templates store it; the dialog manager converts to pixels.
struct DialogUnitRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const DialogUnitRect&) const = default;
};

struct DialogItem {
    int id = 0;
    ItemKind kind = ItemKind::Text;
    std::string text; // UTF-8
    DialogUnitRect rect;
    int menuId = 0; // popups are filled from this menu; 0 for none
};

struct DialogTemplate {
    int id = 0;
    std::string title;
    int width = 0; // dialog units
    int height = 0;
    std::string fontName;
    int fontSize = 0; // points
    std::vector<DialogItem> items;

    const DialogItem* item(int itemId) const {
        for (const auto& candidate : items)
            if (candidate.id == itemId) return &candidate;
        return nullptr;
    }
};

struct MenuEntry {
    int id = 0;
    std::string text;
};

struct Menu {
    int id = 0;
    std::string name;
    std::vector<MenuEntry> entries;
};

struct StringList {
    int id = 0;
    std::vector<std::string> strings; // UTF-8
};

// A monochrome cursor: each pixel black, white or see-through.
struct Cursor {
    int id = 0;
    int width = 0;
    int height = 0;
    int hotSpotX = 0;
    int hotSpotY = 0;
    std::vector<CursorPixel> pixels; // row by row, width * height

    CursorPixel at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

} // namespace gw::resources
