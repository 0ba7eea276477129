#pragma once
// Colours, fonts and canvases shared by all pictures, so that they read as one set.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

namespace gw::draw {

inline const QColor kMeasureRed(255, 0, 0); // the red the module draws its measures in
inline const QColor kRingBlue(0, 90, 230);
inline const QColor kSlate(43, 58, 74); // the logo's ink
inline const QColor kRulerYellow(247, 200, 30);
inline const QColor kRulerEdge(120, 88, 0);
inline const QColor kDisabledGrey(150, 150, 150);
inline const QColor kHalo(255, 255, 255, 170); // keeps red marks readable on dark artwork

// Loads the DejaVu faces from the system's font files so that every run draws the same
// glyphs; exits with a message when they are missing.
void loadDejaVuFonts();
QFont dejaVu(const char* family, bool bold, int pixelSize);

QImage transparentCanvas(int width, int height);

// A painter with antialiasing on, ready to draw on `image`.
void beginPainting(QPainter& painter, QImage& image);

} // namespace gw::draw
