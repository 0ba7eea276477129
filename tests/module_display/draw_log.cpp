/*
 * Wraps a test's steps in a fixed session script, runs it, and searches the JSON records that come
 * back. A test passes its run to LastViewDraw and hands that record to the filters, which build on
 * Ops. The filters keep no state and return copies in recorded order.
 */
#include "draw_log.h"

#include <QJsonArray>

namespace gw::test {

SessionRun RunOnDrawing(const std::string& drawing, const std::string& prefs,
                        const std::string& body) {
    // Pieces are joined without separators, so prefs and a non-empty body must end in a newline;
    // otherwise "start" or "quit" would run into their last line.
    const std::string script = prefs +
                               "start\n"
                               "open drawing.svg\n"
                               "view 400 400 zoom 1 origin 0 0\n"
                               "tool \"Gaugewren Tool\"\n" +
                               body + "quit\n";
    SessionOptions options;
    options.files = {{"drawing.svg", drawing}};
    return RunSession(script, options);
}

std::string ShapesDrawing() {
    // The arch peaks at t = 0.5: v = (300 + 3*200 + 3*200 + 300) / 8 = 225.
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="400pt" height="400pt" viewBox="0 0 400 400">
  <path id="level" d="M 50 100 L 250 100" fill="none" stroke="#000"/>
  <path id="arch" d="M 50 300 C 100 200 200 200 250 300" fill="none" stroke="#000"/>
  <path id="wave" d="M 280 250 C 300 200 340 200 340 250 C 340 300 380 300 390 250" fill="none" stroke="#000"/>
</svg>
)";
}

QJsonObject LastViewDraw(const SessionRun& run) {
    const QList<QJsonObject> draws = run.events("draw");
    for (auto it = draws.rbegin(); it != draws.rend(); ++it)
        if (it->contains("view")) return *it;
    // With no view record the result is empty, so Ops finds nothing in it.
    return {};
}

QList<QJsonObject> Ops(const QJsonObject& draw, const char* op) {
    QList<QJsonObject> found;
    for (const QJsonValue& value : draw.value("ops").toArray())
        if (value.toObject().value("op").toString() == op) found.push_back(value.toObject());
    return found;
}

int Int(const QJsonObject& op, const char* field) {
    // A missing or non-numeric field reads as 0, just like a real 0.
    return op.value(field).toInt();
}

bool IsBetween(const QJsonObject& line, int h1, int v1, int h2, int v2) {
    // Direction counts: a line drawn from end to start does not match.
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

// Repeated icons count separately, so a result of 1 also rules out double drawing.
int IconsAt(const QJsonObject& draw, int resource, int h, int v) {
    int count = 0;
    for (const QJsonObject& icon : Ops(draw, "icon"))
        if (Int(icon, "resource") == resource && Int(icon, "h") == h && Int(icon, "v") == v)
            ++count;
    return count;
}

} // namespace gw::test
