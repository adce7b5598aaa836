// The plain picture loader and the shared background and frame pictures of the kit.
//
// "Shared" pictures are decoded once and shared by every view that shows them; each call returns
// a new light view over the shared picture, since one widget cannot sit in two places.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

#include <optional>
#include <span>

#include "ui/kit/image_tint.h"
#include "ui/kit/image_views.h"

class SharedImage {
 public:
  // The picture assets/<name>.png stretched to fill its box; an empty (or refused) name shows the
  // question mark. With a colour it is tinted with `mode` (default: the shape in the colour).
  // A missing file draws nothing: this loader has no fallback.
  static ImageView* getAssetImage(const QString& name, const std::optional<QColor>& color = std::nullopt,
                                  TintMode mode = TintMode::sourceIn);
  // The picture assets/<name>.png as a nine-slice view, optionally tinted.
  static NineSliceView* getNineSlice(const QString& name, const CentreSlice& centre,
                                     const std::optional<QColor>& color = std::nullopt,
                                     TintMode mode = TintMode::multiply);

  static ImageView* imgTableBGPremium();           // ui/bg.jpg, covering its box
  static NineSliceView* imgTableBG();              // panel background of dialogs and pickers
  static NineSliceView* imgTableSection();         // section band of wiki group panels
  static NineSliceView* imgTableSkillSeparator();  // separator of series-skill rows
  static NineSliceView* imgTableSetSkill();        // background of series-skill blocks
  static TiledImageView* imgTablePattern();        // pattern under build names
  static ImageView* imgPlaceholder();              // while a news picture loads
  static ImageView* imgButtonBack();               // face of the image back button, natural size

  // Every nine-slice picture the kit draws, with its centre: the asset generator and its checks
  // read this list, so a picture always fits the rectangle the code stretches.
  struct NineSliceAsset {
    const char* name;
    CentreSlice centre;
  };
  static std::span<const NineSliceAsset> nineSliceAssets();
  static CentreSlice centreOf(const char* name);
};
