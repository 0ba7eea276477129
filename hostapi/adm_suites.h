// The host's dialog manager: dialogs, items, lists, drawers, icons, modifier keys.
// Each operation's comment starts with its byte offset in the table.
#pragma once

#include "hostapi/suite.h"
#include "hostapi/types.h"

using ADMDialogInitProc = HostErr (*)(DialogRef dialog);
using ADMDialogDrawProc = void (*)(DialogRef dialog, DrawerRef drawer);
using ADMItemNotifyProc = void (*)(ItemRef item, DialogNotifierRef notifier);
using ADMItemDrawProc = void (*)(ItemRef item, DrawerRef drawer);
// Writes the text a numeric field shows for value; returns non-zero when it did.
using ADMItemFloatToTextProc = int32_t (*)(ItemRef item, float value, char* text,
                                           int32_t maxLength);

// Item types made at run time.
constexpr const char kADMFrameType[] = "ADM Frame Type";
constexpr const char kADMPictureStaticType[] = "ADM Picture Static Type";
constexpr const char kADMItemGroupType[] = "ADM Item Group Type";
constexpr const char kADMUserChangedNotifier[] = "ADM User Changed Notifier";

inline constexpr const char kADMBasicSuite[] = "ADM Basic Suite";
inline constexpr int32_t kADMBasicSuiteVersion = 8;
struct ADMBasicSuite {
    // +0 string index of list resource listID into buffer (empty when there is none)
    HostErr (*GetIndexString)(PluginRef self, int32_t listID, int32_t index, char* buffer,
                              int32_t maxLength);
    GW_RESERVED(4);
    // +20 a modal alert with the text and an OK button
    void (*MessageAlert)(const char* text);
    GW_RESERVED(9);
    // +60 sets the tool cursor to a cursor resource of the plug-in
    HostErr (*SetPlatformCursor)(PluginRef self, int32_t cursorID);
};
GW_SLOT(ADMBasicSuite, GetIndexString, 0);
GW_SLOT(ADMBasicSuite, MessageAlert, 20);
GW_SLOT(ADMBasicSuite, SetPlatformCursor, 60);
GW_SUITE_SIZE(ADMBasicSuite, 64);

inline constexpr const char kADMDialogSuite[] = "ADM Dialog Suite";
inline constexpr int32_t kADMDialogSuiteVersion = 8;
struct ADMDialogSuite {
    // +0 a dialog from a dialog resource, not shown
    DialogRef (*Create)(PluginRef self, const char* name, int32_t resourceID, int32_t style,
                        ADMDialogInitProc init, void* userData, int32_t options);
    // +4 runs a dialog from a resource modally; returns the id of the item that closed it
    int32_t (*Modal)(PluginRef self, const char* name, int32_t resourceID, int32_t style,
                     ADMDialogInitProc init, void* userData, int32_t options);
    // +8 destroys the dialog and its items
    void (*Destroy)(DialogRef dialog);
    // +12 moves the dialog's top-left corner to (h, v) on screen
    void (*Move)(DialogRef dialog, int32_t h, int32_t v);
    // +16 the item with an id; id -1 gives the first item
    ItemRef (*GetItem)(DialogRef dialog, int32_t itemID);
    // +20 the item after item, null after the last
    ItemRef (*GetNextItem)(DialogRef dialog, ItemRef item);
    // +24 creates an item of a named type
    ItemRef (*CreateItem)(DialogRef dialog, int32_t itemID, const char* itemType,
                          const ViewRect* boundsRect, ADMDialogInitProc init, void* userData,
                          int32_t options);
    // +28 destroys an item made with CreateItem
    void (*DestroyItem)(DialogRef dialog, ItemRef item);
    // +32 draw procedure of the dialog itself
    void (*SetDrawProc)(DialogRef dialog, ADMDialogDrawProc proc);
    // +36 the dialog's default appearance
    void (*DefaultDraw)(DialogRef dialog, DrawerRef drawer);
    // +40 the plug-in that owns the dialog
    PluginRef (*GetPluginRef)(DialogRef dialog);
    // +44 redraws the dialog at once
    void (*Update)(DialogRef dialog);
    // +48 user data given at creation
    void* (*GetUserData)(DialogRef dialog);
    // +52 closes a modal dialog with a result
    void (*EndModal)(DialogRef dialog, int32_t result);
};
GW_SLOT(ADMDialogSuite, Create, 0);
GW_SLOT(ADMDialogSuite, Modal, 4);
GW_SLOT(ADMDialogSuite, GetItem, 16);
GW_SLOT(ADMDialogSuite, EndModal, 52);
GW_SUITE_SIZE(ADMDialogSuite, 56);

