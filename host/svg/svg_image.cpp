/*
 * Turns an image reference into premultiplied pixels, into SVG text for the caller to read, or
 * into a refusal that says why, and works out where a picture stands in its viewport. loadImage
 * splits on the data: prefix; embedded bytes and file bytes then meet in decode, which chooses the
 * format from the bytes themselves. pictureFile holds the rules for which files may be read, and
 * PictureRelink goes through it too, so that saving accepts the same files as loading. Refusals
 * are returned as one alternative of the variant, not thrown.
 */
#include "host/svg/svg_image.h"

#include "host/svg/svg_values.h"

#include <2geom/transforms.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace gw::svg {

namespace {

namespace fs = std::filesystem;

using doc::Raster;
using Loaded = std::variant<std::shared_ptr<const Raster>, SvgPicture, ImageRefusal>;

ImageRefusal refusal(std::string message) {
    return {std::move(message)};
}

// Data URIs run to megabytes; messages quote only their start.
std::string quoted(std::string_view href) {
    constexpr std::size_t kShown = 60;
    // Appended rather than "'" + string: GCC 12 sees a false overlap in the latter at -O2.
    std::string text = "'";
    text.append(href.substr(0, kShown)).append(href.size() > kShown ? "...'" : "'");
    return text;
}

// The prefix must be given in lower case, since only the text is lowered: "DATA:" matches "data:",
// but a prefix written "Data:" would match nothing.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Goes by the leading signature bytes, so a wrong file extension or media type does no harm. Null
// means neither of the two raster formats.
const char* formatOf(const QByteArray& bytes) {
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) return "png";
    if (bytes.startsWith("\xff\xd8\xff")) return "jpeg";
    return nullptr;
}

// A raster signature is tried first; failing that, "<svg" anywhere in the bytes is enough, because
// an XML declaration, a doctype or comments may stand before the root element.
Loaded decode(const QByteArray& bytes, std::string_view href, std::int64_t maxPixels) {
    const char* format = formatOf(bytes);
    if (!format) {
        if (bytes.contains("<svg")) return SvgPicture{bytes.toStdString()};
        return refusal(quoted(href) + " is no PNG, JPEG or SVG picture, which alone are shown");
    }
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, format);
    // With the format already named, the reader keeps to that one decoder instead of guessing
    // again.
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Callers may pass what is left of the whole drawing's budget, which can exceed what one
    // picture may have: 64 million left still gives 16 million here, while 10 million left gives
    // 10 million.
    maxPixels = std::min(maxPixels, kMaxShownPixels);
    if (maxPixels < kMinShownPixels)
        return refusal(quoted(href) + " is not decoded: the drawing's pictures already hold " +
                       std::to_string(kMaxDrawingPixels / 1'000'000) + " million pixels");
    // The cast comes before the product, which would otherwise be computed in int and could
    // overflow for large sides.
    if (size.isValid() && std::int64_t(size.width()) * size.height() > maxPixels) {
        // The root spreads the reduction over both sides: 8000 × 8000 against 16 million gives
        // 0.5, so 4000 × 4000. A very thin picture keeps at least one pixel each way.
        const double shrink = std::sqrt(double(maxPixels) / size.width() / size.height());
        reader.setScaledSize(QSize(std::max(1, int(size.width() * shrink)),
                                   std::max(1, int(size.height() * shrink))));
    }
    QImage image = reader.read();
    if (image.isNull())
        return refusal(quoted(href) + " cannot be decoded: " + reader.errorString().toStdString());
    // The raster stores one 32-bit premultiplied value per pixel, so the image must have this
    // format before its rows are read as uint32_t.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    auto raster = std::make_shared<Raster>();
    // Taken from the decoded image, not from the size asked before, because scaling and the
    // orientation stored in the file may have changed it.
    raster->width = image.width();
    raster->height = image.height();
    raster->pixels.resize(std::size_t(image.width()) * image.height());
    // Copied row by row through constScanLine, so the raster's rows lie back to back whatever the
    // image's own line stride is.
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        std::copy(row, row + image.width(),
                  raster->pixels.begin() + std::ptrdiff_t(y) * image.width());
    }
    return std::shared_ptr<const Raster>(std::move(raster));
}

