// Message records that come with every call of a module's entry point.
#pragma once

#include "hostapi/types.h"

struct SPBasicSuite;

// The common head of every message.
struct SPMessageData {
    int32_t check;             // kMessageCheck
    PluginRef self;            // the receiving plug-in, passed back where a call asks for it
    void* globals;             // kept by the host for the plug-in across Unload and Reload
    const SPBasicSuite* basic; // suite acquisition and text comparison
};
constexpr int32_t kMessageCheck = FourCharCode('G', 'W', 'M', 'S');

// The entry point every module exports.
using PluginMainProc = HostErr (*)(const char* caller, const char* selector, void* message);
constexpr const char kPluginMainName[] = "PluginMain";

// "AI Tool" messages.
struct ToolMessage {
    SPMessageData d;
    ToolHandle tool;
    RealPoint cursor;      // artwork coordinates
    ToolEventHandle event; // passed on to the host's cursor snapping
};

// "AI Annotation" messages.
struct AnnotatorMessage {
    SPMessageData d;
    AnnotatorHandle annotator;
    DocumentViewHandle view;
    PortRef port;
    const RealRect* invalidationRects; // view pixels; null when the whole view is drawn
    int32_t invalidationRectCount;
};

// "AI Timer" messages.
struct TimerMessage {
    SPMessageData d;
    TimerHandle timer;
};

// "AI Notifier" messages.
struct NotifierMessage {
    SPMessageData d;
    NotifierHandle notifier;
    const char* type;
    void* notifyData;
};

// Callers and selectors.
constexpr const char kSPAccessCaller[] = "SP Access";
constexpr const char kSPUnloadSelector[] = "Unload";
constexpr const char kSPReloadSelector[] = "Reload";
constexpr const char kSPInterfaceCaller[] = "SP Interface";
constexpr const char kSPStartupSelector[] = "Startup";
constexpr const char kSPShutdownSelector[] = "Shutdown";
constexpr const char kSPAboutSelector[] = "About";

constexpr const char kToolCaller[] = "AI Tool";
constexpr const char kEditOptionsSelector[] = "AI Edit Options";
constexpr const char kTrackCursorSelector[] = "AI Track Cursor";
constexpr const char kMouseDownSelector[] = "AI Mouse Down";
constexpr const char kMouseDragSelector[] = "AI Mouse Drag";
constexpr const char kMouseUpSelector[] = "AI Mouse Up";
constexpr const char kSelectSelector[] = "AI Select";
constexpr const char kDeselectSelector[] = "AI Deselect";
constexpr const char kIncreaseDiameterSelector[] = "AI Increase Diameter";
constexpr const char kDecreaseDiameterSelector[] = "AI Decrease Diameter";

constexpr const char kAnnotationCaller[] = "AI Annotation";
constexpr const char kDrawSelector[] = "AI Draw";
constexpr const char kInvalidateSelector[] = "AI Invalidate";

constexpr const char kTimerCaller[] = "AI Timer";
constexpr const char kGoSelector[] = "AI Go";

constexpr const char kNotifierCaller[] = "AI Notifier";
constexpr const char kNotifySelector[] = "AI Notify";

// Host notifiers.
constexpr const char kDocumentClosedNotifier[] = "AI Document Closed Notifier";
constexpr const char kDocumentOpenedNotifier[] = "AI Document Opened Notifier";
constexpr const char kDocumentChangedNotifier[] = "AI Document Changed Notifier";
constexpr const char kDocumentViewChangedNotifier[] = "AI Document View Changed Notifier";
constexpr const char kShowHideRulersNotifier[] = "AI Command Notifier: After Show/Hide Rulers";
constexpr const char kRulerUnitChangedNotifier[] = "AI Document Ruler Unit Changed Notifier";
constexpr const char kPreferenceChangedNotifier[] = "AI Preference Changed Notifier";
constexpr const char kCoordinateSystemChangedNotifier[] =
    "AI Current Coordinate System Changed Notifier";
constexpr const char kTextResourceChangedNotifier[] = "AI ATE Document Resource Changed Notifier";
