#pragma once
// Session scripts for the display tests and what their "draw" records hold. Every script opens
// a 400 x 400 pt drawing in a 400 x 400 pixel view at zoom 1 with the page's top-left corner
// at the view's, so view pixels are the drawing's own SVG coordinates.

#include "tests/support/session_log.h"

#include <QJsonObject>
#include <QList>

#include <string>

namespace gw::test {

constexpr long long kRed = 0xFF0000FF;
constexpr long long kPink = 0xFFC0C0FF;
constexpr long long kBlack = 0x000000FF;
constexpr long long kLightGrey = 0xC0C0C0FF;
constexpr long long kBlue = 0x0000FFFF;
constexpr long long kWhite = 1;
constexpr int kRingIcon = 16057;

// Runs: the preferences (lines "pref Gaugewren ..."), start, open `drawing` (an SVG text
// written as drawing.svg), the view, the tool, then body.
SessionRun RunOnDrawing(const std::string& drawing, const std::string& prefs,
                        const std::string& body);

// A drawing of 400 x 400 pt: "level" (50,100)-(250,100), "arch" (50,300) to (250,300) bulging
// up to (150,225), and "wave" with a smooth anchor between two curved segments at (340,250).
std::string ShapesDrawing();

// The last "draw" record of the view.
QJsonObject LastViewDraw(const SessionRun& run);

// The ops of a draw record with that "op".
QList<QJsonObject> Ops(const QJsonObject& draw, const char* op);
bool IsBetween(const QJsonObject& line, int h1, int v1, int h2, int v2);
// The line ops from (h1, v1) to (h2, v2).
QList<QJsonObject> LinesBetween(const QJsonObject& draw, int h1, int v1, int h2, int v2);
// The text ops of exactly that text.
QList<QJsonObject> Texts(const QJsonObject& draw, const QString& text);
// The width the drawer measured for text in that draw; -1 when it was not measured.
int WidthOf(const QJsonObject& draw, const QString& text);
// Icons of a resource at (h, v).
int IconsAt(const QJsonObject& draw, int resource, int h, int v);

int Int(const QJsonObject& op, const char* field);

} // namespace gw::test
