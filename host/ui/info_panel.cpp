/*
 * Lays out six name and value label pairs in a grid and fills the values from a readout whose
 * texts arrive ready made, keeping the last one so that it can be read back and a repeat can be
 * skipped.
 */
#include "host/ui/info_panel.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>

namespace gw::ui {

namespace {

QLabel* nameLabel(const QString& text, const QString& tip, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setToolTip(tip);
    label->setStyleSheet("color: #6b6b72; font-weight: 600;");
    return label;
}

QLabel* valueLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    label->setFont(font);
    // Room for a long value is reserved from the start, so the columns do not jump as digits come
    // and go under a moving cursor.
    label->setMinimumWidth(QFontMetrics(font).horizontalAdvance("-0000.000 mm"));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

InfoPanel::InfoPanel(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 8, 10, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    x_ = valueLabel(this);
    y_ = valueLabel(this);
    width_ = valueLabel(this);
    height_ = valueLabel(this);
    distance_ = valueLabel(this);
    angle_ = valueLabel(this);
    // An entry takes two grid columns, the name at column and the value right after it: W at
    // column 2 has its value in column 3. Columns 1 and 3, which hold the values, share the spare
    // width below.
    const struct {
        const char* name;
        const char* tip;
        QLabel* value;
        int row, column;
    } cells[] = {
        {"X", "Horizontal position of the cursor", x_, 0, 0},
        {"Y", "Vertical position of the cursor", y_, 1, 0},
        {"W", "Width", width_, 0, 2},
        {"H", "Height", height_, 1, 2},
        {"D", "Distance", distance_, 2, 0},
        {"\u2220", "Angle", angle_, 2, 2},
    };
    for (const auto& cell : cells) {
        grid->addWidget(nameLabel(cell.name, tr(cell.tip), this), cell.row, cell.column);
        grid->addWidget(cell.value, cell.row, cell.column + 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // The empty row below the three used ones takes the spare height and keeps the labels together
    // at the top.
    grid->setRowStretch(3, 1);
}

void InfoPanel::showReadout(const readout::InfoReadout& readout) {
    // A readout equal to the one first held also stops here, leaving the labels without text as
    // the constructor made them.
    if (readout == readout_) return;
    readout_ = readout;
    x_->setText(readout.x);
    y_->setText(readout.y);
    width_->setText(readout.width);
    height_->setText(readout.height);
    distance_->setText(readout.distance);
    angle_->setText(readout.angle);
}

} // namespace gw::ui
