#include "features/pages/me/me_tab_bar.h"

#include <QtGui/QPainter>

#include "ui/kit/theme_colors.h"

namespace {

constexpr int kIcon = 24;
constexpr int kIndicator = 2;

}  // namespace

MeTabBar::MeTabBar(QWidget* parent) : QTabBar(parent) {
  setDrawBase(false);
  setExpanding(false);
  setDocumentMode(true);
  setUsesScrollButtons(true);
  setIconSize(QSize(kIcon, kIcon));
  setFixedHeight(kHeight);
  setAttribute(Qt::WA_TranslucentBackground);
}

void MeTabBar::addIconTab(QWidget* icon, const QString& key) {
  icon->setFixedSize(kIcon, kIcon);
  const QPixmap picture = icon->grab();
  delete icon;
  const int index = addTab(QIcon(picture), QString());
  setTabData(index, key);
  setTabToolTip(index, QString());
}

QSize MeTabBar::tabSizeHint(int) const {
  return {kCellWidth, kHeight};
}

QSize MeTabBar::minimumTabSizeHint(int index) const {
  return tabSizeHint(index);
}

void MeTabBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  for (int i = 0; i < count(); ++i) {
    const QRect cell = tabRect(i);
    const QRect box(cell.center().x() - kIcon / 2 + 1, cell.center().y() - kIcon / 2 + 1, kIcon, kIcon);
    tabIcon(i).paint(&p, box);
    if (i == currentIndex()) {
      p.fillRect(QRect(cell.left(), cell.bottom() - kIndicator + 1, cell.width(), kIndicator),
                 SharedColor::primaryColor);
    }
  }
}

#include "moc_me_tab_bar.cpp"
