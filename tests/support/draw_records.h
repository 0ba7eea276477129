#pragma once
// Reading "draw" records of a session log: the ops a drawer was asked for, in view pixels.

#include "tests/support/session_log.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <utility>

namespace gw::test {

// The last "draw" record of the document view (dialog items draw too).
QJsonObject LastViewDraw(const SessionRun& run);

// The ops of that "op", from a draw record or its list of ops.
QList<QJsonObject> Ops(const QJsonObject& draw, const char* op);
QList<QJsonObject> Ops(const QJsonArray& ops, const char* op);

int Int(const QJsonObject& op, const char* field);
bool IsBetween(const QJsonObject& line, int h1, int v1, int h2, int v2);
// The line ops from (h1, v1) to (h2, v2).
QList<QJsonObject> LinesBetween(const QJsonObject& draw, int h1, int v1, int h2, int v2);
// The text ops of exactly that text.
QList<QJsonObject> Texts(const QJsonObject& draw, const QString& text);
// The width the drawer measured for text in that draw; -1 when it was not measured.
int WidthOf(const QJsonObject& draw, const QString& text);
// Icons of a resource at (h, v).
int IconsAt(const QJsonObject& draw, int resource, int h, int v);

// The rectangles of the "frame-rect" ops (the readout boxes), each [left, top, right, bottom].
QList<QJsonArray> FrameRects(const QJsonObject& draw);
// The middle pixel of such a rectangle, (h, v).
std::pair<int, int> Centre(const QJsonArray& rect);

} // namespace gw::test
