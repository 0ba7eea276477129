#pragma once
// The pictures <image> elements show: embedded data, or files beside the drawing. Nothing is
// ever fetched from the network, and no file outside the drawing's folder is read.

#include "host/document/art_effects.h"

#include <2geom/affine.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gw::svg {

// Where a picture stands in its element's viewport, in shares of the viewport's width and
// height from its top-left corner (0..1 fills it); `clip` when it overflows and is cut there.
struct PicturePlacement {
    double left = 0, top = 0, right = 1, bottom = 1;
    bool clip = false;
};

// As preserveAspectRatio asks; a value that cannot be read means the default, centred and whole.
PicturePlacement placePicture(std::string_view preserveAspectRatio, double viewportWidth,
                              double viewportHeight, double pictureWidth, double pictureHeight);

// A viewBox (x, y, width, height; both sizes above 0) onto a viewport of `width` × `height`
// from (0, 0), as preserveAspectRatio asks; `clip` when the viewBox overflows it.
Geom::Affine viewBoxToViewport(std::string_view preserveAspectRatio, double width, double height,
                               const std::vector<double>& viewBox, bool* clip = nullptr);

// Why a picture is not shown (or not read); the element is kept in the file all the same.
struct ImageRefusal {
    std::string message;
};

// Picture files beyond this size are not read.
constexpr std::uintmax_t kMaxImageFileBytes = 64u << 20;
// Larger pictures are shown scaled down to about this many pixels; a drawing's pictures hold
// this many together at most (a few bytes of compressed data can ask for gigabytes); a picture
// that would have fewer left than kMinShownPixels is not shown.
constexpr std::int64_t kMaxShownPixels = 16'000'000;
constexpr std::int64_t kMaxDrawingPixels = 64'000'000;
constexpr std::int64_t kMinShownPixels = 4'096;

// An SVG drawing used as a picture, as read: the caller reads it as a drawing of its own.
struct SvgPicture {
    std::string text;
};

// The picture `href` names: a data: URI (PNG, JPEG or SVG), or a file path, relative to
// `folder`, that lies inside `folder` once links are followed. An empty `folder` reads no file.
// A raster of more than `maxPixels` is decoded scaled down.
std::variant<std::shared_ptr<const doc::Raster>, SvgPicture, ImageRefusal>
loadImage(std::string_view href, const std::filesystem::path& folder,
          std::int64_t maxPixels = kMaxShownPixels);

// Hrefs of pictures read from one folder, as a drawing saved into another must write them so the
// same files show: a path from the new folder when the file lies inside it, else the file's bytes
// as a data: URI. Hrefs that were refused, and data: URIs, stay as written.
class PictureRelink {
  public:
    PictureRelink(std::filesystem::path readFrom, std::filesystem::path savedTo);
    std::string href(const std::string& written);
    bool embeddedAny() const { return embeddedAny_; }

  private:
    std::filesystem::path readFrom_, savedTo_;
    std::map<std::string, std::string> done_; // a drawing is written twice when it declares ours
    bool embeddedAny_ = false;
};

} // namespace gw::svg
