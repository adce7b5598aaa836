#include "ui/kit/themed_scroll_bars.h"

#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include "ui/kit/key_activation.h"
#include "ui/kit/scroll_anchor.h"
#include "ui/kit/theme_palette.h"

namespace {

// The thumb: rounded and outlined, never shorter than this along the bar.
struct ScrollThumbStyle {
  int radius = 4;
  int border = 1;
  int minLength = 28;
};
constexpr ScrollThumbStyle kScrollThumb{};

QString rgba(const QColor& c) {
  return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// The application's style, passing everything to the platform's except that it gives every scroll
// bar the kit's rules as the bar is polished, and the application's palette the kit's colours of
// selected text. The rules go on the bar itself: a bar's own sheet wins over what the views around
// it set (several make every widget under them transparent), and a sheet on a leaf changes nothing
// else. A sheet for the whole application would do the same for the bars, but it stops a window's
// font and palette from reaching its pages.
class ThemedStyle : public QProxyStyle {
 public:
  ThemedStyle() { setObjectName(QStringLiteral("themedScrollBarsStyle")); }
  using QProxyStyle::polish;
  // Every field's selection, whatever palette its view sets: views change a field's text and
  // background colours, and the selection's come from here.
  void polish(QPalette& colours) override {
    QProxyStyle::polish(colours);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      colours.setColor(group, QPalette::Highlight, palette::selectionFill);
      colours.setColor(group, QPalette::HighlightedText, palette::selectionText);
    }
  }
  void polish(QWidget* widget) override {
    QProxyStyle::polish(widget);
    // Setting the sheet polishes the bar again, through here; by then it has its sheet.
    if (auto* bar = qobject_cast<QScrollBar*>(widget); bar != nullptr && bar->styleSheet().isEmpty())
      bar->setStyleSheet(ThemedScrollBars::styleSheet());
    // Every scrolled page keeps its place through a resize, and every Tab stop shows the focus ring.
    if (auto* area = qobject_cast<QScrollArea*>(widget)) ScrollAnchor::keep(area);
    KeyActivation::polish(widget);
  }
};

}  // namespace

QColor ThemedScrollBars::thumbColor() {
  return palette::scrollThumb;
}

QColor ThemedScrollBars::trackColor() {
  // The theme's dark brown, translucent: the white thumb reads on it over parchment and over the
  // dark pictures alike.
  return palette::scrollTrack;
}

QString ThemedScrollBars::styleSheet() {
  // The track is drawn by the two page areas around the thumb, and the bar itself is clear: several
  // views make every widget under them transparent, which a bar's own background could not
  // override.
  return QStringLiteral(
             "QScrollBar:vertical { width: %1px; margin: 0px; border: none; background: transparent; }"
             "QScrollBar:horizontal { height: %1px; margin: 0px; border: none; background: transparent; }"
             "QScrollBar::handle { background: %2; border-radius: %4px; border: %5px solid %3; }"
             "QScrollBar::handle:vertical { min-height: %6px; }"
             "QScrollBar::handle:horizontal { min-width: %6px; }"
             "QScrollBar::add-page, QScrollBar::sub-page { background: %3; }"
             "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; }"
             "QScrollBar::up-arrow, QScrollBar::down-arrow, QScrollBar::left-arrow, QScrollBar::right-arrow"
             " { width: 0px; height: 0px; }")
      .arg(kThickness)
      .arg(rgba(thumbColor()), rgba(trackColor()))
      .arg(kScrollThumb.radius)
      .arg(kScrollThumb.border)
      .arg(kScrollThumb.minLength);
}

void ThemedScrollBars::install() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
  if (QApplication::style()->objectName() == QStringLiteral("themedScrollBarsStyle")) return;
  QApplication::setStyle(new ThemedStyle());
}

void ThemedScrollBars::apply(QAbstractScrollArea* area) {
  if (!area) return;
  area->viewport()->setAutoFillBackground(false);
  if (auto* scroll = qobject_cast<QScrollArea*>(area); scroll && scroll->widget())
    scroll->widget()->setAutoFillBackground(false);
}
