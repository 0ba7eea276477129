#pragma once
// The independent renderer the SVG tests compare against: librsvg's rsvg-convert (Debian's
// librsvg2-bin), and a measure of how far two renderings differ.

#include <QImage>
#include <QProcess>
#include <QString>

#include <algorithm>
#include <cstdlib>

namespace gw::svg::testing {

inline bool rsvgAvailable() {
    return QProcess::execute("rsvg-convert", {"--version"}) == 0;
}

// `svg` fitted into size × size pixels over white; a null image when it cannot be rendered.
inline QImage renderWithRsvg(const QString& svg, const QString& png, int size = 96) {
    QProcess process;
    process.start("rsvg-convert",
                  {"--width", QString::number(size), "--height", QString::number(size),
                   "--keep-aspect-ratio", "--background-color", "white", "-o", png, svg});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

// Share of pixels whose colour moved by more than `levels` in some channel; `border` pixels
// along each edge are not counted.
inline double differingShare(const QImage& a, const QImage& b, int levels = 8, int border = 0) {
    if (a.size() != b.size()) return 1;
    int differing = 0, counted = 0;
    for (int y = border; y < a.height() - border; ++y)
        for (int x = border; x < a.width() - border; ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            if (d > levels) ++differing;
            ++counted;
        }
    return counted ? double(differing) / counted : 1;
}

} // namespace gw::svg::testing
