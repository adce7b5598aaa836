// One attribute chip painted as a single view: a stat icon on the kit's small stroke frame, then
// a bold 12-px outlined number or name, 24 high.
//
// It looks like the kit's parameter chip (shared_wiki_widgets::buildParamValue) but is one view
// instead of seven: a weapon card shows up to eight chips and a list viewport about fifty cards,
// and building the composite chips alone took longer than a frame. Colours are read from the
// theme when painted, so a palette change shows at the next repaint.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <optional>

#include "domain/gamedata/asset_image_ref.h"
#include "ui/kit/image_views.h"
#include "ui/kit/text_paint.h"

class AttrChip : public QWidget {
  Q_OBJECT

 public:
  // `icon` is an installed picture (with its tint) drawn 18 × 18 with `fit`; `length` fixes the
  // chip's width, without one the chip is as wide as its text and its row may be wider.
  AttrChip(const AssetImageRef& icon, const QString& text, const QColor& color, std::optional<int> length,
           ImageFit fit = ImageFit::fill, QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  QColor color() const { return color_; }
  const AssetImageRef& icon() const { return icon_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AssetImageRef icon_;
  QString text_;
  QColor color_;
  ImageFit fit_;
  QFont font_;
  QSizeF textSize_;
  std::optional<TextBlock> outlines_;
};