// The caller has matched the five characters of "data:", none of them a comma, so comma - 5 cannot
// wrap. In "data:image/png;base64,iVBO" the comma is at 21 and the header is the 16 characters
// "image/png;base64". The media type is not consulted; decode looks at the bytes.
Loaded loadData(std::string_view href, std::int64_t maxPixels) {
    const auto comma = href.find(',');
    if (comma == std::string_view::npos) return refusal(quoted(href) + " is no data URI");
    const std::string_view header = href.substr(5, comma - 5);
    const std::string_view body = href.substr(comma + 1);
    QByteArray bytes;
    if (header.size() >= 7 && startsWithNoCase(header.substr(header.size() - 7), ";base64")) {
        QByteArray text;
        text.reserve(qsizetype(body.size()));
        for (char c : body) // editors wrap long data across lines
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t') text += c;
        // Percent escapes are undone before base64, so "%2B" counts as "+". Any foreign character
        // aborts the decoding and leads to a refusal, not to a picture cut short.
        auto result = QByteArray::fromBase64Encoding(QByteArray::fromPercentEncoding(text),
                                                     QByteArray::AbortOnBase64DecodingErrors);
        if (!result) return refusal(quoted(href) + " holds data that is not base64");
        bytes = std::move(*result);
    } else {
        bytes = QByteArray::fromPercentEncoding(QByteArray(body.data(), qsizetype(body.size())));
    }
    return decode(bytes, href, maxPixels);
}

// True when `path` is `folder` or lies below it; both already canonical.
bool isInside(const fs::path& path, const fs::path& folder) {
    // Compares whole path components, not text: "/art/drawings" is not inside "/art/draw",
    // although the strings share that start.
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p)
        if (p == path.end() || *p != *f) return false;
    return true;
}

// The file a relative or file: href names inside `folder`, canonical, or why it is not read.
std::variant<fs::path, ImageRefusal> pictureFile(std::string_view href, const fs::path& folder) {
    // The order of the tests matters: scheme and host are settled before the disk is touched, and
    // the folder test comes after both paths are canonical.
    const QUrl url(QString::fromUtf8(href.data(), qsizetype(href.size())));
    const QString scheme = url.scheme().toLower();
    if (!scheme.isEmpty() && scheme != "file")
        return refusal(quoted(href) + " is an address to fetch (" + scheme.toStdString() +
                       "); pictures are never fetched, only embedded or read from the drawing's "
                       "folder");
    if (!url.host().isEmpty() && url.host() != "localhost")
        return refusal(quoted(href) + " is on another machine (" + url.host().toStdString() +
                       "); pictures are never fetched");
    if (folder.empty())
        return refusal(quoted(href) + " is a file, and the drawing has no folder to read it from");
    // A relative href is percent-decoded here, so "a%20b.png" finds the file "a b.png".
    const QString local = scheme == "file" ? url.toLocalFile() : url.path(QUrl::FullyDecoded);
    if (local.isEmpty()) return refusal(quoted(href) + " names no file");
    std::error_code ec;
    const fs::path base = fs::canonical(folder, ec);
    if (ec) return refusal("the drawing's folder cannot be read: " + ec.message());
    // Joining with an absolute path gives that path itself, so file: URLs pass through the same
    // line. canonical resolves links and ".." and fails for a missing file, hence isInside judges
    // where the file really is.
    const fs::path target = fs::canonical(base / fs::path(local.toStdString()), ec);
    if (ec) return refusal(quoted(href) + " is not there: " + ec.message());
    if (!isInside(target, base))
        return refusal(quoted(href) + " lies outside the drawing's folder; only files inside it "
                                      "are read");
    if (!fs::is_regular_file(target, ec)) return refusal(quoted(href) + " is not a file");
    // When the size cannot be had, file_size returns the largest value of its type, which this
    // test refuses as well.
    if (fs::file_size(target, ec) > kMaxImageFileBytes)
        return refusal(quoted(href) + " is larger than " +
                       std::to_string(kMaxImageFileBytes >> 20) + " MiB and is not read");
    return target;
}

// An empty file gives an empty string, not nullopt; nullopt means that opening or reading failed.
std::optional<std::string> fileBytes(const fs::path& target) {
    std::ifstream in(target, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (in.bad()) return std::nullopt;
    return bytes;
}

Loaded loadFile(std::string_view href, const fs::path& folder, std::int64_t maxPixels) {
    auto file = pictureFile(href, folder);
    if (auto* refused = std::get_if<ImageRefusal>(&file)) return std::move(*refused);
    const auto bytes = fileBytes(std::get<fs::path>(file));
    if (!bytes) return refusal(quoted(href) + " could not be read");
    return decode(QByteArray(bytes->data(), qsizetype(bytes->size())), href, maxPixels);
}

} // namespace

