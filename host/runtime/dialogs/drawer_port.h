#pragma once
// What a PortRef points to. Whoever sends the annotation draw message (the canvas of a
// window, the session runner) makes one for the view it draws and passes toPortRef(port):
//
//     QImage frame = renderedArtwork(view);   // opaque, Format_RGB32 or ARGB32_Premultiplied
//     QPainter painter(&frame);
//     DrawerPort port{&painter, viewNumber};
//     message.port = toPortRef(port);
//
// Exclusive-or drawing inverts what is already in the image, so the painter must draw onto
// the rendered artwork itself, not onto a transparent overlay composed later.

#include "hostapi/types.h"

class QPainter;

namespace gw {

struct DrawerPort {
    QPainter* painter = nullptr; // active while the message runs; drawers restore its state
    int view = 0;                // the view number that the draw record names
};

inline PortRef toPortRef(DrawerPort& port) {
    return reinterpret_cast<PortRef>(&port);
}
inline DrawerPort* fromPortRef(PortRef port) {
    return reinterpret_cast<DrawerPort*>(port);
}

} // namespace gw
