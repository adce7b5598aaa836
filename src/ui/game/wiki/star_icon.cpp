// The favourite star over an entry's icon: shown to signed-in users, toggled by a tap, repainted
// everywhere the entry shows when the starred list changes. A list row's icon carries the star
// only when the entry is starred (a dark star on every row read as a badge of every entry); the
// entry's own page shows the dark star too, as the way to star it.
#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

#include <memory>

#include "base/sdk/service/dizezo.h"
#include "domain/gamedata/user_data.h"
#include "ui/flow/flow_widget.h"
#include "ui/game/wiki/wiki_layout.h"
#include "ui/kit/animation_ticker.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/ink_well.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"

namespace {

// The star in an entry's corner: a rimmed star, shimmering while the entry is starred, in a round
// tap area laid over the entry's icon.
struct StarIconStyle {
  int star = 22;
  int rim = 24;  // the star behind it that draws the rim, and the box of both
  qreal radius = tok::cornerLarge;
  int padding = tok::gapSmall;  // the tap area around the star
  int compactPadding = 3;
  int compactOffset = -5;  // a list row's star reaches this far past the icon's corner
};
constexpr StarIconStyle kStarIconStyle{};

constexpr qint64 kShimmerPeriodMs = 2000;

// A star in yellow with an orange band sweeping across it from left to right.
class ShimmerStar : public QWidget {
 public:
  ShimmerStar() {
    setFixedSize(kStarIconStyle.star, kStarIconStyle.star);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // An ambient shimmer: at rest (a cycle's start) the band lies wholly left of the star.
    AnimationTicker::attachAmbient(this, kShimmerPeriodMs, [this](qint64 ms) {
      phase_ = static_cast<qreal>(ms % kShimmerPeriodMs) / kShimmerPeriodMs;
      update();
    });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QImage mask(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    mask.setDevicePixelRatio(devicePixelRatioF());
    mask.fill(Qt::transparent);
    {
      QPainter mp(&mask);
      mp.setRenderHint(QPainter::Antialiasing);
      paintStandardIcon(mp, QRectF(0, 0, width(), height()), StandardIcon::starRounded, Qt::white);
      // The band runs from fully left of the star to fully right of it in one period.
      const qreal w = width();
      const qreal centre = -0.5 * w + phase_ * 2 * w;
      QLinearGradient band(QPointF(centre - 0.5 * w, 0), QPointF(centre + 0.5 * w, 0));
      band.setColorAt(0, palette::starYellow);
      band.setColorAt(0.5, palette::highlightOrange);
      band.setColorAt(1, palette::starYellow);
      band.setSpread(QGradient::PadSpread);
      mp.setCompositionMode(QPainter::CompositionMode_SourceIn);
      mp.fillRect(QRectF(0, 0, w, height()), band);
    }
    QPainter p(this);
    p.drawImage(QPointF(0, 0), mask);
  }

 private:
  qreal phase_ = 0;
};

// A star in `outer` under the smaller `inner` star (a rim around it), centred in a square box.
QWidget* rimmedStar(const QColor& outer, QWidget* inner) {
  const StarIconStyle& st = kStarIconStyle;
  auto* stack = new StackBox();
  stack->addLayer(new StandardIconView(StandardIcon::starRounded, st.rim, outer), Qt::AlignCenter);
  stack->addLayer(inner, Qt::AlignCenter);
  stack->setFixedSize(st.rim, st.rim);
  return stack;
}

// The star for the current state: none signed out, shimmering when starred, dark otherwise (none
// on a list row).
QWidget* starFor(const std::shared_ptr<UserData>& userData, const std::string& address, bool compact) {
  if (!Dizezo::isLogin() || userData == nullptr) return nullptr;
  QWidget* star = nullptr;
  if (userData->isStarred(address)) {
    star = rimmedStar(SharedColor::primaryColor, new ShimmerStar());
    star->setObjectName(QStringLiteral("starOn"));
  } else if (!compact) {
    star = rimmedStar(
        SharedColor::contrastColor,
        new StandardIconView(StandardIcon::starRounded, kStarIconStyle.star, SharedColor::primaryColor));
    star->setObjectName(QStringLiteral("starOff"));
  }
  return star;
}

}  // namespace

QWidget* SharedGame::buildStarIcon(QWidget* icon, bool compact, const QString& address) {
  const StarIconStyle& st = kStarIconStyle;
  const int offset = compact ? st.compactOffset : 0;
  const int margin = compact ? st.compactPadding : st.padding;
  const std::string key = address.toStdString();
  // The user data of this build of the cache, kept alive with the view so its notifier is too.
  std::shared_ptr<UserData> userData = UserData::current();

  // The tap shows only with a star to tap: an empty corner is no Tab stop the keyboard would stop at
  // with nothing to show or do.
  auto tapView = std::make_shared<QPointer<QWidget>>();
  auto* flow = new FlowWidget(userData ? &userData->starsChanged : nullptr,
                              [userData, key, compact, tapView](FlowWidget&) {
                                QWidget* star = starFor(userData, key, compact);
                                if (*tapView) (*tapView)->setVisible(star != nullptr);
                                return star;
                              });
  flow->setObjectName(QStringLiteral("starFlow"));
  BoxDecoration d;
  d.fill = palette::clear;
  d.radii = BoxDecoration::all(st.radius);
  auto* box = new DecoratedBox(flow, d, {}, QMargins(margin, margin, margin, margin));
  auto* tap = new InkWell(box, [userData, key, compact] {
    if (!Dizezo::isLogin() || userData == nullptr) return;
    // A list row's corner holds no star to tap until the entry is starred.
    if (compact && !userData->isStarred(key)) return;
    // Fires the starred-list notifier: every star of this entry repaints.
    userData->updateStarWiki(key);
  });
  tap->setObjectName(QStringLiteral("starTap"));
  *tapView = tap;

  auto* stack = new StackBox();
  stack->addLayer(icon);
  stack->addLayer(tap, Qt::AlignRight | Qt::AlignBottom, QMargins(0, 0, offset, offset));
  // After addLayer, which shows every layer.
  tap->setVisible(flow->child() != nullptr);
  return stack;
}
