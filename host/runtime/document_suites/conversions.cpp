/*
 * Translates path anchors, paint styles and text between the plain records the module exchanges
 * and the model's own types. Data from the module is brought into range on its way in: counts and
 * enumerations are clamped, and negative stroke widths become zero. Data going out is cut to what
 * the fixed records and buffers can hold. A round trip can therefore lose detail, such as dash
 * entries past the sixth or characters outside ISO 8859-1.
 */
#include "host/runtime/document_suites/conversions.h"

#include <algorithm>
#include <cstring>

namespace gw::docsuites {

AnchorRecord toSuite(const doc::Anchor& anchor) {
    return {toSuite(anchor.point), toSuite(anchor.in), toSuite(anchor.out), anchor.corner ? 1 : 0};
}

// Any nonzero corner value counts as a corner, while the way out writes exactly 1 or 0.
doc::Anchor toModel(const AnchorRecord& record) {
    return {toModel(record.p), toModel(record.in), toModel(record.out), record.corner != 0};
}

namespace {

// The record always has room for gray and RGB together; the components of the other kind are
// written as 0, and kind tells the reader which to use.
PaintColor toSuite(const doc::Color& color) {
    if (color.kind == doc::Color::Kind::Gray) return {kGrayColor, color.gray, 0, 0, 0};
    return {kRGBColor, 0, color.red, color.green, color.blue};
}

// A paint without a colour of its own paints black, as the host's default style does.
doc::Color toModel(const PaintColor& color) {
    if (color.kind == kRGBColor) return doc::Color::fromRgb(color.red, color.green, color.blue);
    if (color.kind == kGrayColor) return doc::Color::fromGray(color.gray);
    return doc::Color::fromGray(1);
}

} // namespace

PathStyle toSuite(const doc::PathStyle& style) {
    PathStyle out{};
    out.fillPaint = style.fill ? 1 : 0;
    // An absent paint is marked twice, by the flag and by kNoColor. The way back treats either
    // mark alone as no paint.
    out.fill.color = style.fill ? toSuite(style.fillColor) : PaintColor{kNoColor, 0, 0, 0, 0};
    out.fill.overprint = style.fillOverprint ? 1 : 0;
    out.strokePaint = style.stroke ? 1 : 0;
    out.stroke.color = style.stroke ? toSuite(style.strokeColor) : PaintColor{kNoColor, 0, 0, 0, 0};
    out.stroke.overprint = style.strokeOverprint ? 1 : 0;
    out.stroke.width = style.strokeWidth;
    out.stroke.dashOffset = style.dashOffset;
    // The record holds six dash entries: a pattern of eight keeps its first six, and a shorter one
    // leaves the rest at the zeros set by PathStyle{}.
    const std::size_t dashes = std::min<std::size_t>(style.dash.size(), 6);
    out.stroke.dashCount = static_cast<int32_t>(dashes);
    std::copy_n(style.dash.begin(), dashes, out.stroke.dash);
    out.stroke.cap = static_cast<int32_t>(style.cap);
    out.stroke.join = static_cast<int32_t>(style.join);
    out.stroke.miterLimit = style.miterLimit;
    out.clip = style.clip ? 1 : 0;
    out.lockClip = style.lockClip ? 1 : 0;
    out.evenOdd = style.evenOdd ? 1 : 0;
    out.resolution = 800;
    return out;
}

doc::PathStyle toModel(const PathStyle& style) {
    doc::PathStyle out;
    // A fill flagged on but coloured kNoColor becomes no fill. Its colour is still converted, to
    // black, which matters only if the fill is switched on later.
    out.fill = style.fillPaint != 0 && style.fill.color.kind != kNoColor;
    out.fillColor = toModel(style.fill.color);
    out.fillOverprint = style.fill.overprint != 0;
    out.evenOdd = style.evenOdd != 0;
    out.stroke = style.strokePaint != 0 && style.stroke.color.kind != kNoColor;
    out.strokeColor = toModel(style.stroke.color);
    out.strokeOverprint = style.stroke.overprint != 0;
    out.strokeWidth = std::max(style.stroke.width, 0.0f);
    // The count comes from the module and sets how far the array is read: 9 becomes 6 and -1
    // becomes 0, so the copy stays within the array.
    const int dashes = std::clamp(style.stroke.dashCount, 0, 6);
    out.dash.assign(style.stroke.dash, style.stroke.dash + dashes);
    // A dash of nothing but zero lengths would draw nothing; the host treats it as solid.
    if (std::all_of(out.dash.begin(), out.dash.end(), [](float d) { return d <= 0; }))
        out.dash.clear();
    out.dashOffset = style.stroke.dashOffset;
    // Clamped before the cast, so 7 becomes 2 and not a value the switch over caps would not know.
    out.cap = static_cast<doc::LineCap>(std::clamp(style.stroke.cap, 0, 2));
    out.join = static_cast<doc::LineJoin>(std::clamp(style.stroke.join, 0, 2));
    out.miterLimit = style.stroke.miterLimit;
    out.clip = style.clip != 0;
    out.lockClip = style.lockClip != 0;
    return out;
}

// The result can be longer than the input: each byte from 0x80 up becomes two, as E9 becomes C3
// A9.
std::string latin1ToUtf8(std::string_view latin1) {
    return QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size()))
        .toUtf8()
        .toStdString();
}

void utf8ToLatin1(std::string_view utf8, char* buffer, int size) {
    if (!buffer || size <= 0) return;
    QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    for (QChar& c : text)
        if (c.unicode() > 0xFF) c = u'?';
    const QByteArray bytes = text.toLatin1();
    // One byte is held back for the terminator: at size 5 at most four characters are copied.
    const auto count = std::min<qsizetype>(bytes.size(), size - 1);
    std::memcpy(buffer, bytes.constData(), static_cast<std::size_t>(count));
    buffer[count] = '\0';
}

// The text must end in a zero unit, as no length is passed; null gives an empty string.
std::string utf16ToUtf8(const char16_t* text) {
    if (!text) return {};
    return QString::fromUtf16(text).toUtf8().toStdString();
}

} // namespace gw::docsuites
