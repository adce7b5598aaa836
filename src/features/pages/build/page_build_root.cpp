#include "features/pages/build/page_build_root.h"

#include <QtCore/QMargins>
#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include "domain/gamedata/local.h"
#include "features/pages/build/options/option_texts.h"
#include "ui/frame/shared_page.h"
#include "ui/game/widgets/share/dialog_scan_qr.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_push_button.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/scroll_anchor.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/tap_zoom.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/themed_scroll_bars.h"
#include "ui/shell/nav.h"

namespace {

// The build tab's entry page: a column of cards, each a title strip over a comment and a button.
struct BuildEntryStyle {
  QMargins listPadding{tok::gap, tok::gap, tok::gap, tok::gap};  // around the column of cards
  int maxCardWidth = 720;                                        // the cards are centred, at most this wide
  QMargins titlePadding{tok::gap, 6, tok::gap, 6};               // inside the title strip
  qreal titleBorder = tok::hairline;
  qreal titleRadius = tok::cornerLarge;  // the strip's top corners
  qreal titleStroke = 0;                 // the title is not outlined
  QMargins commentPadding{tok::gap, tok::gap, tok::gap, tok::gap};
  QMargins buttonRowPadding{15, 15, 15, 15};
  int buttonHeight = 40;
  int buttonMinWidth = 160;
  int buttonTextPx = tok::textBody;
  int buttonMinTextPx = tok::textTiny;  // the caption shrinks to fit down to this
};
constexpr BuildEntryStyle kBuildEntryStyle{};

}  // namespace

PageBuildRoot::PageBuildRoot(QWidget* parent) : QWidget(parent) {
  setObjectName("pageBuildRoot");
  auto* layout = new QVBoxLayout(this);
  kit_detail::noMargins(layout);
  list_ = new QScrollArea();
  list_->setObjectName("buildEntryList");
  list_->setFrameShape(QFrame::NoFrame);
  list_->setWidgetResizable(true);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  buildCards();
  frame_ = new SharedPage(pageTitle(), list_);
  layout->addWidget(frame_);
}

QString PageBuildRoot::pageTitle() {
  return option_texts::tr("loc_qyrn_builds", "配装");
}

void PageBuildRoot::buildCards() {
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(kBuildEntryStyle.listPadding);
  column->setSpacing(0);
  QPointer<PageBuildRoot> self(this);
  cards_ = {
      buildItem("loc_common_title_import_builds", "导入配装", "loc_common_comment_import_builds",
                "当您从其他地方看到喜欢的配装时，通过配装卡片上的二维码来导入配装。",
                "loc_common_button_import_builds", "导入配装",
                [self] {
                  if (self) dialog_scan_qr::scanBuild(self);
                }),
      buildItem("loc_common_title_pick_builds", "自选配装", "loc_common_comment_pick_builds",
                "从零开始进行配装，每一件装备都通过手选完成，适合希望自己探索配装的玩家。",
                "loc_common_button_pick_builds", "自选配装",
                [] { Nav::navigate(std::string("app://sub/edit/build?id=0")); }),
      buildItem(
          "loc_common_title_search_builds", "自动配装器", "loc_common_comment_search_builds",
          "通过设定预设的条件来搜索符合的配装，推荐有一定经验的玩家使用此方法配装。",
          "loc_common_button_search_builds", "搜索配装",
          [] { Nav::navigate(std::string("app://build/searcher")); }, "_SearchBuild_"),
  };
  for (QWidget* card : cards_) {
    auto* row = new QHBoxLayout();
    kit_detail::noMargins(row);
    row->addStretch(1);
    card->setMaximumWidth(kBuildEntryStyle.maxCardWidth);
    row->addWidget(card, 100);
    row->addStretch(1);
    column->addLayout(row);
  }
  // Whatever room is left stays below the cards: the page reads from its top, as every other
  // page does, and a page too low for the cards opens on the first card's title.
  column->addStretch(1);
  list_->setWidget(content);
  ThemedScrollBars::apply(list_);
}

QWidget* PageBuildRoot::buildItem(const char* titleKey, const char* titleDefault, const char* commentKey,
                                  const char* commentDefault, const char* buttonKey,
                                  const char* buttonDefault, std::function<void()> action,
                                  const char* buttonName) {
  const BuildEntryStyle& st = kBuildEntryStyle;
  // Header strip: the title on the primary colour, top corners rounded.
  OutlinedText::Options titleStyle;
  titleStyle.style = AppTheme::cur().listTitle;
  titleStyle.strokeWidth = st.titleStroke;
  titleStyle.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  auto* title = new OutlinedText(option_texts::tr(titleKey, titleDefault), titleStyle);
  BoxDecoration header;
  header.fill = SharedColor::primaryColor;
  header.borderWidth = st.titleBorder;
  header.borderColor = SharedColor::primaryColor;
  header.radii = {st.titleRadius, st.titleRadius, 0, 0};
  auto* strip = new DecoratedBox(title, header, st.titlePadding);

  AutoSizeText::Options commentStyle;
  commentStyle.style = AppTheme::cur().body;
  auto* comment = new AutoSizeText(option_texts::tr(commentKey, commentDefault), commentStyle);

  AutoSizeText::Options captionStyle;
  captionStyle.style = TextStyle().withColor(palette::textOnLight).withSize(st.buttonTextPx);
  captionStyle.maxLines = 1;
  captionStyle.minFontSize = st.buttonMinTextPx;
  captionStyle.alignment = Qt::AlignCenter;
  auto* caption = new AutoSizeText(option_texts::tr(buttonKey, buttonDefault), captionStyle);
  auto* button = new MainStylePushButton(action, caption);
  button->setFixedHeight(st.buttonHeight);
  button->setMinimumWidth(st.buttonMinWidth);
  if (buttonName) button->setObjectName(buttonName);

  auto* body = new QWidget();
  body->setAttribute(Qt::WA_TranslucentBackground);
  auto* column = new QVBoxLayout(body);
  kit_detail::flush(column);
  column->addWidget(strip);
  column->addWidget(shared_widgets::buildSeparator());
  auto* commentBox = new QVBoxLayout();
  commentBox->setContentsMargins(st.commentPadding);
  commentBox->addWidget(comment);
  column->addLayout(commentBox);
  auto* buttonRow = new QHBoxLayout();
  buttonRow->setContentsMargins(st.buttonRowPadding);
  buttonRow->addStretch(1);
  buttonRow->addWidget(button);
  buttonRow->addStretch(1);
  column->addLayout(buttonRow);

  // The whole card runs the action too, shrinking a little while pressed.
  return new TapZoom(shared_widgets::buildGroupWidget(body), std::move(action));
}

void PageBuildRoot::refresh() {
  // The cards are built anew in the same list, where the player left it: every sub page refreshes
  // this page as it opens over it and again as it closes.
  frame_->setTitle(pageTitle());
  ScrollAnchor::holdThroughRebuild(list_);
  cards_.clear();
  buildCards();
  frame_->refresh();
}

#include "moc_page_build_root.cpp"
