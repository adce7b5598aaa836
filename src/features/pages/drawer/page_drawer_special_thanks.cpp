/*
 * Builds the credits page as a DrawerList in a DrawerSubPage, its rows made by buildRows whenever
 * the list builds. buildRows lays out a centred title and a ruby-text thanks line, then one
 * section each for the build's data provider, the build's special contributor, the contributors
 * parsed from a localised string, and a closing line. Each credit goes through buildPeopleName,
 * which returns a plain row when the link is empty and otherwise wraps the row in a TapArea that
 * hands the link to LinkHandler.
 */
#include "features/pages/drawer/page_drawer_special_thanks.h"

#include <QtCore/QMargins>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include "build_settings.h"
#include "domain/gamedata/local.h"
#include "domain/pages/drawer/contributors.h"
#include "features/pages/drawer/drawer_list.h"
#include "features/pages/drawer/drawer_parts.h"
#include "features/pages/drawer/drawer_sub_page.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/kit_seams.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"

namespace {

// The drawer's special-thanks page: a title, then sections of names, some with a link.
struct SpecialThanksStyle {
  int titlePx = tok::textTitle;
  // Padding on all four sides of the centred page title.
  QMargins titlePadding{20, 20, 20, 20};
  int sectionTitlePx = tok::textSmall;
  // Horizontal gap on both sides, 3 above and below each credit line.
  QMargins namePadding{tok::gap, 3, tok::gap, 3};  // around a name's line
  int nameGap = 2;                                 // between a name and its link icon
  int nameTextPx = tok::textBody;
  int linkIcon = 16;
};
constexpr SpecialThanksStyle kSpecialThanksStyle{};

}  // namespace

using drawer_parts::loc;

namespace {

// The link icon's colour, set apart from the name's primary colour.
const QColor kLinkIconColor = palette::activeFallback;

// A section heading: the localised group title at the small section size.
QWidget* section(const char* key, const char* def) {
  return drawer_parts::groupTitle(loc(key, def), kSpecialThanksStyle.sectionTitlePx);
}

// Wraps a widget in a box that centres it within the given margins.
QWidget* centred(QWidget* view, const QMargins& margins) {
  auto* box = new QWidget();
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(margins);
  row->addWidget(view, 0, Qt::AlignCenter);
  return box;
}

}  // namespace

PageDrawerSpecialThanks::PageDrawerSpecialThanks(QWidget* parent) : QWidget(parent) {
  setObjectName("pageDrawerSpecialThanks");
  list_ = new DrawerList([this] { return buildRows(); }, false);
  frame_ = new DrawerSubPage(list_, [this] { list_->rebuild(); });
  auto* layout = new QVBoxLayout(this);
  kit_detail::noMargins(layout);
  layout->addWidget(frame_);
}

// Equal stretches before the name and after the optional icon keep the two together in the middle
// of the row.
QWidget* PageDrawerSpecialThanks::buildPeopleName(const std::string& name, const std::string& link) {
  auto* row = new QWidget();
  const SpecialThanksStyle& st = kSpecialThanksStyle;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(st.namePadding);
  layout->setSpacing(st.nameGap);
  layout->addStretch(1);
  auto* label = new QLabel(QString::fromStdString(name));
  label->setObjectName("creditName");
  QFont font = label->font();
  font.setPixelSize(st.nameTextPx);
  font.setWeight(QFont::DemiBold);
  font.setUnderline(true);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, SharedColor::primaryColor);
  label->setPalette(palette);
  layout->addWidget(label);
  // The link icon appears only for a credit with a link, so a tappable row is always marked.
  if (!link.empty()) {
    auto* icon = new StandardIconView(StandardIcon::link, st.linkIcon, kLinkIconColor);
    icon->setObjectName("creditLink");
    icon->setFixedSize(st.linkIcon, st.linkIcon);
    layout->addWidget(icon, 0, Qt::AlignVCenter);
  }
  layout->addStretch(1);
  // Without a link the plain row is returned, with no tap handler at all.
  if (link.empty()) return row;
  // Outside text: the kit's rule sends "app:" inside, http and https to the browser, drops the rest.
  auto* tappable = new TapArea(row, [href = QString::fromStdString(link)] { LinkHandler::dispatch(href); });
  tappable->setObjectName("creditWithLink");
  return tappable;
}

std::vector<QWidget*> PageDrawerSpecialThanks::buildRows() {
  std::vector<QWidget*> rows;
  const SpecialThanksStyle& st = kSpecialThanksStyle;
  // The title is centred in its own box with 20 padding on every side.
  rows.push_back(centred(
      shared_widgets::buildMemberTitle(loc("loc_common_special_thanks_title", "特别鸣谢"), false, st.titlePx),
      st.titlePadding));
  rows.push_back(SharedGame::buildRubyText(
      loc("loc_common_special_thanks_content", "特别致谢曾为App开发带来巨大帮助的人:")));
  rows.push_back(section("loc_common_data_provider", "数据支持"));
  rows.push_back(buildPeopleName(std::string(build_settings::creditDataProviderName),
                                 std::string(build_settings::creditDataProviderLink)));
  rows.push_back(section("loc_common_special_contributors", "特别贡献"));
  rows.push_back(buildPeopleName(std::string(build_settings::creditSpecialContributorName),
                                 std::string(build_settings::creditSpecialContributorLink)));
  rows.push_back(section("loc_common_all_contributors", "鼎立相助"));
  // The contributor list comes from the localisation table under this key, with an empty default;
  // each parsed credit becomes one name row, in the parsed order.
  for (const Credit& credit : parseContributors(Local::tr("loc_qyrn_all_contributors", {.def = ""})))
    rows.push_back(buildPeopleName(credit.name, credit.link));
  rows.push_back(section("loc_common_st_and_more", "以及"));
  rows.push_back(
      SharedGame::buildRubyText(loc("loc_common_st_more", "...所有为Tobbi提供过帮助的朋友，爱你们喵!!")));
  return rows;
}

#include "moc_page_drawer_special_thanks.cpp"
