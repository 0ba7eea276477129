#include "host/ui/readout_copy.h"

#include "host/rendering/artwork_painter.h"
#include "host/runtime/log.h"

#include <QImage>
#include <QJsonArray>
#include <QPainter>

#include <vector>

namespace gw::ui {

namespace {

struct DrawnText {
    int h, v;
    QString text;
};

using Block = std::vector<QString>; // the lines of one readout label

// A label draws its lines top to bottom, each as a label and a value at the same height; a
// text higher up than the line before, or a box, starts the next label.
std::vector<Block> blocksOf(const std::vector<std::variant<DrawnText, bool>>& ops) {
    std::vector<Block> blocks;
    std::optional<int> lineV;
    bool newBlock = true;
    for (const auto& op : ops) {
        const DrawnText* text = std::get_if<DrawnText>(&op);
        if (!text) {
            newBlock = true;
            continue;
        }
        if (newBlock || !lineV || text->v < *lineV) {
            blocks.emplace_back();
            lineV.reset();
            newBlock = false;
        }
        Block& block = blocks.back();
        if (lineV && text->v == *lineV)
            block.back() += (block.back().endsWith(':') ? " " : "") + text->text;
        else
            block.push_back(text->text);
        lineV = text->v;
    }
    return blocks;
}

// A measurement's readout begins with its distance or angle, a number without a label;
// Glidescan's with a heading or a labelled line.
bool isMeasurement(const Block& block) {
    if (block.empty() || block.front().contains(':')) return false;
    const QChar first = block.front().front();
    return first.isDigit() || first == '-';
}

} // namespace

QString readoutText(const doc::Document& document, doc::DocumentView& view) {
    std::vector<std::variant<DrawnText, bool>> ops; // a text, or a box (true)
    const ObservationLog::Sink before = ObservationLog::sink();
    ObservationLog::setSink([&](const QJsonObject& record) {
        if (before) before(record);
        if (record["ev"].toString() != "draw" || !record.contains("view")) return;
        for (const QJsonValue& op : record["ops"].toArray()) {
            const QString kind = op["op"].toString();
            if (kind == "text")
                ops.emplace_back(
                    DrawnText{op["h"].toInt(), op["v"].toInt(), op["text"].toString()});
            else if (kind == "fill-rect" || kind == "frame-rect")
                ops.emplace_back(true);
        }
    });
    // Drawn once more, off screen, so the whole of every label is seen.
    QImage scratch(view.width(), view.height(), QImage::Format_RGB32);
    {
        QPainter painter(&scratch);
        rendering::paintAnnotations(painter, document, view);
    }
    ObservationLog::setSink(before);

    const std::vector<Block> blocks = blocksOf(ops);
    const Block* chosen = blocks.empty() ? nullptr : &blocks.back();
    for (const Block& block : blocks)
        if (isMeasurement(block)) chosen = &block;
    if (!chosen) return {};
    QString text = QStringList(chosen->begin(), chosen->end()).join('\n') + '\n';
    // The module's own delta sign, whichever way it reached the log.
    text.replace(QChar(0x00BC), QChar(0x0394));
    return text;
}

} // namespace gw::ui
