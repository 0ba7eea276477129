#pragma once
// The drawings opened lately, newest first, kept in the host's settings between runs.

#include <QStringList>

namespace gw::ui {

class RecentFiles {
  public:
    static constexpr int kMaxFiles = 10;

    QStringList files() const;
    void add(const QString& path); // moves it to the front
    void remove(const QString& path);
    void clear();
};

} // namespace gw::ui
