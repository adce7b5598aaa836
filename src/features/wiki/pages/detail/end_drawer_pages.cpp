#include "features/wiki/pages/detail/end_drawer_pages.h"

#include <QtCore/QMargins>
#include <QtWidgets/QVBoxLayout>

#include "domain/gamedata/local.h"
#include "features/wiki/pages/detail/drawer_back_button.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_tokens.h"

namespace {

// A drawer page that has no view yet: its name over the separator.
struct PlainDrawerPageStyle {
  int plainTitleTextPx = 18;
  int plainTitleHeight = 60;
  QMargins plainPadding{tok::gapSmall, tok::gapSmall, tok::gapSmall, tok::gapSmall};
};
constexpr PlainDrawerPageStyle kPlainDrawerPageStyle{};

// A page that has no view yet: its name under the drawer's picture and the round back button,
// which (like Escape) goes back a page or closes the drawer.
QWidget* plainPage(const QString& name, QWidget* parent) {
  QWidget* page = kit_detail::plainBox();
  page->setParent(parent);
  page->setObjectName("endDrawerPlainPage");
  AutoSizeText::Options o;
  const PlainDrawerPageStyle& st = kPlainDrawerPageStyle;
  o.style = AppTheme::cur().detailTitle.withSize(st.plainTitleTextPx).withColor(SharedColor::primaryColor);
  o.maxLines = 2;
  o.alignment = Qt::AlignCenter;
  o.textAlign = TextAlign::center;
  auto* title = new AutoSizeText(name, o);
  title->setFixedHeight(st.plainTitleHeight);
  QWidget* back = buildDrawerBackButton(page);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(st.plainPadding);
  column->addWidget(title);
  column->addWidget(shared_wiki_widgets::buildHorizonSeparator());
  column->addStretch(1);
  column->addWidget(back, 0, (drawerBackAtStart() ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignBottom);
  return page;
}

}  // namespace

QWidget* EndDrawerPages::buildFacility(FacilityPage page, std::int64_t highlight, QWidget* parent) {
  if (const FacilityFactory& factory = facility(page)) return factory(highlight, parent);
  return plainPage(QString::fromStdString(Local::getFacilityText(facilityNumber(page), 0)), parent);
}

QWidget* EndDrawerPages::buildMeals(QWidget* parent) {
  if (meals) return meals(parent);
  return plainPage(
      QString::fromStdString(Local::tr("loc_qyrn_meals_sim", Local::TrOptions{.def = "猫饭模拟器"})), parent);
}
