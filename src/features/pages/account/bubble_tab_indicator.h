// The pill behind the selected tab of the account dialog's sign-in tabs, and the two-tab bar that
// paints it.
//
// The pill is measured from the tab's area (x0, y0, w, h): x0 − 80 wide of it, w + 160 wide in
// all, `height` high and centred on the bar's height (not offset by y0); in tab mode it then
// shrinks by `insets`, in label mode it grows by `padding`. So it overhangs the tab on both
// sides, and the bar lets it draw beyond its tabs.
#pragma once

#include <QtCore/QMargins>
#include <QtCore/QMarginsF>
#include <QtCore/QRectF>
#include <QtCore/QSize>
#include <QtCore/QVariantAnimation>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"

// The sign-in and sign-up tabs: a band of two tabs with a white pill sliding behind the current
// one. The pill overhangs its tab area on both sides (see BubbleTabIndicator).
struct BubbleTabBarStyle {
  int bandWidth = 310;
  int height = 50;
  int tabInset = 10;  // a tab's area inside its share of the band, on each side
  int textPx = tok::textBody;
  qreal pillHeight = 40;
  qreal pillRadius = 100;  // never more than half the pill's height: the ends are round
  QMarginsF pillPadding{8, 2, 8, 2};
  QMarginsF pillInsets{5, 0, 5, 0};
};

namespace st {
inline constexpr BubbleTabBarStyle bubbleTabBar{};
}  // namespace st

class QPainter;

struct BubbleTabIndicator {
  enum class SizeMode { tab, label };

  double height = 20;
  QColor color = palette::accountTabAccent;
  double radius = 100;
  QMarginsF padding;
  QMarginsF insets;
  SizeMode sizeMode = SizeMode::label;

  // The sign-in tabs' indicator.
  static BubbleTabIndicator signInTabs();

  // Interpolations with another decoration: none unless it is a bubble indicator; otherwise the
  // padding and insets run linearly (from `other` to this for lerpFrom, from this to `other` for
  // lerpTo) and every other field takes the value used when none is given.
  std::optional<BubbleTabIndicator> lerpFrom(const BubbleTabIndicator* other, double t) const;
  std::optional<BubbleTabIndicator> lerpTo(const BubbleTabIndicator* other, double t) const;

  // The pill of the tab area at `offset` of `size`, for the text direction.
  QRectF indicatorRect(const QPointF& offset, const QSizeF& size, Qt::LayoutDirection direction) const;
  void paint(QPainter& painter, const QPointF& offset, const QSizeF& size,
             Qt::LayoutDirection direction) const;
};

// Two tabs in a band of fixed width (tab areas inset on each side; st::bubbleTabBar), centred in the
// view; the pill slides to a tapped tab over 200 ms. Tapping reports the index; the owner selects it.
class BubbleTabBar : public QWidget {
  Q_OBJECT

 public:
  BubbleTabBar(const QStringList& labels, std::function<void(int)> onTap, QWidget* parent = nullptr);

  void setCurrentIndex(int index);
  int currentIndex() const { return current_; }
  // The area of tab `index` in this view, after the indicator padding.
  QRectF tabArea(int index) const;
  // The pill as painted now.
  QRectF pillRect() const;

  QSize sizeHint() const override { return {st::bubbleTabBar.bandWidth, st::bubbleTabBar.height}; }
  QSize minimumSizeHint() const override { return {st::bubbleTabBar.bandWidth / 2, st::bubbleTabBar.height}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QRectF band() const;

  QStringList labels_;
  std::function<void(int)> onTap_;
  BubbleTabIndicator indicator_ = BubbleTabIndicator::signInTabs();
  int current_ = 0;
  qreal position_ = 0;  // the pill's place between tab 0 (0) and tab 1 (1)
  QVariantAnimation slide_;
};
