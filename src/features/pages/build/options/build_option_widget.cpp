/*
 * Lays out the collapsible option card once, in the constructor, from its Options: the header band
 * and, while open, the content, all inside a group box. The widget never rebuilds itself. Header
 * taps go through toggle to onExpandedChanged, the reset link to onReset, and the padded content
 * to onContentTap. Opening or closing therefore depends on what the owner does with the callback.
 */
#include "features/pages/build/options/build_option_widget.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include "domain/gamedata/local.h"
#include "features/pages/build/options/option_style.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"

BuildOptionWidget::BuildOptionWidget(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  setAttribute(Qt::WA_TranslucentBackground);
  auto* column = new QWidget();
  column->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(column);
  kit_detail::flush(layout);
  header_ = buildHeader();
  layout->addWidget(header_);
  // buildExpand returns null while closed or without content, so such a card holds only its
  // header.
  if (QWidget* body = buildExpand()) layout->addWidget(body);
  auto* outer = new QVBoxLayout(this);
  kit_detail::flush(outer);
  // The card needs no gap of the group box below it: the page's grid spaces the cards.
  outer->addWidget(shared_widgets::buildGroupWidget(column, std::nullopt, false));
  // A closed card never puts the content into any layout, so nothing would own it; it is scheduled
  // for deletion, and content() returns null for such a card.
  if (!options_.expanded && options_.content) options_.content->deleteLater();
}

void BuildOptionWidget::toggle() {
  // Only reports the flipped state. options_.expanded keeps its built value, so the arrow and the
  // body change only when a new card is built.
  if (options_.onExpandedChanged) options_.onExpandedChanged(!options_.expanded);
}

QWidget* BuildOptionWidget::buildHeader() {
  const OptionCardStyle& st = st::optionCard;
  // The same colour fills the band and draws its border.
  const QColor color = options_.groupColor.value_or(SharedColor::primaryColor);
  AutoSizeText::Options titleStyle;
  titleStyle.style = AppTheme::cur().groupCaption;
  titleStyle.maxLines = 1;
  titleStyle.minFontSize = st.captionMinTextPx;
  titleStyle.alignment = Qt::AlignCenter;
  auto* title = new AutoSizeText(options_.title, titleStyle);
  // dropDown while open, dropUp while closed.
  auto* arrow = new StandardIconView(options_.expanded ? StandardIcon::dropDown : StandardIcon::dropUp,
                                     st.arrow, SharedColor::contrastColor);
  arrow->setFixedSize(st.arrow, st.arrow);

  auto* middle = new QWidget();
  middle->setAttribute(Qt::WA_TranslucentBackground);
  auto* row = new QHBoxLayout(middle);
  kit_detail::noMargins(row);
  row->setSpacing(st.titleGap);
  // Equal stretches keep the title and arrow centred together. The reset link sits on its own
  // layer at the right edge, over this row.
  row->addStretch(1);
  row->addWidget(title);
  row->addWidget(arrow);
  row->addStretch(1);

  auto* stack = new StackBox();
  stack->addLayer(middle);
  // Without onReset the header has no link, and resetLink() stays null.
  if (options_.onReset) {
    AutoSizeText::Options linkStyle;
    linkStyle.style = AppTheme::cur().tag.withSize(st.resetTextPx);
    linkStyle.maxLines = 1;
    linkStyle.alignment = Qt::AlignCenter;
    auto* link =
        new AutoSizeText(QString::fromStdString(Local::tr("loc_qyrn_reset", {.def = "重置"})), linkStyle);
    resetLink_ = new TapArea(link, options_.onReset);
    resetLink_->setObjectName("optionReset");
    stack->addLayer(resetLink_, Qt::AlignRight | Qt::AlignVCenter, st.resetInset);
  }
  BoxDecoration d;
  d.fill = color;
  d.borderWidth = st.bandBorder;
  d.borderColor = color;
  // Open, the radii are {r, r, 0, 0}, leaving two corners square where the band meets the body;
  // closed, all four are rounded.
  d.radii =
      options_.expanded ? std::array<qreal, 4>{st.radius, st.radius, 0, 0} : BoxDecoration::all(st.radius);
  auto* band = new DecoratedBox(stack, d, st.bandPadding);
  band->setMinimumHeight(st.bandMinHeight);
  auto* tap = new TapArea(band, [this] { toggle(); });
  tap->setObjectName("optionHeader");
  return tap;
}

QWidget* BuildOptionWidget::buildExpand() {
  // Null for a closed card or one without content; the constructor then adds no body.
  if (!options_.expanded || !options_.content) return nullptr;
  auto* body = new QWidget();
  body->setAttribute(Qt::WA_TranslucentBackground);
  auto* column = new QVBoxLayout(body);
  kit_detail::flush(column);
  column->addWidget(shared_widgets::buildSeparator());
  auto* padded = new QWidget();
  padded->setAttribute(Qt::WA_TranslucentBackground);
  auto* inner = new QVBoxLayout(padded);
  inner->setContentsMargins(st::optionCard.bodyPadding);
  inner->addWidget(options_.content);
  // With onContentTap the padded area is wrapped in a tap area so taps on it reach the action.
  // Without one the padded content is added as is.
  if (options_.onContentTap) {
    auto* tap = new TapArea(padded, options_.onContentTap);
    tap->setObjectName("optionBody");
    column->addWidget(tap);
  } else {
    column->addWidget(padded);
  }
  return body;
}

#include "moc_build_option_widget.cpp"
