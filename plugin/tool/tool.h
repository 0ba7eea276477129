// The measure tool's message handlers: tracking and the mouse, selection, the timer and
// document notifications, and the copy state.
#pragma once

#include "hostapi/hostapi.h"

// "AI Tool" tracking and mouse messages.
HostErr OnTrackCursor(ToolMessage* message);
HostErr OnMouseDown(ToolMessage* message);
HostErr OnMouseDrag(ToolMessage* message);
HostErr OnMouseUp(ToolMessage* message);

// "AI Tool" selection and the diameter key.
HostErr OnSelect(ToolMessage* message);
HostErr OnDeselect(ToolMessage* message);
HostErr OnIncreaseDiameter(ToolMessage* message);

// "AI Annotation" / "AI Invalidate".
HostErr OnInvalidate(AnnotatorMessage* message);

// "AI Timer" / "AI Go".
HostErr OnTimer(TimerMessage* message);

// "AI Notifier" / "AI Notify".
HostErr OnNotify(NotifierMessage* message);
