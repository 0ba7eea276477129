/*
 * Keeps a newest-first list of absolute paths in QSettings and holds no copy in memory, so each
 * call goes to the store.
 */
#include "host/ui/recent_files.h"

#include <QFileInfo>
#include <QSettings>

namespace gw::ui {

namespace {
constexpr const char kKey[] = "recentFiles";
}

QStringList RecentFiles::files() const {
    return QSettings().value(kKey).toStringList();
}

void RecentFiles::add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList list = files();
    // Taking out an equal entry first moves a reopened file up instead of listing it twice.
    list.removeAll(absolute);
    list.prepend(absolute);
    while (list.size() > kMaxFiles)
        list.removeLast();
    QSettings().setValue(kKey, list);
}

void RecentFiles::remove(const QString& path) {
    QStringList list = files();
    list.removeAll(QFileInfo(path).absoluteFilePath());
    QSettings().setValue(kKey, list);
}

void RecentFiles::clear() {
    QSettings().remove(kKey);
}

} // namespace gw::ui
