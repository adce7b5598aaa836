#include "ui/kit/controls_search_bar.h"

#include <QtGui/QPainter>
#include <QtGui/QPalette>

#include "ui/kit/controls_tap_area.h"
#include "ui/kit/kit_seams.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_palette.h"

namespace {

constexpr int kClearBoxWidth = 15;
constexpr int kClearGlyphSize = 20;
constexpr int kSearchFontSize = 12;

// The clear glyph, drawn at its size centred on a box narrower than itself.
class ClearGlyph : public QWidget {
 public:
  ClearGlyph() { setFixedWidth(kClearBoxWidth); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const QRectF box(centre.x() - kClearGlyphSize / 2.0, centre.y() - kClearGlyphSize / 2.0, kClearGlyphSize,
                     kClearGlyphSize);
    paintStandardIcon(painter, box, StandardIcon::clear, palette::textOnLight);
  }
};

}  // namespace

SearchBar::SearchBar(std::function<void(const QString&)> onChanged,
                     std::function<void(const QString&)> onSubmitted, QWidget* parent)
    : QLineEdit(parent), onChanged_(std::move(onChanged)), onSubmitted_(std::move(onSubmitted)) {
  // A stock field used as it is, so its look comes from a style sheet.
  setStyleSheet(
      QStringLiteral("QLineEdit { background: white; color: black; border: 1px solid black;"
                     " border-radius: 3px; padding: 2px 4px; }"));
  QFont f = AppTheme::baseFont();
  f.setPixelSize(kSearchFontSize);
  setFont(f);
  QPalette p = palette();
  p.setColor(QPalette::PlaceholderText, palette::placeholderText);
  setPalette(p);
  setPlaceholderText(
      KitLocal::localize(QStringLiteral("loc_common_find_something"), QStringLiteral("找点什么..")));
  setTextMargins(0, 0, kClearBoxWidth + 2, 0);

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
  clearMark_->setGeometry(width() - kClearBoxWidth - 4, 0, kClearBoxWidth, height());
}

#include "moc_controls_search_bar.cpp"
