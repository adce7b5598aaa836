// SharedGame: rich and plain texts, tags, the badge, menu buttons and segments.
#include <QtCore/QMargins>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include "ui/kit/animation_ticker.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/badge.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/html_text_view.h"
#include "ui/kit/image_views.h"
#include "ui/kit/ink_well.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/kit_seams.h"
#include "ui/kit/ornate_caption.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"

namespace {

using kit_detail::plainBox;
using kit_detail::withAlpha;

constexpr qint64 kOrnamentHalfMs = 2500;

// SharedGame's plain text: caption-sized, wrapping over as many lines as it needs.
struct WrappedTextStyle {
  int textPx = tok::textSmall;
  int minTextPx = tok::textBody;  // the least size it shrinks to; above textPx, so it never shrinks
};
constexpr WrappedTextStyle kWrappedText{};

// SharedGame's tag: one line on a full caption band.
struct CaptionTagStyle {
  int minTextPx = tok::textTiny;
  QMargins padding{10, 2, 10, 2};  // the text inside the band
};
constexpr CaptionTagStyle kCaptionTag{};

// SharedGame's main button: a nine-slice face between two fading ornaments, its caption outlined.
struct OrnateButtonStyle {
  int face = 28;               // the face's height, and the ornaments' side
  QMargins frame{0, 4, 0, 4};  // around the face
  int textPx = tok::textLarge;
  qreal textStroke = tok::thickOutline;
  int captionLines = 2;             // a long caption wraps at the same size; the face grows to hold it
  int leastTextPx = tok::textBody;  // only a word wider than the whole line goes smaller, down to this
  // Around the caption: 25 from the face's ends (the ornaments' waves reach 22 in, the outline 3
  // more), and a little above and below a wrapped caption.
  QMargins captionPadding{25, 3, 25, 3};
};
constexpr OrnateButtonStyle kOrnateButton{};

// SharedGame's sub button: a plain caption on the main button's face. Like the main button's, a
// caption longer than the face wraps to a second line at the same size and the button grows, so
// neighbouring buttons keep one size of type.
struct SubButtonStyle {
  int textPx = tok::textBody;
  int leastTextPx = tok::textBody - 2;  // only a word wider than the whole line goes smaller
  int captionLines = 2;
  QMargins captionPadding{12, 2, 12, 2};  // from the face's ends, and above and below two lines
  QMargins margin{5, 5, 5, 5};            // around the face
  int height = 36;                        // with a one-line caption
};
constexpr SubButtonStyle kSubButton{};

// A segment of SharedGame's radio buttons; the first and last of a row round their outer corners.
// Its height is the options' (RadioButtonOptions::height).
struct RadioSegmentStyle {
  qreal borderWidth = tok::thinLine;
  qreal radius = tok::corner;
  QMargins contentPadding{3, 3, 3, 3};
};
constexpr RadioSegmentStyle kRadioSegment{};

Qt::Alignment horizontalOf(Qt::Alignment align) {
  return align & Qt::AlignHorizontal_Mask;
}

TextAlign textAlignFor(Qt::Alignment align) {
  const Qt::Alignment h = horizontalOf(align);
  if (h & Qt::AlignHCenter) return TextAlign::center;
  if (h & Qt::AlignRight) return TextAlign::right;
  if (h & Qt::AlignLeft) return TextAlign::left;
  return TextAlign::start;
}

// Either the fade between 0.95 and 0.35 (2.5 s each way, linear, from 0.95) or, on an early client
// version, a still 0.7. The fade is an ambient animation: it runs while the user is active and
// rests at 0.95 on an idle page, which then costs nothing.
void animateOrnament(ImageView* ornament) {
  const KitGameData* data = KitGameData::current();
  if (data && data->checkBelowVersion()) {
    ornament->setOpacity(0.7);
    return;
  }
  ornament->setOpacity(0.95);
  AnimationTicker::attachAmbient(ornament, 2 * kOrnamentHalfMs, [ornament](qint64 ms) {
    const qint64 phase = ms % (2 * kOrnamentHalfMs);
    const qreal t = phase < kOrnamentHalfMs
                        ? static_cast<qreal>(phase) / kOrnamentHalfMs
                        : 1 - static_cast<qreal>(phase - kOrnamentHalfMs) / kOrnamentHalfMs;
    ornament->setOpacity(0.95 - 0.6 * t);
  });
}

ImageView* ornamentImage(QWidget* decor) {
  return decor->findChild<ImageView*>();
}

}  // namespace

QWidget* SharedGame::buildRubyText(const QString& text, HtmlStyleBuilder styleBuilder) {
  std::unique_ptr<HtmlTagFactory> factory = makeRubyTagFactory();  // a new one per render
  HtmlPrepareOptions options;
  options.styleBuilder = std::move(styleBuilder);
  options.tagFactory = factory.get();
  const QString html = prepareHtml(KitLocal::expandRefs(text), options);
  const TextStyle base = AppTheme::defaultTextStyle();
  return new HtmlTextView(html, base.font(AppTheme::baseFont()), base.colorOr(SharedColor::primaryColor),
                          SharedColor::primaryColorActive);
}

QWidget* SharedGame::buildText(const QString& text, Qt::Alignment align) {
  AutoSizeText::Options o;
  o.style = AppTheme::cur().caption.withColor(SharedColor::primaryColor).withSize(kWrappedText.textPx);
  o.minFontSize = kWrappedText.minTextPx;
  o.maxLines = 0;
  o.wrapWords = true;
  o.textAlign = textAlignFor(align);
  o.alignment = align;
  return new AutoSizeText(text, o);
}

QWidget* SharedGame::buildNone() {
  return buildText(KitLocal::localize("loc_common_none", "无"));
}

