#include "ui/kit/controls_search_bar.h"

#include <QtGui/QColor>
#include <QtGui/QPainter>
#include <QtGui/QPalette>

#include "ui/kit/controls_tap_area.h"
#include "ui/kit/kit_seams.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"

namespace {

// The search field: a white box with the clear glyph at its end.
struct SearchBarStyle {
  QColor fill = palette::fieldFill;
  QColor text = palette::textOnLight;
  QColor border = palette::outlineDark;
  int borderWidth = 1;
  int radius = 3;
  int padV = 2;  // above and below the text
  int padH = 4;  // before and after it
  int textPx = tok::textBody;
  int clearBoxWidth = 15;  // the clear glyph is drawn wider than its box, centred on it
  int clearGlyph = 20;
  int clearGap = 2;    // between the text and the clear box
  int clearInset = 4;  // the clear box from the field's right edge
};
const SearchBarStyle kSearch{};

// The clear glyph, drawn at its size centred on a box narrower than itself.
class ClearGlyph : public QWidget {
 public:
  ClearGlyph() { setFixedWidth(kSearch.clearBoxWidth); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const QRectF box(centre.x() - kSearch.clearGlyph / 2.0, centre.y() - kSearch.clearGlyph / 2.0,
                     kSearch.clearGlyph, kSearch.clearGlyph);
    paintStandardIcon(painter, box, StandardIcon::clear, kSearch.text);
  }
};

}  // namespace

SearchBar::SearchBar(std::function<void(const QString&)> onChanged,
                     std::function<void(const QString&)> onSubmitted, QWidget* parent)
    : QLineEdit(parent), onChanged_(std::move(onChanged)), onSubmitted_(std::move(onSubmitted)) {
  // A stock field used as it is, so its box comes from a style sheet. Its text colours come from
  // the palette: a sheet's text colour would also make the placeholder that colour at half strength
  // (4:1 on the white field), whatever the palette says.
  setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: %2px solid %3;"
                               " border-radius: %4px; padding: %5px %6px; }")
                    .arg(palette::css(kSearch.fill))
                    .arg(kSearch.borderWidth)
                    .arg(palette::css(kSearch.border))
                    .arg(kSearch.radius)
                    .arg(kSearch.padV)
                    .arg(kSearch.padH));
  QFont f = AppTheme::baseFont();
  f.setPixelSize(kSearch.textPx);
  setFont(f);
  QPalette p = palette();
  p.setColor(QPalette::Text, kSearch.text);
  p.setColor(QPalette::PlaceholderText, palette::placeholderText);
  setPalette(p);
  setPlaceholderText(
      KitLocal::localize(QStringLiteral("loc_common_find_something"), QStringLiteral("找点什么..")));
  setTextMargins(0, 0, kSearch.clearBoxWidth + kSearch.clearGap, 0);

  auto* glyph = new ClearGlyph;
  clearMark_ = new TapArea(
      glyph, [this] { clearSearch(); }, this);
  clearMark_->setCursor(Qt::ArrowCursor);

  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (onChanged_) onChanged_(text);
  });
  connect(this, &QLineEdit::returnPressed, this, &SearchBar::submit);
}

void SearchBar::clearSearch() {
  clear();
  if (onChanged_) onChanged_(QString());
  emit cleared();
}

void SearchBar::submit() {
  const QString current = text();
  if (onSubmitted_) onSubmitted_(current);
  if (current.isEmpty()) return;
  selectAll();
  setFocus(Qt::OtherFocusReason);
}

void SearchBar::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  clearMark_->setGeometry(width() - kSearch.clearBoxWidth - kSearch.clearInset, 0, kSearch.clearBoxWidth,
                          height());
}

#include "moc_controls_search_bar.cpp"
