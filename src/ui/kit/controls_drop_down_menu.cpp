/*
 * Implements the upward-opening menu. The anchor sits in an AnchoredOverlay inside a TapArea, and
 * a tap shows the overlay. The overlay's builder lays a translucent scrim over the layer and
 * places a box of tappable rows above the anchor. Choosing a row stores the index, calls the
 * callback, then closes the menu if it still exists. Taps on the scrim or on the box's spare space
 * close it without a choice. The getters find the scrim and box by object name under the overlay's
 * entry and sort the rows by height.
 */
#include "ui/kit/controls_drop_down_menu.h"

#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "ui/kit/anchored_overlay.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"

namespace {

// The drop-down menu's rows.
struct DropDownMenuStyle {
  int rowHeight = 35;
  int rowInset = 15;  // the caption from the row's ends
  qreal minTextPx = tok::textMin;
};
constexpr DropDownMenuStyle kMenu{};
constexpr int kMenuBackgroundAlpha = 96;

// Returns a copy of `colour` with only its alpha replaced.
QColor menuAlpha(QColor colour, int alpha) {
  colour.setAlpha(alpha);
  return colour;
}

// Covers the whole overlay layer in translucent black; a tap on it closes the menu.
class DropDownScrim : public QWidget {
 public:
  // The scrim is a child of the layer and watches the layer's events, so it keeps covering the
  // layer when the layer is resized.
  DropDownScrim(QWidget* layer, std::function<void()> onTap) : QWidget(layer), onTap_(std::move(onTap)) {
    setGeometry(layer->rect());
    layer->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only Resize is acted on; returning false lets every event still reach the layer.
    if (event->type() == QEvent::Resize) setGeometry(static_cast<QWidget*>(watched)->rect());
    return false;
  }
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, palette::scrimMenuAlpha));
  }
  // Accepting the press stops it from propagating to the layer; the tap itself runs on release.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    if (event->button() == Qt::LeftButton && onTap_) {
      // The copy keeps the callable alive for the whole call, even if the scrim that holds it is
      // deleted during it.
      auto onTap = onTap_;
      onTap();
    }
  }

 private:
  std::function<void()> onTap_;
};

// The column of rows over the contrast colour; a tap that no row takes closes the menu.
class DropDownBox : public QWidget {
 public:
  // The width is fixed from the options; the height comes from the rows added in buildOverlay.
  DropDownBox(int width, std::function<void()> onTap) : onTap_(std::move(onTap)) {
    setFixedWidth(width);
    auto* column = new QVBoxLayout(this);
    kit_detail::flush(column);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), menuAlpha(SharedColor::contrastColor, kMenuBackgroundAlpha));
  }
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  // Only releases that no row's TapArea took reach the box; they close the menu without a choice.
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    if (event->button() == Qt::LeftButton && onTap_) {
      auto onTap = onTap_;
      onTap();
    }
  }

 private:
  std::function<void()> onTap_;
};

}  // namespace

DropDownMenuRow::DropDownMenuRow(int index, const QString& text, bool selected, QWidget* parent)
    : QWidget(parent), index_(index), text_(text), selected_(selected) {
  // Each row is kMenu.rowHeight (35 px) high. Its caption is one unwrapped line, shrunk to fit but
  // never below minTextPx.
  setFixedHeight(kMenu.rowHeight);
  // The selected row's text and fill colours are the reverse of the other rows': primary text on a
  // contrast fill.
  const QColor textColour = selected ? SharedColor::primaryColor : SharedColor::contrastColor;
  AutoSizeText::Options options;
  options.style = AppTheme::cur().button.withColor(textColour);
  options.minFontSize = kMenu.minTextPx;
  options.maxLines = 1;
  options.wrapWords = false;
  options.textAlign = TextAlign::center;
  options.alignment = Qt::AlignCenter;
  auto* label = new AutoSizeText(text, options);
  // The label lets mouse events through, so the TapArea around the row receives them.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* row = new QHBoxLayout(this);
  kit_detail::flush(row);
  row->setContentsMargins(kMenu.rowInset, 0, kMenu.rowInset, 0);
  row->addWidget(label, 1);
}