QWidget* SharedGame::buildTappableText(const QString& text, const TappableTextOptions& options) {
  AutoSizeText::Options o;
  o.style.color = options.color.value_or(SharedColor::primaryColorActive);
  o.style.size = options.fontsize;
  o.style.weight = options.fontweight;
  o.minFontSize = options.fontsize;  // a plain text: it does not shrink
  o.maxLines = options.maxLines;
  o.textAlign = options.textAlign;
  o.alignment = Qt::AlignVCenter | (options.textAlign == TextAlign::center  ? Qt::AlignHCenter
                                    : options.textAlign == TextAlign::right ? Qt::AlignRight
                                    : options.textAlign == TextAlign::end   ? Qt::AlignRight
                                                                            : Qt::AlignLeft);
  return new AutoSizeText(text, o);
}

QWidget* SharedGame::buildTag(const QString& text) {
  AutoSizeText::Options o;
  o.style = AppTheme::cur().tag;
  o.minFontSize = kCaptionTag.minTextPx;
  o.maxLines = 1;
  o.alignment = Qt::AlignCenter;
  o.textAlign = TextAlign::center;
  auto* stack = new StackBox();
  stack->addBackground(getFullCaption(SharedColor::primaryColor));
  stack->addLayer(new AutoSizeText(text, o), Qt::AlignCenter, kCaptionTag.padding);
  return stack;
}

QWidget* SharedGame::buildBadge(const QString& text) {
  return new Badge(text);
}

QWidget* SharedGame::buildMainButton(const QString& caption, std::function<void()> onPressed) {
  const OrnateButtonStyle& st = kOrnateButton;
  auto* stack = new StackBox();
  stack->setMinimumHeight(st.face);
  NineSliceView* face = getMainButton(SharedColor::primaryColor);
  stack->addBackground(face);
  QWidget* left = getMainButtonDecor(SharedColor::contrastColor);
  QWidget* right = getMainButtonDecor(SharedColor::contrastColor);
  for (QWidget* decor : {left, right}) decor->setFixedSize(st.face, st.face);
  ornamentImage(left)->setTurned(true);
  stack->addLayer(left, Qt::AlignLeft | Qt::AlignVCenter);
  stack->addLayer(right, Qt::AlignRight | Qt::AlignVCenter);
  // A caption longer than the face wraps to a second line at the same size, and the face grows
  // to hold it: beside a short caption, a long one reads whole instead of in tiny type.
  OutlinedText::Options o;
  o.alignment = Qt::AlignCenter;
  o.textAlign = TextAlign::center;
  o.maxLines = st.captionLines;
  o.strokeColor = palette::outlineDark;
  o.strokeWidth = st.textStroke;
  o.style = AppTheme::cur().button.withColor(palette::textOnDark).withSize(st.textPx);
  auto* captionView = new OrnateCaption(caption, o, st.leastTextPx);
  captionView->setObjectName("caption");
  stack->addLayer(captionView, {}, st.captionPadding);
  animateOrnament(ornamentImage(left));
  animateOrnament(ornamentImage(right));

  auto* framed = new QWidget();
  framed->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(framed);
  layout->setContentsMargins(st.frame);
  layout->addWidget(stack);
  auto* button = new InkWell(framed, std::move(onPressed));
  button->setMinimumHeight(st.face + st.frame.top() + st.frame.bottom());
  return button;
}

QWidget* SharedGame::buildMainSubButton(const QString& caption, std::function<void()> onPressed, int width) {
  const SubButtonStyle& st = kSubButton;
  OutlinedText::Options o;
  o.alignment = Qt::AlignCenter;
  o.textAlign = TextAlign::center;
  o.maxLines = st.captionLines;
  o.strokeWidth = 0;  // plain text: the face is dark enough
  o.style = AppTheme::cur().button.withColor(SharedColor::contrastColor).withSize(st.textPx);
  auto* captionView = new OrnateCaption(caption, o, st.leastTextPx);
  captionView->setObjectName("caption");
  auto* stack = new StackBox();
  stack->setMinimumHeight(st.height - st.margin.top() - st.margin.bottom());
  stack->addBackground(getMainButton(SharedColor::primaryColor));
  stack->addLayer(captionView, {}, st.captionPadding);
  auto* inner = new QWidget();
  inner->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(inner);
  layout->setContentsMargins(st.margin);
  layout->addWidget(stack);
  auto* button = new InkWell(inner, std::move(onPressed));
  button->setFixedWidth(width);
  button->setMinimumHeight(st.height);
  return button;
}

QWidget* SharedGame::buildRadioButton(int position, QWidget* content, bool selected, int width,
                                      const RadioButtonOptions& options) {
  const RadioSegmentStyle& st = kRadioSegment;
  BoxDecoration d;
  d.fill = selected ? options.activeColor.value_or(SharedColor::primaryColorActive)
                    : options.inactiveColor.value_or(withAlpha(SharedColor::inactiveColor, 60));
  d.borderWidth = st.borderWidth;
  d.borderColor = options.borderColor.value_or(withAlpha(SharedColor::primaryColor, 128));
  switch (position) {
    case 0:
      d.radii = {st.radius, 0, 0, st.radius};
      break;
    case 1:
      d.radii = {0, 0, 0, 0};
      break;
    case 2:
      d.radii = {0, st.radius, st.radius, 0};
      break;
    default:
      d.radii = BoxDecoration::all(st.radius);
      break;
  }
  auto* centred = new StackBox();
  if (content) centred->addLayer(content, Qt::AlignCenter, st.contentPadding);
  auto* box = new DecoratedBox(centred, d);
  box->setFixedSize(width, options.height);
  return box;
}
