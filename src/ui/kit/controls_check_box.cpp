/*
 * Builds the kit's two check boxes as picture holders. SharedCheckBox swaps between the on and off
 * asset pictures on each value change, and it sits inside a TapArea only when it was given a
 * change callback. SharedImageCheckbox asks its builder for a new look on each change. Neither one
 * flips its own value on a tap: the caller sets the new value through setValue.
 */
#include "ui/kit/controls_check_box.h"

#include <QtWidgets/QVBoxLayout>

#include "ui/kit/controls_tap_area.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_image.h"

namespace {

// A column layout on `owner`, passed through kit_detail::flush, to hold the one child each check
// box shows.
QVBoxLayout* bareColumn(QWidget* owner) {
  auto* layout = new QVBoxLayout(owner);
  kit_detail::flush(layout);
  return layout;
}

}  // namespace

SharedCheckBox::SharedCheckBox(bool value, std::function<void(bool)> onChanged, QWidget* parent)
    : QWidget(parent), value_(value), onChanged_(std::move(onChanged)) {
  auto* layout = bareColumn(this);
  if (onChanged_) {
    tapArea_ = new TapArea(nullptr, [this] {
      auto onChanged = onChanged_;  // the caller may replace or delete this check box
      onChanged(value_);
    });
    layout->addWidget(tapArea_);
  }
  // rebuild runs after tapArea_ is set, so the first picture goes into the tap area when there is
  // one.
  rebuild();
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SharedCheckBox::setValue(bool value) {
  if (value == value_) return;
  value_ = value;
  rebuild();
}

void SharedCheckBox::rebuild() {
  QWidget* image = SharedImage::getAssetImage(value_ ? QStringLiteral("common/ui_checkbox_on")
                                                     : QStringLiteral("common/ui_checkbox_off"));
  if (tapArea_) {
    tapArea_->setChild(image);
  } else {
    // Without a tap area the old picture is still in the layout, so it is hidden at once and
    // deleted later, after the current call returns.
    if (image_) {
      image_->hide();
      image_->deleteLater();
    }
    layout()->addWidget(image);
  }
  image_ = image;
}

SharedImageCheckbox::SharedImageCheckbox(bool value, Builder builder, std::function<void()> onTap,
                                         QWidget* parent)
    : QWidget(parent), value_(value), builder_(std::move(builder)) {
  tapArea_ = new TapArea(nullptr, std::move(onTap));
  bareColumn(this)->addWidget(tapArea_);
  tapArea_->setChild(builder_(this, value_));
}

void SharedImageCheckbox::setValue(bool value) {
  if (value == value_) return;
  value_ = value;
  // setValue returns early on an unchanged value, so the builder runs only on a real change.
  tapArea_->setChild(builder_(this, value_));
}

QWidget* SharedImageCheckbox::view() const {
  return tapArea_->child();
}

#include "moc_controls_check_box.cpp"