inline constexpr const char kADMItemSuite[] = "ADM Item Suite";
inline constexpr int32_t kADMItemSuiteVersion = 7;
struct ADMItemSuite {
    // +0 the item's type name
    const char* (*GetItemType)(ItemRef item);
    // +4 bounds in pixels of its dialog
    void (*GetBoundsRect)(ItemRef item, ViewRect* rect);
    // +8 text, up to maxLength - 1 characters and a NUL
    void (*GetText)(ItemRef item, char* text, int32_t maxLength);
    // +12 replaces the text
    void (*SetText)(ItemRef item, const char* text);
    // +16 shows (non-zero) or hides the item
    void (*Show)(ItemRef item, int32_t show);
    // +20 enables (non-zero) or disables the item
    void (*Enable)(ItemRef item, int32_t enable);
    // +24 non-zero when the item is enabled
    int32_t (*IsEnabled)(ItemRef item);
    // +28 check box and radio button state
    int32_t (*GetBooleanValue)(ItemRef item);
    // +32 sets the check box or radio button state
    void (*SetBooleanValue)(ItemRef item, int32_t value);
    // +36 numeric field value
    float (*GetFloatValue)(ItemRef item);
    // +40 sets the numeric field value
    void (*SetFloatValue)(ItemRef item, float value);
    // +44 notification procedure, called when the user changes the item
    void (*SetNotifyProc)(ItemRef item, ADMItemNotifyProc proc);
    // +48 the default handling of a notification
    void (*DefaultNotify)(ItemRef item, DialogNotifierRef notifier);
    // +52 draw procedure of the item
    void (*SetDrawProc)(ItemRef item, ADMItemDrawProc proc);
    // +56 the item's default appearance
    void (*DefaultDraw)(ItemRef item, DrawerRef drawer);
    // +60 the dialog the item belongs to
    DialogRef (*GetDialog)(ItemRef item);
    // +64 adds item to an item group; the group shows, hides and enables it with the rest
    void (*AddItem)(ItemRef group, ItemRef item);
    // +68 the list of a popup item
    ListRef (*GetList)(ItemRef item);
    // +72 lowest value a numeric field accepts
    void (*SetMinFloatValue)(ItemRef item, float value);
    // +76 highest value a numeric field accepts
    void (*SetMaxFloatValue)(ItemRef item, float value);
    // +80 units of a numeric field (0: none)
    void (*SetUnits)(ItemRef item, int32_t units);
    // +84 whether a numeric field shows its units
    void (*SetShowUnits)(ItemRef item, int32_t show);
    // +88 decimals a numeric field shows (-1: as many as needed)
    void (*SetPrecision)(ItemRef item, int32_t precision);
    // +92 number-to-text procedure of a numeric field
    void (*SetFloatToTextProc)(ItemRef item, ADMItemFloatToTextProc proc);
    // +96 picture resource of a picture item
    void (*SetPictureID)(ItemRef item, int32_t resourceID, const char* name);
    // +100 picture shown while the item is disabled
    void (*SetDisabledPictureID)(ItemRef item, int32_t resourceID, const char* name);
    // +104 appearance style code of the item
    void (*SetItemStyle)(ItemRef item, int32_t style);
    // +108 numeric field value as a whole number
    int32_t (*GetIntValue)(ItemRef item);
    // +112 sets a numeric field value as a whole number
    void (*SetIntValue)(ItemRef item, int32_t value);
    // +116 non-zero when the item is shown
    int32_t (*IsVisible)(ItemRef item);
    // +120 redraws the item at once
    void (*Update)(ItemRef item);
    // +124 the item id from the dialog resource
    int32_t (*GetID)(ItemRef item);
};
GW_SLOT(ADMItemSuite, DefaultNotify, 48);
GW_SLOT(ADMItemSuite, GetID, 124);
GW_SUITE_SIZE(ADMItemSuite, 128);

