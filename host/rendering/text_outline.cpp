#include "host/rendering/text_outline.h"

#include "host/rendering/art_outline.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace gw::rendering {

namespace {

// Glyph outlines are made at this pixel size and scaled to the text's size, so that sizes
// between whole pixels and very small ones keep their proportions.
constexpr int kReferencePixelSize = 100;

QStringList linesOf(const doc::Art& frame) {
    return QString::fromStdString(frame.text().contents).split(u'\r');
}

QFont::StyleHint hintFor(const std::string& generic) {
    if (generic == "serif") return QFont::Serif;
    if (generic == "sans-serif") return QFont::SansSerif;
    if (generic == "monospace") return QFont::Monospace;
    if (generic == "cursive") return QFont::Cursive;
    if (generic == "fantasy") return QFont::Fantasy;
    return QFont::AnyStyle;
}

QFont referenceFont(const doc::TextFont& wanted) {
    QFont font;
    font.setPixelSize(kReferencePixelSize);
    if (wanted == doc::TextFont{}) return font;
    if (!wanted.families.empty()) {
        // Generic names are fontconfig's aliases too, so they resolve as other renderers'
        // do; the first one also steers Qt's own fallback when no family is installed.
        QStringList families;
        QFont::StyleHint hint = QFont::AnyStyle;
        for (const std::string& family : wanted.families) {
            families << QString::fromStdString(family);
            if (hint == QFont::AnyStyle) hint = hintFor(family);
        }
        font.setFamilies(families);
        font.setStyleHint(hint);
    }
    font.setWeight(static_cast<QFont::Weight>(std::clamp(wanted.weight, 1, 1000)));
    font.setStyle(wanted.style == doc::FontStyle::Italic    ? QFont::StyleItalic
                  : wanted.style == doc::FontStyle::Oblique ? QFont::StyleOblique
                                                            : QFont::StyleNormal);
    if (wanted.stretch != 100) {
        // The installed face nearest in width, as fontconfig chooses for other renderers, and
        // not Qt's own stretching of it to the exact width asked for.
        font.setStretch(static_cast<int>(std::lround(wanted.stretch)));
        const QString face = QFontInfo(font).styleName();
        font.setStretch(QFont::AnyStretch);
        if (!face.isEmpty()) font.setStyleName(face);
    }
    return font;
}

// Point text: lines from the baseline start down by the leading, in glyph space.
QPainterPath pointTextShape(const QFont& font, const QStringList& lines, double size,
                            double leading, const doc::Matrix& m) {
    const double scale = size / kReferencePixelSize;
    QPainterPath local;
    for (int i = 0; i < lines.size(); ++i)
        local.addText(0, i * leading / scale, font, lines[i]);
    QTransform toArt =
        QTransform::fromScale(scale, -scale) * QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty);
    return toArt.map(local);
}

// Area text: words wrapped to the width of the frame path's bounds, from its top down, as far
// as the frame reaches.
QPainterPath areaTextShape(const QFont& font, const QStringList& paragraphs, double size,
                           double leading, const QRectF& box) {
    const QFontMetricsF metrics(font);
    const double scale = size / kReferencePixelSize;
    const double width = box.width() / scale;
    QPainterPath local;
    double baseline = metrics.ascent();
    auto addLine = [&](const QString& line) {
        if (baseline * scale > box.height()) return;
        local.addText(0, baseline, font, line);
        baseline += leading / scale;
    };
    for (const QString& paragraph : paragraphs) {
        QString line;
        for (const QString& word : paragraph.split(u' ')) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
                addLine(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        addLine(line);
    }
    // The box's bottom() is the frame's top edge, artwork y growing upwards; local y grows down.
    return QTransform(scale, 0, 0, -scale, box.left(), box.bottom()).map(local);
}

// Text on a path: each character stands on the path at its advance, turned along it.
QPainterPath pathTextShape(const QFont& font, const QString& text, double size,
                           const QPainterPath& path, double offset) {
    const QFontMetricsF metrics(font);
    const double scale = size / kReferencePixelSize;
    const double length = path.length();
    QPainterPath shape;
    double along = offset;
    for (const QChar c : text) {
        const double advance = metrics.horizontalAdvance(c) * scale;
        if (along < 0 || along + advance > length) break;
        const double t = path.percentAtLength(along);
        const QPointF at = path.pointAtPercent(t);
        const QPointF ahead =
            path.pointAtPercent(path.percentAtLength(std::min(along + 0.01, length)));
        const double angle = std::atan2(ahead.y() - at.y(), ahead.x() - at.x());
        QPainterPath glyph;
        glyph.addText(0, 0, font, QString(c));
        QTransform place;
        place.translate(at.x(), at.y());
        place.rotateRadians(angle);
        place.scale(scale, -scale);
        shape.addPath(place.map(glyph));
        along += advance;
    }
    return shape;
}

} // namespace

QPainterPath textShape(const doc::Document& document, const doc::Art& frame) {
    const doc::TextData& text = frame.text();
    const double size = document.fontSize(&frame);
    const double leading = document.leading(&frame);
    const doc::Art* path = frame.framePath();
    if (!(size > 0)) return {};
    const QFont font = referenceFont(text.font);
    switch (text.kind) {
    case doc::TextKind::Point:
        return pointTextShape(font, linesOf(frame), size, leading, text.matrix);
    case doc::TextKind::Area:
        if (path)
            return areaTextShape(font, linesOf(frame), size, leading,
                                 shapeOf(*path).boundingRect());
        break;
    case doc::TextKind::OnPath:
        if (path)
            return pathTextShape(font, linesOf(frame).join(u' '), size, shapeOf(*path),
                                 text.pathOffset);
        break;
    }
    return {};
}

void measureTextByItsGlyphs() {
    doc::setTextMeasure(
        [](const doc::Document& document, const doc::Art& frame) -> std::optional<doc::ArtRect> {
            const QRectF box = textShape(document, frame).boundingRect();
            if (box.isNull()) return std::nullopt;
            // Artwork y runs up: the rectangle's bottom() is the glyphs' top.
            return doc::ArtRect{static_cast<float>(box.left()), static_cast<float>(box.bottom()),
                                static_cast<float>(box.right()), static_cast<float>(box.top())};
        });
}

} // namespace gw::rendering
