/*
 * Builds and lays out one news tile: a picture, a category chip, a title and a date over a
 * translucent background, arranged by tier. Small tiles put a square picture on the left with the
 * texts beside it; other tiers put the picture across the top with the texts below. place
 * recomputes every child's geometry from the card's size and the picture size given to
 * setPictureSize, and runs on each resize and each such call. Children ignore the mouse so that
 * presses reach the card, and a completed left click or Return calls open, which hands the news to
 * onOpen.
 */
#include "features/pages/home/news_card.h"

#include <QtCore/QDateTime>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>

#include "features/pages/home/news_picture.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/key_activation.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_tokens.h"
#include "ui/shell/app_op.h"

namespace {

// A tile of the news grid: its picture, category chip, title and date on a translucent background.
struct NewsCardStyle {
  int margin = 2;               // around the tile's background
  int padding = tok::gapSmall;  // inside it, around the texts
  int chipPadding = tok::gapSmall;
  int gap = 3;  // between the texts
  int backgroundAlpha = 96;
  qreal titleMinSize = tok::textMin;  // the title shrinks down to this text size
};
constexpr NewsCardStyle kNewsCardStyle{};

// Applies a text style's font and colour to a label through its palette, passing the primary
// colour to colorOr.
void paintWith(QLabel* label, const TextStyle& style) {
  label->setFont(style.font());
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, style.colorOr(SharedColor::primaryColor));
  label->setPalette(palette);
}

// Text on a filled band that is as wide as the text.
class CategoryChip : public QWidget {
 public:
  CategoryChip(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    setObjectName("newsCategory");
    const TextStyle& style = AppTheme::cur().newsCategory;
    font_ = style.font();
    color_ = style.colorOr(SharedColor::contrastColor);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  // Sized to the text's advance and line height plus padding on each side, so the band is only as
  // wide as its text.
  QSize sizeHint() const override {
    const QFontMetrics metrics(font_);
    const int pad = kNewsCardStyle.chipPadding;
    return {metrics.horizontalAdvance(text_) + 2 * pad, metrics.height() + 2 * pad};
  }
  const QString& text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), SharedColor::primaryColor);
    p.setFont(font_);
    p.setPen(color_);
    p.drawText(rect(), Qt::AlignCenter, text_);
  }

 private:
  QString text_;
  QFont font_;
  QColor color_;
};

}  // namespace

NewsCard::NewsCard(const NewsDetail& news, Tier tier, std::function<void(const NewsDetail&)> onOpen,
                   QWidget* parent)
    : QWidget(parent), news_(news), tier_(tier), onOpen_(std::move(onOpen)) {
  setObjectName("newsCard");
  setCursor(Qt::PointingHandCursor);
  picture_ = new NewsPicture(QString::fromStdString(news_.thumbImageUrl), this);
  chip_ = buildCategoryChip(QString::fromStdString(news_.category), this);
  const QString title = QString::fromStdString(news_.title);
  const TextStyle& titleStyle = AppTheme::cur().detailTitle;
  // Small tiles wrap the title in a plain label; other tiers use AutoSizeText, which shrinks the
  // title down to titleMinSize.
  if (tier_ == Tier::small) {
    // Clipped to the room beside the picture.
    auto* label = new QLabel(title, this);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    paintWith(label, titleStyle);
    title_ = label;
  } else {
    AutoSizeText::Options options;
    options.style = titleStyle;
    options.minFontSize = kNewsCardStyle.titleMinSize;
    options.alignment = Qt::AlignLeft | Qt::AlignTop;
    title_ = new AutoSizeText(title, options, this);
  }
  title_->setObjectName("newsTitle");
  title_->setAttribute(Qt::WA_TransparentForMouseEvents);
  date_ = new QLabel(dateText(news_), this);
  date_->setObjectName("newsDate");
  date_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  date_->setAttribute(Qt::WA_TransparentForMouseEvents);
  paintWith(date_, AppTheme::cur().tiny);
  // Return on the news grid's current card opens it as a tap does.
  KeyActivation::enable(this, [this] { open(); });
}