inline constexpr const char kADMListSuite[] = "ADM List Suite";
inline constexpr int32_t kADMListSuiteVersion = 1;
struct ADMListSuite {
    // +0 fills the list from a menu resource
    void (*SetMenuID)(ListRef list, int32_t menuResourceID);
    // +4 the entry with an entry id, null when there is none
    EntryRef (*FindEntry)(ListRef list, int32_t entryID);
    // +8 the selected entry, null when none is
    EntryRef (*GetActiveEntry)(ListRef list);
    // +12 number of entries in the list
    int32_t (*NumberOfEntries)(ListRef list);
    // +16 the entry at a 0-based index
    EntryRef (*IndexEntry)(ListRef list, int32_t index);
};
GW_SLOT(ADMListSuite, SetMenuID, 0);
GW_SUITE_SIZE(ADMListSuite, 20);

inline constexpr const char kADMEntrySuite[] = "ADM Entry Suite";
inline constexpr int32_t kADMEntrySuiteVersion = 2;
struct ADMEntrySuite {
    // +0 selects (or deselects) the entry
    void (*Select)(EntryRef entry, int32_t select);
    // +4 0-based index in its list
    int32_t (*GetIndex)(EntryRef entry);
    // +8 entry id from the menu resource
    int32_t (*GetID)(EntryRef entry);
};
GW_SLOT(ADMEntrySuite, Select, 0);
GW_SUITE_SIZE(ADMEntrySuite, 12);

inline constexpr const char kADMIconSuite[] = "ADM Icon Suite";
inline constexpr int32_t kADMIconSuiteVersion = 1;
struct ADMIconSuite {
    // +0 the picture resource base + index of the plug-in (type kUnusableIcon when missing)
    IconRef (*GetFromResource)(PluginRef self, int32_t base, int32_t index);
    // +4 releases an icon
    void (*Destroy)(IconRef icon);
    // +8 icon type; kUnusableIcon means it cannot be drawn
    int32_t (*GetType)(IconRef icon);
    // +12 width in pixels
    int32_t (*GetWidth)(IconRef icon);
    // +16 height in pixels
    int32_t (*GetHeight)(IconRef icon);
};
GW_SLOT(ADMIconSuite, GetFromResource, 0);
GW_SLOT(ADMIconSuite, GetType, 8);
GW_SUITE_SIZE(ADMIconSuite, 20);

inline constexpr const char kADMTrackerSuite[] = "ADM Tracker Suite";
inline constexpr int32_t kADMTrackerSuiteVersion = 2;
struct ADMTrackerSuite {
    GW_RESERVED(2);
    // +8 modifier bits (kShiftKey, kAltKey); tracker may be null for the current state
    int32_t (*GetModifiers)(TrackerRef tracker);
};
GW_SLOT(ADMTrackerSuite, GetModifiers, 8);
GW_SUITE_SIZE(ADMTrackerSuite, 12);

