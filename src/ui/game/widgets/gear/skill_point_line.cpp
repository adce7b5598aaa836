#include "ui/game/widgets/gear/skill_point_line.h"

#include <QtCore/QMargins>
#include <QtCore/QSize>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "base/sdk/core/logger.h"
#include "ui/kit/anchored_overlay.h"
#include "ui/kit/asset_image_cache.h"
#include "ui/kit/asset_paths.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/press_tooltip.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"

namespace {

// The bubble over the line while it is pressed: a tooltip's, padded evenly around the level's text.
const BubbleStyle kSkillLevelBubble{.padding = {8, 8, 8, 8}};

// The level line of a skill editor: one pip picture per level in a thin frame.
struct SkillPointLineStyle {
  QSize hint{150, 40};  // the size the line asks for
  int padding = 2;      // the pips from the frame
  int pipWidth = 25;
  int pipHeight = 36;
  QMargins missingPipInset{4, 10, 4, 10};  // the plain bar drawn when the pip picture is missing
  qreal frame = tok::thinLine;
  // The level bubble above the line, moved left by `bubbleStep` per level shown.
  int bubbleLeft = 50;
  int bubbleStep = 15;
  int bubbleRise = 40;
};
constexpr SkillPointLineStyle kSkillPointLineStyle{};

QImage pip(QRgb color) {
  return AssetImageCache::loadTinted(AssetPaths::pngPath(QStringLiteral("game/skill_pt")),
                                     QColor::fromRgba(color), TintMode::multiply);
}

}  // namespace

SkillPointLine::SkillPointLine(int levelCount, ChangeCallback onChanged, bool zeroAllowed, int level,
                               Options options, QWidget* parent)
    : QWidget(parent),
      levelCount_(levelCount),
      onChanged_(std::move(onChanged)),
      lowest_(zeroAllowed ? 0 : 1),
      shown_(level),
      options_(std::move(options)) {
  setAttribute(Qt::WA_TranslucentBackground);
  setMouseTracking(false);
  setFocusPolicy(Qt::TabFocus);
  longPress_.setSingleShot(true);
  longPress_.setInterval(kLongPressMs);
  connect(&longPress_, &QTimer::timeout, this, [this] { longPressed_ = true; });
  if (options_.bubbleCallback) {
    // The bubble lives in the overlay layer, anchored at the line's centre.
    auto* anchor = new QWidget(this);
    anchor->setAttribute(Qt::WA_TransparentForMouseEvents);
    bubble_ = new AnchoredOverlay(
        anchor,
        [this](QWidget* layer, QPointF at) -> QWidget* {
          if (shown_ > levelCount_ + 1) {
            auto* none = new QWidget(layer);
            none->hide();
            return none;
          }
          QWidget* content = options_.bubbleCallback(shown_ - 1);
          DecoratedBox* box = PressTooltip::frameBubble(content, kSkillLevelBubble);
          const SkillPointLineStyle& line = kSkillPointLineStyle;
          const QPointF position(at.x() + line.bubbleLeft - line.bubbleStep * shown_,
                                 at.y() - line.bubbleRise);
          return new CenterAbout(position, options_.bubbleAnchor, box, layer);
        },
        this);
    bubble_->setGeometry(rect());
  }
}

void SkillPointLine::setPressing(bool on) {
  if (pressing_.value == on) return;
  pressing_.value = on;
  pressing_.rebuild();
  if (bubble_) bubble_->setShow(on);
}

double SkillPointLine::lineX(double x) const {
  return x - kSkillPointLineStyle.padding;
}

void SkillPointLine::applyIndex(int index) {
  consolePrint("update: " + std::to_string(index));
  const std::optional<int> chosen = levelOfIndex(index, levelCount_, lowest_);
  if (!chosen) {
    update();
    return;
  }
  const int level = *chosen;
  if (level == shown_) return;
  shown_ = level;
  if (onChanged_) {
    onChanged_(true, level);
    consolePrint("update: callback " + std::to_string(level));
  }
  update();
  pressing_.rebuild();
  if (bubble_ && pressing_.value) {
    // The bubble shows the new level: build its entry again.
    bubble_->setShow(false);
    bubble_->setShow(true);
  }
}

QSize SkillPointLine::sizeHint() const {
  return kSkillPointLineStyle.hint;
}

void SkillPointLine::paintEvent(QPaintEvent*) {
  const SkillPointLineStyle& st = kSkillPointLineStyle;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The pen straddles the outline: inset by half its width.
  const qreal half = st.frame / 2;
  const QRectF frame = QRectF(rect()).adjusted(half, half, -half, -half);
  p.setPen(QPen(palette::pipFrame, st.frame));
  p.setBrush(Qt::NoBrush);
  p.drawRect(frame);
  const QImage on = pip(palette::pipReached.rgba());
  const QImage off = pip(palette::pipUnreached.rgba());
  const int pips = std::min(levelCount_, kMaxPips);
  const int top = (height() - st.pipHeight) / 2;
  for (int i = 0; i < pips; ++i) {
    const QImage& image = i < shown_ ? on : off;
    const QRectF target(st.padding + kPipStep * i, top, st.pipWidth, st.pipHeight);
    if (image.isNull()) {
      p.fillRect(target.marginsRemoved(QMarginsF(st.missingPipInset)),
                 i < shown_ ? palette::pipReached : palette::pipUnreached);
    } else {
      const QSizeF size = QSizeF(image.size()).scaled(target.size(), Qt::KeepAspectRatio);
      p.drawImage(QRectF(target.center() - QPointF(size.width() / 2, size.height() / 2), size), image);
    }
  }
}

std::optional<int> SkillPointLine::levelAt(double x, int levelCount, bool zeroAllowed) {
  return levelOfIndex(indexAt(x), levelCount, zeroAllowed ? 0 : 1);
}

std::optional<int> SkillPointLine::levelOfIndex(int index, int levelCount, int lowest) {
  if (index < 0) return std::nullopt;
  return std::clamp(index, lowest, std::max(lowest, levelCount));
}

void SkillPointLine::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  setPressing(true);
  longPressed_ = false;
  longPress_.start();
  event->accept();
}

void SkillPointLine::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
  applyIndex(indexAt(lineX(event->position().x())));
  event->accept();
}

void SkillPointLine::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  longPress_.stop();
  setPressing(false);
  // A tap applies where it lifted; the end of a long press only ends it (its moves applied).
  if (!std::exchange(longPressed_, false)) applyIndex(indexAt(lineX(event->position().x())));
  event->accept();
}

void SkillPointLine::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() & ~Qt::KeypadModifier) return QWidget::keyPressEvent(event);
  const int highest = std::max(lowest_, levelCount_);
  int to = shown_;
  switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Up:
      to = std::min(shown_ + 1, highest);
      break;
    case Qt::Key_Left:
    case Qt::Key_Down:
      to = std::max(shown_ - 1, lowest_);
      break;
    case Qt::Key_Home:
      to = lowest_;
      break;
    case Qt::Key_End:
      to = highest;
      break;
    default:
      return QWidget::keyPressEvent(event);
  }
  // Taken also at either end, so the list around does not scroll instead.
  event->accept();
  if (to != shown_) applyIndex(to);
}

#include "moc_skill_point_line.cpp"
