#include "features/wiki/views/attr_item_mix.h"

#include <QtWidgets/QHBoxLayout>

#include "domain/wiki/values/item_mix_values.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/fit_box.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"

namespace {

// The scaled combination: as tall as the scaled layout, so no band of its unscaled height is left
// empty under it.
class ScaledMix : public QWidget {
 public:
  // No layout of its own: a layout would answer the height for a width in its place.
  explicit ScaledMix(QWidget* mix)
      : fit_(new FitBox(mix, FitBox::Mode::contain, Qt::AlignLeft | Qt::AlignTop, this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setMinimumWidth(ItemMixValues::kMinWidth);
    setMaximumWidth(ItemMixValues::kMaxWidth);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    const QSize nominal = fit_->nominalSize();
    if (nominal.width() <= 0) return 0;
    return (nominal.height() * width + nominal.width() - 1) / nominal.width();
  }
  QSize sizeHint() const override {
    return {ItemMixValues::kMaxWidth, heightForWidth(ItemMixValues::kMaxWidth)};
  }
  QSize minimumSizeHint() const override {
    return {ItemMixValues::kMinWidth, heightForWidth(ItemMixValues::kMinWidth)};
  }

 protected:
  void resizeEvent(QResizeEvent*) override { fit_->setGeometry(rect()); }

 private:
  FitBox* fit_;
};

}  // namespace

QWidget* AttrItemMix::widgetBuilder(const EntryRow& row) const {
  const ItemMixPick pick = ItemMixValues::pick(row.table());
  auto* box = kit_detail::plainBox();
  if (pick.kind == ItemMixPick::Kind::noRecipes) {
    box->setFixedSize(0, 0);
    return box;
  }
  if (pick.kind == ItemMixPick::Kind::noMatch) return box;
  QWidget* mix =
      SharedGame::buildItemMix(pick.inputIds, pick.inputCounts, pick.outputIds, pick.outputCounts, {});
  mix->setFixedWidth(ItemMixValues::kLayoutWidth);
  auto* layout = new QHBoxLayout(box);
  kit_detail::noMargins(layout);
  layout->addWidget(new ScaledMix(mix), 1);
  return box;
}
