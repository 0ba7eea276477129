#include "tests/support/draw_records.h"

namespace gw::test {

QJsonObject LastViewDraw(const SessionRun& run) {
    const QList<QJsonObject> draws = run.events("draw");
    for (auto it = draws.rbegin(); it != draws.rend(); ++it)
        if (it->contains("view")) return *it;
    return {};
}

QList<QJsonObject> Ops(const QJsonArray& ops, const char* op) {
    QList<QJsonObject> found;
    for (const QJsonValue& value : ops)
        if (value.toObject().value("op").toString() == op) found.push_back(value.toObject());
    return found;
}

QList<QJsonObject> Ops(const QJsonObject& draw, const char* op) {
    return Ops(draw.value("ops").toArray(), op);
}

int Int(const QJsonObject& op, const char* field) {
    return op.value(field).toInt();
}

bool IsBetween(const QJsonObject& line, int h1, int v1, int h2, int v2) {
    return Int(line, "h1") == h1 && Int(line, "v1") == v1 && Int(line, "h2") == h2 &&
           Int(line, "v2") == v2;
}

QList<QJsonObject> LinesBetween(const QJsonObject& draw, int h1, int v1, int h2, int v2) {
    QList<QJsonObject> found;
    for (const QJsonObject& line : Ops(draw, "line"))
        if (IsBetween(line, h1, v1, h2, v2)) found.push_back(line);
    return found;
}

QList<QJsonObject> Texts(const QJsonObject& draw, const QString& text) {
    QList<QJsonObject> found;
    for (const QJsonObject& op : Ops(draw, "text"))
        if (op.value("text").toString() == text) found.push_back(op);
    return found;
}

int WidthOf(const QJsonObject& draw, const QString& text) {
    for (const QJsonObject& op : Ops(draw, "text-width"))
        if (op.value("text").toString() == text) return Int(op, "width");
    return -1;
}

int IconsAt(const QJsonObject& draw, int resource, int h, int v) {
    int count = 0;
    for (const QJsonObject& icon : Ops(draw, "icon"))
        if (Int(icon, "resource") == resource && Int(icon, "h") == h && Int(icon, "v") == v)
            ++count;
    return count;
}

QList<QJsonArray> FrameRects(const QJsonObject& draw) {
    QList<QJsonArray> rects;
    for (const QJsonObject& frame : Ops(draw, "frame-rect"))
        rects.push_back(frame.value("rect").toArray());
    return rects;
}

std::pair<int, int> Centre(const QJsonArray& rect) {
    return {(rect[0].toInt() + rect[2].toInt()) / 2, (rect[1].toInt() + rect[3].toInt()) / 2};
}

} // namespace gw::test
