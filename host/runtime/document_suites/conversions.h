#pragma once
// The suites' plain records and the model's types, both ways.

#include "host/document/art.h"
#include "host/document/types.h"
#include "hostapi/types.h"

#include <QString>

#include <string>
#include <string_view>

namespace gw::docsuites {

inline doc::ArtPoint toModel(RealPoint p) {
    return {p.x, p.y};
}
inline RealPoint toSuite(doc::ArtPoint p) {
    return {p.x, p.y};
}
inline RealRect toSuite(const doc::ArtRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}
inline doc::ArtRect toModel(const RealRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}
inline doc::ViewPoint toModel(ViewPoint p) {
    return {p.h, p.v};
}
inline ViewPoint toSuite(doc::ViewPoint p) {
    return {p.h, p.v};
}
inline ::ViewRect toSuite(const doc::ViewRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

inline doc::Matrix toModel(const RealMatrix& m) {
    return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}

AnchorRecord toSuite(const doc::Anchor& anchor);
doc::Anchor toModel(const AnchorRecord& record);

PathStyle toSuite(const doc::PathStyle& style);
doc::PathStyle toModel(const PathStyle& style);

// The module's texts are ISO 8859-1; the model keeps UTF-8.
std::string latin1ToUtf8(std::string_view latin1);
// Characters beyond ISO 8859-1 become '?'; always NUL-terminated within size bytes.
void utf8ToLatin1(std::string_view utf8, char* buffer, int size);
std::string utf16ToUtf8(const char16_t* text);

} // namespace gw::docsuites
