// Steps of the tool's tracking shared by the mouse handlers.
#pragma once

#include "shell/plugin_globals.h"

// One cursor step: snaps, moves a live end, finds retained measures under the cursor, feeds
// the Info panel and cursor, builds the Glidescan text and asks for the redraws. live: the
// latest record's end follows; forced: every record's area is redrawn.
HostErr Track(ToolMessage* message, int32_t live, int32_t forced);
// The cursor, or while measuring the latest record's offsets, angle and distance.
HostErr UpdateInfoPanel();
// Captures the keys for a grab, label or normals target, or rotates the copy state; then
// sets the tool cursor to show the copy state.
HostErr UpdateModifiers(ToolMessage* message);
// A segment or anchor whose normals can be shown lies under the cursor.
bool NormalsTargetUnderCursor();
// view_rect = (0, 0, width, height) of the view in pixels.
void ComputeViewRect(DocumentViewHandle view);
