#include "tools/drawresources/cursors.h"

#include <array>
#include <utility>

namespace gw::draw {
namespace {

constexpr int kSize = 32;

// Black strokes plotted pixel by pixel, then ringed with white so that the cursor shows
// on dark and light artwork alike.
class CursorGrid {
  public:
    CursorGrid() { rows_.fill(std::string(kSize, ' ')); }

    void black(int x, int y) {
        if (x >= 0 && x < kSize && y >= 0 && y < kSize) rows_[y][x] = '#';
    }
    void horizontal(int x0, int x1, int y) {
        for (int x = x0; x <= x1; ++x)
            black(x, y);
    }
    void vertical(int x, int y0, int y1) {
        for (int y = y0; y <= y1; ++y)
            black(x, y);
    }

    void outlineInWhite() {
        auto copy = rows_;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (rows_[y][x] == ' ' && touchesBlack(x, y)) copy[y][x] = '.';
        rows_ = copy;
    }

    std::string text() const {
        std::string out;
        for (const auto& row : rows_)
            out += "|" + row + "|\n";
        return out;
    }

  private:
    bool touchesBlack(int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && nx < kSize && ny >= 0 && ny < kSize && rows_[ny][nx] == '#')
                    return true;
            }
        return false;
    }

    std::array<std::string, kSize> rows_;
};

// A dimension line with end bars and arrowheads, 13 pixels wide from `left`.
void distanceSign(CursorGrid& grid, int left, int top) {
    const int right = left + 12, middle = top + 3;
    grid.vertical(left, top, top + 6);
    grid.vertical(right, top, top + 6);
    grid.horizontal(left + 1, right - 1, middle);
    for (int step = 1; step <= 2; ++step) {
        grid.vertical(left + 1 + step, middle - step, middle + step);
        grid.vertical(right - 1 - step, middle - step, middle + step);
    }
}

// An angle: base line, a leg at 45 degrees (crisp in single pixels) and an arc between them.
void angleSign(CursorGrid& grid, int left, int top) {
    const int bottom = top + 9;
    grid.horizontal(left, left + 10, bottom);
    for (int i = 1; i <= 9; ++i)
        grid.black(left + i, bottom - i);
    for (const auto& [dx, dy] : {std::pair{6, 1}, {6, 2}, {5, 3}, {5, 4}})
        grid.black(left + dx, bottom - dy);
}

} // namespace

std::string cursorSource(CursorSign sign) {
    CursorGrid grid;
    std::string header;
    if (sign == CursorSign::None) {
        // A fine cross-hair, open at the centre so that the point under it stays visible.
        grid.horizontal(2, 11, 15);
        grid.horizontal(19, 28, 15);
        grid.vertical(15, 2, 11);
        grid.vertical(15, 19, 28);
        grid.black(15, 15);
        header = "# Cross-hair: nothing is copied to the host's preferences.\nhotspot 15 15\n";
    } else {
        grid.horizontal(0, 6, 3);
        grid.vertical(3, 0, 6);
        if (sign == CursorSign::Distance) {
            distanceSign(grid, 3, 11);
            header = "# Small cross, distance sign: a measure copies its distance.\n";
        } else if (sign == CursorSign::Angle) {
            angleSign(grid, 3, 9);
            header = "# Small cross, angle sign: a measure copies its angle.\n";
        } else {
            distanceSign(grid, 3, 11);
            angleSign(grid, 19, 9);
            header = "# Small cross, both signs: a measure copies its distance and angle.\n";
        }
        header += "hotspot 3 3\n";
    }
    grid.outlineInWhite();
    return "# Drawn by gw-drawresources; '#' black, '.' white, ' ' see-through.\n" + header +
           grid.text();
}

} // namespace gw::draw
