/*
 * Slides a panel in and out over a dimming scrim on the overlay layer. One animation drives
 * progress_ between 0 and 1; each step places the panel and repaints the scrim, whose alpha
 * follows progress_. open and close restart the animation from the current progress, so reversing
 * in mid-slide continues from where the panel stands. When a slide ends, an open drawer marks
 * itself as covering the layer, and a closed one leaves the layer (or deletes itself when it has
 * no layer) and emits closed.
 */
#include "ui/shell/drawer_entry.h"

#include <QtCore/QVariantAnimation>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

#include "ui/kit/kit_helpers.h"
#include "ui/kit/theme_palette.h"
#include "ui/shell/overlay_layer.h"

namespace {

constexpr int kDrawerSlideMs = 250;

// A drawer's panel: as wide as a share of the window, up to a bound. The side picks the look: the
// end drawer holds the wiki's detail pages, which need more room than the main drawer's list.
struct DrawerStyle {
  int maxWidth = 300;
  qreal windowShare = 0.9;
};
constexpr DrawerStyle kStartDrawer{};
// The end drawer differs only in its cap of 600.
constexpr DrawerStyle kEndDrawer{.maxWidth = 600};

}  // namespace

DrawerEntry::DrawerEntry(Side side, QWidget* parent)
    : QWidget(parent), side_(side), panel_(new QWidget(this)), slide_(new QVariantAnimation(this)) {
  setObjectName(side == Side::Start ? "drawer" : "enddrawer");
  auto* layout = new QVBoxLayout(panel_);
  kit_detail::noMargins(layout);
  panel_->setAutoFillBackground(true);
  QPalette palette = panel_->palette();
  palette.setColor(QPalette::Window, palette::windowBlack);
  panel_->setPalette(palette);

  slide_->setDuration(kDrawerSlideMs);
  slide_->setEasingCurve(QEasingCurve::OutCubic);
  connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    progress_ = v.toDouble();
    place();
    update();
  });
  connect(slide_, &QVariantAnimation::finished, this, [this] {
    if (open_) {
      // Slid in: what lies under the scrim holds still until the drawer starts to leave.
      if (auto* layer = qobject_cast<OverlayLayer*>(parentWidget())) layer->setCovering(this, true);
      return;
    }
    if (OverlayLayer* layer = qobject_cast<OverlayLayer*>(parentWidget())) {
      layer->remove(this);
    } else {
      deleteLater();
    }
    emit closed();
  });
}

void DrawerEntry::setView(QWidget* view) {
  view_ = view;
  if (view) panel_->layout()->addWidget(view);
}

int DrawerEntry::panelWidth(Side side, int windowWidth) {
  const DrawerStyle& st = side == Side::End ? kEndDrawer : kStartDrawer;
  // In a 400-wide window the start panel is min(300, 360) = 300 and the end panel is min(600, 360)
  // = 360; a negative width gives 0.
  return std::max(0, std::min(st.maxWidth, static_cast<int>(st.windowShare * windowWidth)));
}

bool DrawerEntry::sliding() const {
  return slide_->state() == QAbstractAnimation::Running;
}

void DrawerEntry::open() {
  open_ = true;
  slide_->stop();
  slide_->setStartValue(progress_);
  slide_->setEndValue(1.0);
  slide_->start();
}

void DrawerEntry::close() {
  // A second close is ignored; since open_ starts true, a drawer never opened still slides out
  // from its current progress.
  if (!open_) return;
  open_ = false;
  // Covering ends before the slide out starts, so the views underneath draw again while the scrim
  // fades.
  if (auto* layer = qobject_cast<OverlayLayer*>(parentWidget())) layer->setCovering(this, false);
  slide_->stop();
  slide_->setStartValue(progress_);
  slide_->setEndValue(0.0);
  slide_->start();
}

void DrawerEntry::place() {
  const int w = panelWidth(side_, width());
  const int shown = qRound(w * progress_);
  // With w = 300 and progress 0.5, shown is 150: a start drawer sits at x = -150, and an end
  // drawer at width() - 150.
  const int x = side_ == Side::Start ? shown - w : width() - shown;
  panel_->setGeometry(x, 0, w, height());
}

void DrawerEntry::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void DrawerEntry::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0, 0, 0, qRound(palette::scrimDrawerAlpha * progress_)));
}

void DrawerEntry::mousePressEvent(QMouseEvent* event) {
  // A press on the scrim starts closing and is consumed; presses inside the panel go to the normal
  // handling.
  if (!panel_->geometry().contains(event->position().toPoint())) {
    close();
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

#include "moc_drawer_entry.cpp"