inline constexpr const char kADMDrawerSuite[] = "ADM Drawer Suite";
inline constexpr int32_t kADMDrawerSuiteVersion = 7;
struct ADMDrawerSuite {
    // +0 paints the drawing bounds in the background of what is drawn on
    void (*Clear)(DrawerRef drawer);
    GW_RESERVED(1);
    // +8 the drawing bounds, (0, 0, width, height)
    void (*GetBoundsRect)(DrawerRef drawer, ViewRect* rect);
    GW_RESERVED(1);
    // +16 the clip becomes this rectangle
    void (*SetClipRect)(DrawerRef drawer, const ViewRect* rect);
    GW_RESERVED(1);
    // +24 adds a rectangle to the clip
    void (*UnionClipRect)(DrawerRef drawer, const ViewRect* rect);
    GW_RESERVED(10);
    // +68 current colour
    void (*SetColor)(DrawerRef drawer, DrawerColor color);
    // +72 the current colour
    DrawerColor (*GetColor)(DrawerRef drawer);
    // +76 kDrawNormal or kDrawXor
    void (*SetDrawMode)(DrawerRef drawer, int32_t mode);
    // +80 current font code
    int32_t (*GetFont)(DrawerRef drawer);
    // +84 sets the current font code
    void (*SetFont)(DrawerRef drawer, int32_t font);
    GW_RESERVED(2);
    // +96 a line between two points
    void (*DrawLine)(DrawerRef drawer, const ViewPoint* a, const ViewPoint* b);
    GW_RESERVED(2);
    // +108 the outline of a rectangle
    void (*DrawRect)(DrawerRef drawer, const ViewRect* rect);
    // +112 a filled rectangle
    void (*FillRect)(DrawerRef drawer, const ViewRect* rect);
    // +116 a sunken (inset) frame on a rectangle
    void (*DrawSunkenRect)(DrawerRef drawer, const ViewRect* rect);
    GW_RESERVED(11);
    // +164 an icon with its top-left corner at the point
    void (*DrawIcon)(DrawerRef drawer, IconRef icon, const ViewPoint* topLeft);
    // +168 a picture resource of the plug-in with its top-left corner at the point
    void (*DrawResPicture)(DrawerRef drawer, PluginRef self, int32_t resourceID,
                           const ViewPoint* topLeft);
    GW_RESERVED(3);
    // +184 width of text in the current font
    int32_t (*GetTextWidth)(DrawerRef drawer, const char* text);
    GW_RESERVED(2);
    // +196 text with its baseline starting at the point
    void (*DrawText)(DrawerRef drawer, const char* text, const ViewPoint* point);
    GW_RESERVED(11);
    // +244 a drawer on a port over bounds with a font code
    DrawerRef (*Create)(PortRef port, const ViewRect* bounds, int32_t font);
    // +248 releases a drawer made with Create
    void (*Destroy)(DrawerRef drawer);
};
GW_SLOT(ADMDrawerSuite, Clear, 0);
GW_SLOT(ADMDrawerSuite, GetBoundsRect, 8);
GW_SLOT(ADMDrawerSuite, SetClipRect, 16);
GW_SLOT(ADMDrawerSuite, UnionClipRect, 24);
GW_SLOT(ADMDrawerSuite, SetColor, 68);
GW_SLOT(ADMDrawerSuite, SetDrawMode, 76);
GW_SLOT(ADMDrawerSuite, GetFont, 80);
GW_SLOT(ADMDrawerSuite, SetFont, 84);
GW_SLOT(ADMDrawerSuite, DrawLine, 96);
GW_SLOT(ADMDrawerSuite, DrawRect, 108);
GW_SLOT(ADMDrawerSuite, FillRect, 112);
GW_SLOT(ADMDrawerSuite, DrawIcon, 164);
GW_SLOT(ADMDrawerSuite, GetTextWidth, 184);
GW_SLOT(ADMDrawerSuite, DrawText, 196);
GW_SLOT(ADMDrawerSuite, Create, 244);
GW_SLOT(ADMDrawerSuite, Destroy, 248);
GW_SUITE_SIZE(ADMDrawerSuite, 252);

inline constexpr const char kADMNotifierSuite[] = "ADM Notifier Suite";
inline constexpr int32_t kADMNotifierSuiteVersion = 1;
struct ADMNotifierSuite {
    GW_RESERVED(2);
    // +8 non-zero when the notification is of the named type
    int32_t (*IsNotifierType)(DialogNotifierRef notifier, const char* type);
};
GW_SLOT(ADMNotifierSuite, IsNotifierType, 8);
GW_SUITE_SIZE(ADMNotifierSuite, 12);
