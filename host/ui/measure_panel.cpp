/*
 * Shows a measurement readout as a two-column grid of labels and values. The constructor puts a
 * hint label first in the grid, where it stays for the panel's life. showReadout keeps a copy of
 * the readout, replaces the rows after the hint, and shows the hint just when the readout has no
 * lines.
 */
#include "host/ui/measure_panel.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace gw::ui {

MeasurePanel::MeasurePanel(QWidget* parent)
    : QWidget(parent), grid_(new QGridLayout),
      nothingSelected_(new QLabel(tr("Select objects to measure them."), this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(grid_);
    column->addStretch(1);
    grid_->setContentsMargins(10, 8, 10, 8);
    grid_->setHorizontalSpacing(8);
    grid_->setVerticalSpacing(4);
    nothingSelected_->setStyleSheet("color: #6b6b72;");
    grid_->addWidget(nothingSelected_, 0, 0, 1, 2);
    grid_->setColumnStretch(1, 1);
    // A click anywhere in the panel makes it what Edit › Copy copies.
    setFocusPolicy(Qt::ClickFocus);
}

void MeasurePanel::showReadout(const readout::MeasureReadout& readout) {
    readout_ = readout;
    // The rows differ with what is selected, so they are laid out afresh each time.
    while (grid_->count() > 1) {
        // Index 0 is the hint, so taking index 1 until one item is left clears all the rows.
        // takeAt gives up the layout item but does not delete its widget, so both are deleted
        // here.
        QLayoutItem* item = grid_->takeAt(1);
        delete item->widget();
        delete item;
    }
    nothingSelected_->setVisible(readout.lines.isEmpty());
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Row 0 belongs to the hint, which keeps its place in the grid even while hidden.
    int row = 1;
    for (const auto& [label, value] : readout.lines) {
        auto* name = new QLabel(label, this);
        name->setStyleSheet("color: #6b6b72; font-weight: 600;");
        auto* shown = new QLabel(value, this);
        shown->setFont(fixed);
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid_->addWidget(name, row, 0);
        grid_->addWidget(shown, row, 1);
        ++row;
    }
}

} // namespace gw::ui