void DropDownMenuRow::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), selected_ ? SharedColor::contrastColor : SharedColor::primaryColor);
}

DropDownMenu::DropDownMenu(QWidget* child, const QStringList& items, std::function<void(int)> onSelected,
                           int selectedIndex, const Options& options, QWidget* parent)
    : QWidget(parent),
      items_(items),
      onSelected_(std::move(onSelected)),
      options_(options),
      selectedIndex_(selectedIndex) {
  // The anchor only shows; the tap area around it takes every press.
  if (child) child->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The overlay's content is built by buildOverlay, which gets the layer and the anchor point.
  overlay_ = new AnchoredOverlay(
      child, [this](QWidget* layer, QPointF anchor) { return buildOverlay(layer, anchor); });
  overlay_->setTakesKeyboard(true);
  // The tap area wraps the overlay that holds the anchor, so a tap anywhere on the anchor opens
  // the menu.
  auto* area = new TapArea(overlay_, [this] { open(); });
  auto* layout = new QVBoxLayout(this);
  kit_detail::flush(layout);
  layout->addWidget(area);
}

void DropDownMenu::open() {
  open_ = true;
  overlay_->setShow(true);
}

void DropDownMenu::close() {
  open_ = false;
  overlay_->setShow(false);
}

void DropDownMenu::choose(int index) {
  selectedIndex_ = index;
  // The guard shows whether the callback deleted this menu; close runs only when it did not.
  QPointer<DropDownMenu> self(this);
  if (onSelected_) {
    auto onSelected = onSelected_;
    onSelected(index);
  }
  if (self) close();
}

QWidget* DropDownMenu::buildOverlay(QWidget* layer, QPointF anchor) {
  // Both the scrim and the box close the menu without a choice.
  auto* scrim = new DropDownScrim(layer, [this] { close(); });
  // The object names are what scrim() and menuBox() search for later.
  scrim->setObjectName(QStringLiteral("dropDownScrim"));
  auto* box = new DropDownBox(qRound(options_.menuWidth), [this] { close(); });
  box->setObjectName(QStringLiteral("dropDownBox"));
  auto* column = static_cast<QVBoxLayout*>(box->layout());
  // Rows are added from the last item to the first, so item 0 ends at the bottom, next to the
  // anchor. For example, three items give rows 2, 1, 0 from the top down.
  for (int i = static_cast<int>(items_.size()) - 1; i >= 0; --i) {
    auto* area =
        new TapArea(new DropDownMenuRow(i, items_[i], i == selectedIndex_), [this, i] { choose(i); });
    column->addWidget(area);
  }
  // The box takes its height from its rows before it is placed, so the bottom alignment uses the
  // real height.
  box->adjustSize();
  // The bottom centre of the box sits at the anchor plus the offset: the menu opens upwards.
  new CenterAbout(anchor + options_.menuOffset, QPointF(-0.5, -1.0), box, scrim);
  // The scrim is what the overlay receives as its content; the box is found under it.
  return scrim;
}

QWidget* DropDownMenu::scrim() const {
  QWidget* entry = overlay_->entry();
  // Returns null while the overlay has no entry.
  return entry ? entry->findChild<QWidget*>(QStringLiteral("dropDownScrim")) : nullptr;
}

QWidget* DropDownMenu::menuBox() const {
  QWidget* entry = overlay_->entry();
  return entry ? entry->findChild<QWidget*>(QStringLiteral("dropDownBox")) : nullptr;
}

std::vector<DropDownMenuRow*> DropDownMenu::rows() const {
  std::vector<DropDownMenuRow*> rows;
  if (QWidget* box = menuBox()) {
    // findChildren searches the whole subtree in no promised order, so the rows are sorted by
    // their y position in the box, top first.
    for (DropDownMenuRow* row : box->findChildren<DropDownMenuRow*>()) rows.push_back(row);
    std::sort(rows.begin(), rows.end(), [box](QWidget* a, QWidget* b) {
      return a->mapTo(box, QPoint(0, 0)).y() < b->mapTo(box, QPoint(0, 0)).y();
    });
  }
  return rows;
}

#include "moc_controls_drop_down_menu.cpp"