QWidget* NewsCard::buildCategoryChip(const QString& text, QWidget* parent) {
  return new CategoryChip(text, parent);
}

QString NewsCard::dateText(const NewsDetail& news) {
  // A news dated by its day alone comes at midnight: its "00:00:00" would only be noise.
  const QDateTime local = QDateTime::fromSecsSinceEpoch(news.submitDate, Qt::LocalTime);
  if (local.time() == QTime(0, 0)) return AppOp::timestampToString(news.submitDate, "yyyy-MM-dd");
  return AppOp::timestampToString(news.submitDate);
}

void NewsCard::setPictureSize(double pictureHeight, double smallPictureSide) {
  pictureHeight_ = pictureHeight;
  smallPictureSide_ = smallPictureSide;
  place();
}

void NewsCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void NewsCard::place() {
  const NewsCardStyle& s = kNewsCardStyle;
  const QRect inner = rect().adjusted(s.margin, s.margin, -s.margin, -s.margin);
  // A card not yet given a size skips layout; a later resize or setPictureSize places it.
  if (inner.isEmpty()) return;
  QRect text = inner;
  if (tier_ == Tier::small) {
    // The picture never exceeds the tile's inner height: a side of 120 in an inner height of 96
    // gives a 96 by 96 square.
    const int side = std::min<int>(qRound(smallPictureSide_), inner.height());
    picture_->setGeometry(inner.left(), inner.top(), side, side);
    text.setLeft(inner.left() + side);
  } else {
    // The same cap applies to the top picture: a height of 80 in an inner height of 146 leaves 66
    // rows below it for the padded texts.
    const int height = std::min<int>(qRound(pictureHeight_), inner.height());
    picture_->setGeometry(inner.left(), inner.top(), inner.width(), height);
    text.setTop(inner.top() + height);
  }
  text.adjust(s.padding, s.padding, -s.padding, -s.padding);
  const QSize chip = chip_->sizeHint();
  // When the chip's text is wider than the text area, the chip is narrowed to fit and keeps its
  // own height.
  chip_->setGeometry(text.left(), text.top(), std::min(chip.width(), text.width()), chip.height());
  const int dateHeight = date_->sizeHint().height();
  // QRect::bottom is the last row, so bottom + 1 - height puts the date's last row on it.
  date_->setGeometry(text.left(), text.bottom() + 1 - dateHeight, text.width(), dateHeight);
  const int titleTop = text.top() + chip.height() + s.gap;
  // The title fills the space between chip and date, with a gap to each; on a cramped tile its
  // height is clamped to 0 instead of going negative.
  title_->setGeometry(text.left(), titleTop, text.width(), std::max(0, date_->y() - s.gap - titleTop));
}

void NewsCard::paintEvent(QPaintEvent*) {
  const NewsCardStyle& s = kNewsCardStyle;
  QPainter p(this);
  QColor background = SharedColor::contrastColor;
  background.setAlpha(s.backgroundAlpha);
  p.fillRect(rect().adjusted(s.margin, s.margin, -s.margin, -s.margin), background);
}

void NewsCard::mousePressEvent(QMouseEvent* event) {
  event->accept();
  pressed_ = event->button() == Qt::LeftButton;
}

void NewsCard::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  // A release opens the card only after a left press on this card and only inside it; pressed_ was
  // cleared just before, so one press opens at most once.
  if (rect().contains(event->position().toPoint())) open();
}

void NewsCard::open() {
  if (!onOpen_) return;
  const auto onOpen = onOpen_;  // opening may replace the grid, and this card with it
  // The news is copied too, so onOpen's argument stays valid if the card is destroyed during the
  // call.
  const NewsDetail news = news_;
  onOpen(news);
}

#include "moc_news_card.cpp"
