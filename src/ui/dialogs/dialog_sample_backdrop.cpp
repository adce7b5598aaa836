/*
 * Hosts a dialog sample over the window's background picture. The constructor adopts the picture
 * and the view as children, and resizeEvent stretches every layer to the full rect. When barrier
 * is set, the first show adds a translucent shade once.
 */
#include "ui/dialogs/dialog_sample_backdrop.h"

#include <QtGui/QPainter>

#include "ui/kit/image_views.h"
#include "ui/kit/shared_image.h"

namespace {

class BackdropShade : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 138)); }
};

}  // namespace

DialogSampleBackdrop::DialogSampleBackdrop(QWidget* view, bool barrier, QWidget* parent)
    : QWidget(parent), view_(view), barrier_(barrier) {
  background_ = SharedImage::imgTableBGPremium();
  background_->setParent(this);
  if (view_) view_->setParent(this);
}

void DialogSampleBackdrop::resizeEvent(QResizeEvent*) {
  background_->setGeometry(rect());
  if (view_) view_->setGeometry(rect());
  if (shade_) shade_->setGeometry(rect());
}

void DialogSampleBackdrop::showEvent(QShowEvent*) {
  if (!barrier_ || shade_) return;
  shade_ = new BackdropShade(this);
  shade_->setGeometry(rect());
  shade_->show();
  // Placed just under the view, so the shade sits between the picture and the dialog.
  shade_->stackUnder(view_ ? view_ : shade_);
}

#include "moc_dialog_sample_backdrop.cpp"
