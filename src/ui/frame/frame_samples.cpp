/*
 * Registers two sample views with the snapshot tool: the page frame with its title, body, floating
 * button and update badge, and the full-screen card viewer. Each sample first assigns the default
 * shared colours if none are set. Each also sits on the premium table background, so the
 * translucent parts show what lies under them.
 */
#include "ui/frame/frame_samples.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>

#include "ui/frame/full_screen_widget.h"
#include "ui/frame/shared_page.h"
#include "ui/kit/image_views.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/notify.h"
#include "ui/shell/ui_samples.h"

namespace {

// A landscape card like the build card, drawn here so the sample needs no build record.
class FrameSampleCard : public QWidget {
 public:
  // Fixed at 640 by 360, a 16:9 landscape shape, whatever size it is asked to take.
  FrameSampleCard() { setFixedSize(640, 360); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xFFEFE3C8));
    p.setPen(QPen(QColor(0xFF5B3A1E), 6));
    p.drawRect(rect().adjusted(3, 3, -3, -3));
    p.fillRect(QRect(width() - 130, height() - 130, 100, 100), QColor(0xFF5B3A1E));
    QFont font = p.font();
    font.setPixelSize(36);
    p.setFont(font);
    p.drawText(rect().adjusted(30, 30, -30, -30), Qt::AlignLeft | Qt::AlignTop, "Build card");
  }
};

class FrameBackdrop : public QWidget {
 public:
  explicit FrameBackdrop(QWidget* view) : view_(view) {
    background_ = SharedImage::imgTableBGPremium();
    background_->setParent(this);
    view_->setParent(this);
  }

 protected:
  // Background and view both fill the backdrop; the view paints over the background because it was
  // parented later.
  void resizeEvent(QResizeEvent*) override {
    background_->setGeometry(rect());
    view_->setGeometry(rect());
  }

 private:
  QWidget* view_;
  QWidget* background_;
};

}  // namespace

void addFrameSamples() {
  UiSamples::add("page_frame", [] {
    if (!SharedColor::assigned()) SharedColor::assignDefaults();
    // With both flags set, the page's update badge shows a count of 2.
    Notify::clientUpdateAvailable = true;
    Notify::restartNeeded = true;
    auto* body = new QLabel("body");
    body->setAlignment(Qt::AlignCenter);
    body->setStyleSheet("background: rgba(255,255,255,60);");
    QWidget* floating = shared_widgets::buildFloatingButton(StandardIcon::backChevron, [] {});
    return new FrameBackdrop(new SharedPage(QString::fromUtf8("配装"), body, floating));
  });
  UiSamples::add("full_screen_card", [] {
    if (!SharedColor::assigned()) SharedColor::assignDefaults();
    return new FrameBackdrop(new FullScreenPage(new FrameSampleCard));
  });
}
