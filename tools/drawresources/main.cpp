// gw-drawresources: redraws the module's pictures and cursors into a resources folder
// (plugin/resources). Run by hand after changing the drawing code; the results are committed.

#include "tools/drawresources/art_style.h"
#include "tools/drawresources/cursors.h"
#include "tools/drawresources/pictures.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace gw::draw;

// The name has neither folder nor extension; main adds both. Nothing is painted until main calls
// draw, so building the list is cheap.
struct PictureFile {
    QString name;
    std::function<QImage()> draw;
};

// gw-respack takes the number at the front of a file name as the resource id, so changing a number
// here changes the id a picture is packed under.
std::vector<PictureFile> allPictures() {
    std::vector<PictureFile> pictures = {
        {"16051-tool-icon", drawToolIcon},
        {"16052-line-black", [] { return drawLineSample(Qt::black); }},
        {"16053-line-red", [] { return drawLineSample(kMeasureRed); }},
        {"16055-logo", [] { return drawLogo(false); }},
        {"16056-logo-faded", [] { return drawLogo(true); }},
        {"16061-scale-label", [] { return drawScaleLabel(Qt::black); }},
        {"16062-scale-label-disabled", [] { return drawScaleLabel(kDisabledGrey); }},
        {"16103-grab-marker", drawGrabMarker},
        {"16104-help-text", drawHelpText},
    };
    // The ring styles twice: the module loads both sets.
    const std::pair<RingStyle, const char*> rings[] = {
        {RingStyle::RedRing, "ring-red"},
        {RingStyle::BlueRing, "ring-blue"},
        {RingStyle::SmallThickRing, "ring-small-thick"},
        {RingStyle::CrossHairSquare, "ring-cross-hair-square"},
    };
    // The position in rings decides the numbers: RedRing becomes 16057 and 16099, CrossHairSquare
    // 16060 and 16102. Reordering the array would swap pictures between ids, and the bound must
    // match its length.
    for (int i = 0; i < 4; ++i) {
        // Copied by value into the lambdas, which run after this function has returned.
        const RingStyle style = rings[i].first;
        pictures.push_back({QString("%1-%2").arg(16057 + i).arg(rings[i].second),
                            [style] { return drawRing(style); }});
        pictures.push_back({QString("%1-%2").arg(16099 + i).arg(rings[i].second),
                            [style] { return drawRing(style); }});
    }
    // Arrowhead k points at 10 k - 180 degrees.
    for (int k = 0; k < 36; ++k) {
        // k = 0 gives -180, k = 18 gives 0 and k = 35 gives 170. The files run from
        // 16063-arrowhead-00 to 16098-arrowhead-35 and so end just below the second ring set at
        // 16099.
        const int degrees = 10 * k - 180;
        pictures.push_back({QString("%1-arrowhead-%2").arg(16063 + k).arg(k, 2, 10, QChar('0')),
                            [degrees] { return drawArrowhead(degrees); }});
    }
    return pictures;
}

// Replaces whatever the file held. A failed open or a short write both come back as false, and the
// caller reports them.
bool writeText(const QString& path, const std::string& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(text.data(), qint64(text.size())) == qint64(text.size());
}

} // namespace

int main(int argc, char** argv) {
    // Must happen before QGuiApplication is constructed, which is when Qt picks its platform
    // plugin. Offscreen lets the tool run without a display; a value already in the environment is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: gw-drawresources RESOURCES_FOLDER\n"
                             "Redraws images/*.png and cursors/*.cur in RESOURCES_FOLDER.\n");
        return 2;
    }
    // Comes after the application object, which Qt's font handling needs, and before the first
    // picture that asks for a DejaVu font.
    loadDejaVuFonts();
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // mkpath also succeeds when the folder already exists, so the tool can be run again over its
    // own results.
    if (!folder.mkpath("images") || !folder.mkpath("cursors")) {
        std::fprintf(stderr, "gw-drawresources: cannot make folders in %s\n", argv[1]);
        return 1;
    }

    // A file that cannot be written is counted rather than ending the run, so the others are still
    // redrawn and each failure gets its own message. The exit code is then 1; wrong usage gives 2.
    int failures = 0;
    for (const PictureFile& picture : allPictures()) {
        const QString path = folder.filePath("images/" + picture.name + ".png");
        if (!picture.draw().save(path, "PNG")) {
            std::fprintf(stderr, "gw-drawresources: cannot write %s\n", qPrintable(path));
            ++failures;
        }
    }
    const std::pair<CursorSign, const char*> cursors[] = {
        {CursorSign::None, "16000-crosshair"},
        {CursorSign::Distance, "16001-crosshair-distance"},
        {CursorSign::Angle, "16002-crosshair-angle"},
        {CursorSign::AngleAndDistance, "16003-crosshair-angle-distance"},
    };
    for (const auto& [sign, name] : cursors) {
        const QString path = folder.filePath(QString("cursors/%1.cur").arg(name));
        if (!writeText(path, cursorSource(sign))) {
            std::fprintf(stderr, "gw-drawresources: cannot write %s\n", qPrintable(path));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