// Works in shares of the viewport. A 100 × 100 picture in a 200 × 100 viewport has sx 2 and sy 1:
// meet takes 1, so it is half the width and spans 0.25 to 0.75; slice takes 2, so it is twice the
// height and spans -0.5 to 1.5.
PicturePlacement placePicture(std::string_view preserveAspectRatio, double viewportWidth,
                              double viewportHeight, double pictureWidth, double pictureHeight) {
    std::vector<std::string_view> words;
    constexpr std::string_view kSeparators = " \t\r\n,";
    for (std::string_view rest = preserveAspectRatio; !rest.empty();) {
        const auto start = std::min(rest.find_first_not_of(kSeparators), rest.size());
        rest.remove_prefix(start); // a separator of its own, a comma too, must move on
        const auto end = std::min(rest.find_first_of(kSeparators), rest.size());
        if (end > 0) words.push_back(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    if (!words.empty() && words.front() == "defer") words.erase(words.begin());
    std::string_view align = "xMidYMid";
    bool slice = false;
    static constexpr std::string_view kAligns[] = {"none",     "xMinYMin", "xMidYMin", "xMaxYMin",
                                                   "xMinYMid", "xMidYMid", "xMaxYMid", "xMinYMax",
                                                   "xMidYMax", "xMaxYMax"};
    // Both words must be known, or neither counts: "xMinYMin foo" is drawn as xMidYMid meet.
    const bool readable =
        !words.empty() && words.size() <= 2 &&
        std::find(std::begin(kAligns), std::end(kAligns), words[0]) != std::end(kAligns) &&
        (words.size() == 1 || words[1] == "meet" || words[1] == "slice");
    if (readable) {
        align = words[0];
        slice = words.size() == 2 && words[1] == "slice";
    }
    // The negated comparisons catch NaN too. The default placement fills the viewport, which is
    // what "none" asks for, and it avoids the divisions below for empty sizes.
    if (align == "none" || !(pictureWidth > 0) || !(pictureHeight > 0) || !(viewportWidth > 0) ||
        !(viewportHeight > 0))
        return {};
    const double sx = viewportWidth / pictureWidth, sy = viewportHeight / pictureHeight;
    const double scale = slice ? std::max(sx, sy) : std::min(sx, sy);
    const double w = pictureWidth * scale / viewportWidth,
                 h = pictureHeight * scale / viewportHeight;
    // The alignment words have a fixed layout: in "xMidYMax", characters 1 to 3 are "Mid" and 5 to
    // 7 are "Max". Max leaves the free space before the picture, Mid halves it.
    auto offset = [](std::string_view where, double size) {
        return where == "Min" ? 0.0 : where == "Mid" ? (1 - size) / 2 : 1 - size;
    };
    const double left = offset(align.substr(1, 3), w), top = offset(align.substr(5, 3), h);
    return {left, top, left + w, top + h, slice};
}

// lib2geom applies the left factor first: the viewBox corner goes to the origin, then the scale,
// then the placement. A viewBox of 10 10 50 50 on 100 × 100 scales by 2 and takes (60, 60) to
// (100, 100).
Geom::Affine viewBoxToViewport(std::string_view preserveAspectRatio, double width, double height,
                               const std::vector<double>& viewBox, bool* clip) {
    const PicturePlacement at =
        placePicture(preserveAspectRatio, width, height, viewBox[2], viewBox[3]);
    if (clip) *clip = at.clip;
    const double sx = width * (at.right - at.left) / viewBox[2];
    const double sy = height * (at.bottom - at.top) / viewBox[3];
    return Geom::Translate(-viewBox[0], -viewBox[1]) * Geom::Scale(sx, sy) *
           Geom::Translate(width * at.left, height * at.top);
}

Loaded loadImage(std::string_view href, const fs::path& folder, std::int64_t maxPixels) {
    href = trim(href);
    if (href.empty()) return refusal("the image names no picture");
    if (startsWithNoCase(href, "data:")) return loadData(href, maxPixels);
    return loadFile(href, folder, maxPixels);
}

PictureRelink::PictureRelink(fs::path readFrom, fs::path savedTo)
    : readFrom_(std::move(readFrom)), savedTo_(std::move(savedTo)) {}

// Starts from the href as written and replaces it only when the file resolves under the old folder
// and the new folder can be made canonical, so it must exist by then.
std::string PictureRelink::href(const std::string& written) {
    if (auto it = done_.find(written); it != done_.end()) return it->second;
    std::string relinked = written;
    const std::string_view trimmed = trim(written);
    if (!trimmed.empty() && !startsWithNoCase(trimmed, "data:")) {
        const auto file = pictureFile(trimmed, readFrom_);
        std::error_code ec;
        const fs::path to = fs::canonical(savedTo_, ec);
        if (const fs::path* target = std::get_if<fs::path>(&file); target && !ec) {
            if (isInside(*target, to)) {
                // Forward slashes are kept and other special characters escaped, so "pictures/a
                // b.png" becomes "pictures/a%20b.png" and pictureFile decodes it back.
                relinked =
                    QUrl::toPercentEncoding(
                        QString::fromStdString(target->lexically_relative(to).generic_string()),
                        "/")
                        .toStdString();
            } else if (const auto bytes = fileBytes(*target)) {
                const QByteArray data(bytes->data(), qsizetype(bytes->size()));
                // Bytes that formatOf does not recognise leave the href as it was written.
                if (const char* format = formatOf(data)) {
                    relinked = std::string("data:image/") + format + ";base64," +
                               data.toBase64().toStdString();
                    embeddedAny_ = true;
                }
            }
        }
    }
    // Unchanged results are remembered too, so a second writing gives the same text without
    // reading the file again.
    done_.emplace(written, relinked);
    return relinked;
}

} // namespace gw::svg
