/*
 * Builds the page a stack shows for an address it cannot serve: a translucent page whose column
 * centres a semi-opaque card between two equal stretches, with the back button in a navigator
 * sliver at the bottom. The card stacks an icon, a title of up to two auto-sized lines, a wrapped
 * message and the elided address. Colours come from the shared colours, or from palette fallbacks
 * when those are invalid. The back button runs the Back given at construction; the one-argument
 * constructor gives goBackOnePage.
 */
#include "ui/shell/unknown_address_page.h"

#include <QtCore/QMargins>
#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include "ui/kit/auto_size_text.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/kit_seams.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/page_navigator_sliver.h"

namespace {

// A card with an icon, a title, a line of text and the address, centred over the page, and the
// back button below.
struct UnknownAddressStyle {
  int cardWidth = 420;  // the card's widest
  QMargins cardPadding{20, 20, 20, 20};
  int lineGap = tok::gap;  // between the card's lines
  int icon = 40;
  int titleMinTextPx = tok::textBody;
  int addressMinWidth = 40;
  QMargins pageMargin{10, 10, 10, 10};
};
constexpr UnknownAddressStyle kUnknownAddress{};

// An invalid colour, such as a default-constructed QColor, counts as unset here.
QColor colourOr(const QColor& colour, const QColor& fallback) {
  return colour.isValid() ? colour : fallback;
}

QLabel* textLabel(const QString& text, const TextStyle& style, const QColor& colour) {
  auto* label = new QLabel(text);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  label->setFont(style.font());
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

// The address on one line, cut in its middle when it is longer than the card is wide; the whole
// address is its tooltip.
class AddressLine : public QLabel {
 public:
  explicit AddressLine(const QString& address) : address_(address) {
    setObjectName("unknownAddress");
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setToolTip(address);
    setMinimumWidth(kUnknownAddress.addressMinWidth);
    // Ignored width: the size hint would be the whole address and would widen the card, so the
    // layout's width is taken and resizeEvent fits the text to it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    // Elides against the new width on every resize: a long address keeps its start and end with an
    // ellipsis between, while address_ and the tooltip keep the full text.
    setText(fontMetrics().elidedText(address_, Qt::ElideMiddle, event->size().width()));
  }

 private:
  QString address_;
};

void goBackOnePage(QWidget* page) {
  // Does nothing when no PageNavigator surrounds the page.
  if (PageNavigator* stack = PageNavigator::of(page)) stack->pop();
}

}  // namespace

UnknownAddressPage::UnknownAddressPage(const std::string& url, QWidget* parent)
    : UnknownAddressPage(url, &goBackOnePage, parent) {}

UnknownAddressPage::UnknownAddressPage(const std::string& url, Back back, QWidget* parent)
    : QWidget(parent), url_(QString::fromStdString(url)) {
  setObjectName("unknownAddressPage");
  // The page paints no background of its own, so the page beneath shows around the card.
  setAttribute(Qt::WA_TranslucentBackground);
  const QColor ink = colourOr(SharedColor::primaryColor, palette::fallbackInk);
  const QColor panel = colourOr(SharedColor::contrastColor, palette::fallbackPanel);

  const UnknownAddressStyle& st = kUnknownAddress;
  auto* content = new QWidget();
  content->setAttribute(Qt::WA_TranslucentBackground);
  auto* lines = new QVBoxLayout(content);
  lines->setContentsMargins(st.cardPadding);
  lines->setSpacing(st.lineGap);
  auto* icon = new StandardIconView(StandardIcon::search, st.icon, ink);
  icon->setFixedSize(st.icon, st.icon);
  lines->addWidget(icon, 0, Qt::AlignHCenter);
  AutoSizeText::Options title;
  title.style = AppTheme::cur().name.withColor(ink).withWeight(700);
  title.maxLines = 2;
  title.minFontSize = st.titleMinTextPx;
  title.alignment = Qt::AlignCenter;
  title.textAlign = TextAlign::center;
  auto* heading = new AutoSizeText(
      KitLocal::localize(QStringLiteral("loc_qyrn_unknown_address_title"), QStringLiteral("找不到这个页面")),
      title);
  heading->setObjectName("unknownAddressTitle");
  lines->addWidget(heading);
  QLabel* message = textLabel(KitLocal::localize(QStringLiteral("loc_qyrn_unknown_address_text"),
                                                 QStringLiteral("这个地址没有可以显示的页面。")),
                              AppTheme::cur().body, ink);
  message->setObjectName("unknownAddressText");
  lines->addWidget(message);
  auto* address = new AddressLine(url_);
  // Stepped back as the pages' secondary captions are: at this alpha it reads at 4.5:1 and more on
  // the card over any page, a dark one too.
  QColor faint = ink;
  faint.setAlpha(palette::steppedBackInkAlpha);
  QPalette palette = address->palette();
  palette.setColor(QPalette::WindowText, faint);
  address->setPalette(palette);
  address->setFont(AppTheme::cur().caption.font());
  lines->addWidget(address);

  QColor fill = panel;
  // 200 of 255: the card is mostly opaque, but the page behind still tints it.
  fill.setAlpha(200);
  QWidget* card = shared_widgets::buildGroupWidget(content, fill, false);
  // As wide as it may be, so that the texts wrap as little as they can.
  card->setMaximumWidth(st.cardWidth);
  card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
  auto* centred = new QHBoxLayout();
  kit_detail::noMargins(centred);
  // Zero-stretch spacers beside a stretch-1 card: the card grows up to its maximum width and the
  // spacers split what is left, which centres it.
  centred->addStretch(0);
  centred->addWidget(card, 1);
  centred->addStretch(0);

  // Back is moved into the lambda and lives as long as the button; a null Back makes the button do
  // nothing.
  back_ = shared_widgets::buildBackButton([this, back = std::move(back)] {
    if (back) back(this);
  });
  back_->setObjectName("unknownAddressBack");

  auto* column = new QVBoxLayout(this);
  kit_detail::flush(column);
  column->setContentsMargins(st.pageMargin);
  column->addStretch(1);
  column->addLayout(centred);
  column->addStretch(1);
  column->addWidget(new PageNavigatorSliver({back_}));
}

void UnknownAddressPage::mousePressEvent(QMouseEvent* event) {
  // QWidget's default ignores the press, which passes it on to the parent; accepting it here ends
  // it at this page.
  event->accept();
}

UnknownAddressPage* UnknownAddressPage::in(QWidget* view) {
  // Checks the view itself first, then searches its descendants recursively; with several pages
  // below it, findChild returns the first one it meets.
  if (view == nullptr) return nullptr;
  if (auto* page = qobject_cast<UnknownAddressPage*>(view)) return page;
  return view->findChild<UnknownAddressPage*>();
}

#include "moc_unknown_address_page.cpp"
