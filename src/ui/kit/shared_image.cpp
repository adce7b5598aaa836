/*
 * Builds new views over asset pictures: names pass through AssetPaths::resolve and become .png
 * paths, and AssetImageCache loads and tints the pixels. Plain pictures go through imageView,
 * which sets the picture, the fit and the source name and colour on a fresh ImageView. Nine-slice
 * pictures become a NineSliceView with a centre rectangle. The kNineSlices table is the one list
 * of nine-slice assets and their centres: centreOf looks a centre up by name, and nineSliceAssets
 * exposes the whole table.
 */
#include "ui/kit/shared_image.h"

#include <cstring>

#include "ui/kit/asset_image_cache.h"
#include "ui/kit/asset_paths.h"

namespace {

// Each name must match, byte for byte, the raw name that callers pass to centreOf. A name missing
// from the table gets {0, 0, 0, 0} from centreOf.
constexpr SharedImage::NineSliceAsset kNineSlices[] = {
    {"common/table_bg", {20, 20, 275, 132}},          {"common/table_section", {40, 0, 299, 25}},
    {"base/table_skill_separator", {24, 0, 285, 21}}, {"base/table_series_skill", {35, 0, 310, 52}},
    {"ui/ui_caption_bg_half", {10, 1, 92, 20}},       {"ui/ui_caption_bg_tab", {10, 1, 76, 20}},
    {"ui/ui_caption_bg_full", {12, 0, 148, 19}},      {"ui/ui_button_main_menu", {15, 0, 60, 27}},
};

// setSource records the name and colour next to the image, so the view carries the key it was
// loaded with.
ImageView* imageView(const QString& path, const QString& name, const std::optional<QColor>& color,
                     TintMode mode, ImageFit fit) {
  auto* view = new ImageView();
  view->setImage(AssetImageCache::loadTinted(path, color, mode));
  view->setFit(fit);
  view->setSource(name, color);
  return view;
}

}  // namespace

ImageView* SharedImage::getAssetImage(const QString& name, const std::optional<QColor>& color,
                                      TintMode mode) {
  // The path and the source use the resolved name, so two names that resolve to one asset report
  // the same source.
  const QString resolved = AssetPaths::resolve(name);
  return imageView(AssetPaths::pngPath(resolved), resolved, color, mode, ImageFit::fill);
}

NineSliceView* SharedImage::getNineSlice(const QString& name, const CentreSlice& centre,
                                         const std::optional<QColor>& color, TintMode mode) {
  const QString resolved = AssetPaths::resolve(name);
  // Unlike getAssetImage, the default tint mode here is multiply.
  auto* view =
      new NineSliceView(AssetImageCache::loadTinted(AssetPaths::pngPath(resolved), color, mode), centre);
  view->setSource(resolved, color);
  return view;
}

ImageView* SharedImage::imgTableBGPremium() {
  // Skips resolve and takes the .jpg through filePath; the cover fit fills the box and may crop
  // the picture.
  return imageView(AssetPaths::filePath("ui/bg.jpg"), "ui/bg.jpg", std::nullopt, TintMode::sourceIn,
                   ImageFit::cover);
}

NineSliceView* SharedImage::imgTableBG() {
  return getNineSlice("common/table_bg", centreOf("common/table_bg"));
}

NineSliceView* SharedImage::imgTableSection() {
  return getNineSlice("common/table_section", centreOf("common/table_section"));
}

NineSliceView* SharedImage::imgTableSkillSeparator() {
  return getNineSlice("base/table_skill_separator", centreOf("base/table_skill_separator"));
}

NineSliceView* SharedImage::imgTableSetSkill() {
  return getNineSlice("base/table_series_skill", centreOf("base/table_series_skill"));
}

TiledImageView* SharedImage::imgTablePattern() {
  // Loaded without a tint and without a source, and tiled instead of stretched.
  return new TiledImageView(AssetImageCache::load(AssetPaths::pngPath("common/table_pattern_1")));
}

ImageView* SharedImage::imgPlaceholder() {
  return imageView(AssetPaths::pngPath("common/image_placeholder"), "common/image_placeholder", std::nullopt,
                   TintMode::sourceIn, ImageFit::fill);
}

ImageView* SharedImage::imgButtonBack() {
  ImageView* view = imageView(AssetPaths::pngPath("ui/ui_button_back"), "ui/ui_button_back", std::nullopt,
                              TintMode::sourceIn, ImageFit::none);
  // With ImageFit::none and a fixed size policy, layouts keep the picture at its natural size.
  view->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return view;
}

std::span<const SharedImage::NineSliceAsset> SharedImage::nineSliceAssets() {
  // A span over the static array, so it stays valid for the whole run.
  return kNineSlices;
}

CentreSlice SharedImage::centreOf(const char* name) {
  // A linear scan that uses strcmp, so only an exact raw name matches; for example,
  // "ui/ui_caption_bg_tab" gives {10, 1, 76, 20}.
  for (const auto& a : kNineSlices) {
    if (std::strcmp(a.name, name) == 0) return a.centre;
  }
  return {0, 0, 0, 0};
}
