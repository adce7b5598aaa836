/*
 * Draws a tab bar of fixed-size, icon-only cells. Each tab holds a pixmap snapshot of a widget and
 * a string key as its tab data. The size hints force every cell to 100 by 30, and `paintEvent`
 * replaces the style's drawing with the centred icon and a 2-pixel underline under the current
 * tab.
 */
#include "features/pages/me/me_tab_bar.h"

#include <QtGui/QPainter>

#include "ui/kit/theme_colors.h"

namespace {

// The bar of three icon tabs above the collections, the current one underlined.
struct MeTabBarStyle {
  int cellWidth = 100;
  int height = 30;
  int icon = 24;      // in the middle of its cell
  int indicator = 2;  // the underline's height
};
constexpr MeTabBarStyle kMeTabBarStyle{};

}  // namespace

MeTabBar::MeTabBar(QWidget* parent) : QTabBar(parent) {
  setDrawBase(false);
  setExpanding(false);
  setDocumentMode(true);
  setUsesScrollButtons(true);
  setIconSize(QSize(kMeTabBarStyle.icon, kMeTabBarStyle.icon));
  setFixedHeight(kMeTabBarStyle.height);
  setAttribute(Qt::WA_TranslucentBackground);
}

void MeTabBar::addIconTab(QWidget* icon, const QString& key) {
  icon->setFixedSize(kMeTabBarStyle.icon, kMeTabBarStyle.icon);
  // `grab` renders the widget once, and it is deleted right after, so later changes to it never
  // reach the tab.
  const QPixmap picture = icon->grab();
  delete icon;
  const int index = addTab(QIcon(picture), QString());
  setTabData(index, key);
  setTabToolTip(index, QString());
}

QSize MeTabBar::tabSizeHint(int) const {
  return {kMeTabBarStyle.cellWidth, kMeTabBarStyle.height};
}

QSize MeTabBar::minimumTabSizeHint(int index) const {
  return tabSizeHint(index);
}

void MeTabBar::paintEvent(QPaintEvent*) {
  const MeTabBarStyle& st = kMeTabBarStyle;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  for (int i = 0; i < count(); ++i) {
    const QRect cell = tabRect(i);
    // The +1 makes up for `QRect::center` rounding down. In a cell spanning 0 to 99, the center is
    // 49 and 49-12+1 gives 38, leaving 38 pixels on each side of the 24-wide icon.
    const QRect box(cell.center().x() - st.icon / 2 + 1, cell.center().y() - st.icon / 2 + 1, st.icon,
                    st.icon);
    tabIcon(i).paint(&p, box);
    if (i == currentIndex()) {
      // `bottom()` is the last pixel row, so the +1 makes the bar end exactly on it; a bottom of
      // 29 gives rows 28 and 29.
      p.fillRect(QRect(cell.left(), cell.bottom() - st.indicator + 1, cell.width(), st.indicator),
                 SharedColor::primaryColor);
    }
  }
}

#include "moc_me_tab_bar.cpp"
