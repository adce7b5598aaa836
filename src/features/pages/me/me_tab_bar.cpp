#include "features/pages/me/me_tab_bar.h"

#include <QtGui/QPainter>

#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_me_metrics.h"

MeTabBar::MeTabBar(QWidget* parent) : QTabBar(parent) {
  setDrawBase(false);
  setExpanding(false);
  setDocumentMode(true);
  setUsesScrollButtons(true);
  setIconSize(QSize(st::meTabBar.icon, st::meTabBar.icon));
  setFixedHeight(st::meTabBar.height);
  setAttribute(Qt::WA_TranslucentBackground);
}

void MeTabBar::addIconTab(QWidget* icon, const QString& key) {
  icon->setFixedSize(st::meTabBar.icon, st::meTabBar.icon);
  const QPixmap picture = icon->grab();
  delete icon;
  const int index = addTab(QIcon(picture), QString());
  setTabData(index, key);
  setTabToolTip(index, QString());
}

QSize MeTabBar::tabSizeHint(int) const {
  return {st::meTabBar.cellWidth, st::meTabBar.height};
}

QSize MeTabBar::minimumTabSizeHint(int index) const {
  return tabSizeHint(index);
}

void MeTabBar::paintEvent(QPaintEvent*) {
  const MeTabBarStyle& st = st::meTabBar;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  for (int i = 0; i < count(); ++i) {
    const QRect cell = tabRect(i);
    const QRect box(cell.center().x() - st.icon / 2 + 1, cell.center().y() - st.icon / 2 + 1, st.icon,
                    st.icon);
    tabIcon(i).paint(&p, box);
    if (i == currentIndex()) {
      p.fillRect(QRect(cell.left(), cell.bottom() - st.indicator + 1, cell.width(), st.indicator),
                 SharedColor::primaryColor);
    }
  }
}

#include "moc_me_tab_bar.cpp"
