// The saved talismans in the running program: slots and skills of a row, the rarity name as the
// search text of a talisman without skills, stars that leave with their talisman, and respacing
// that touches only the talismans.
#include "domain/gamedata/local.h"
#include "domain/gamedata/reorder.h"
#include "me_fixture.h"
#include "ui/kit/dynamic_grid.h"
#include "ui/kit/image_views.h"

namespace {

class SavedTalismansPage : public MeFixture {};

std::vector<QString> layersOf(QWidget* slot) {
  std::vector<QString> names;
  for (const ImageView* v : slot->findChildren<ImageView*>()) names.push_back(v->sourceName());
  return names;
}

TEST_F(SavedTalismansPage, RowsShowSlotsAndSkillsAndSearchByRarityWithoutSkills) {
  signIn();
  putTalismans({talisman(1, 100, {6, 1, 0}, 2), talisman(2, 200, {0, 0, 0}, 0)});
  auto* page = openTab<PageMeTalismans>(1);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->shownIds(), (std::vector<std::int64_t>{1, 2}));

  QWidget* slots = page->list()->rowWidget(0)->findChild<QWidget*>("talismanSlots");
  ASSERT_NE(slots, nullptr);
  const QList<QWidget*> icons = slots->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_EQ(icons.size(), 3);
  // A weapon-type slot of size 2 (its badge), an ordinary slot of size 1, no slot.
  EXPECT_EQ(layersOf(icons[0]),
            (std::vector<QString>{"gameui/icon_slot2", "img_icon_item/img_icon_item_128"}));
  EXPECT_EQ(layersOf(icons[1]),
            (std::vector<QString>{"gameui/icon_slot1", "img_icon_item/img_icon_item_121"}));
  EXPECT_EQ(layersOf(icons[2]), (std::vector<QString>{"gameui/icon_slot0"}));
  auto* skills = page->list()->rowWidget(0)->findChild<DynamicGrid*>("talismanSkills");
  ASSERT_NE(skills, nullptr);
  EXPECT_EQ(skills->findChildren<QWidget*>("subItemText").size(), 2);
  EXPECT_EQ(page->list()->rowWidget(1)->findChild<DynamicGrid*>("talismanSkills"), nullptr);
  // The rows are as high as their content asks.
  EXPECT_GE(page->list()->rowWidget(0)->height(), 5 + 32 + 16 + 5);

  const QString rarityName = QString::fromStdString(Local::getTalismanName(6));
  const auto shows = [&](std::int64_t id) {
    return std::count(page->shownIds().begin(), page->shownIds().end(), id) == 1;
  };
  page->setSearchText(rarityName);
  EXPECT_TRUE(shows(2));
  const QString skillName =
      QString::fromStdString(Local::getSkillName(ud().getTalisman(1)->skills[1].skillId)) + "1";
  page->setSearchText(skillName);
  EXPECT_TRUE(shows(1));
  EXPECT_FALSE(shows(2));
}

TEST_F(SavedTalismansPage, DeletingATalismanTakesExactlyItsStar) {
  signIn();
  putTalismans({talisman(1, 100), talisman(5, 500), talisman(12, 1200)});
  ud().starWikis = {PageMeTalismans::talismanUrl(1), PageMeTalismans::talismanUrl(12)};
  auto* page = openTab<PageMeTalismans>(1);
  ASSERT_NE(page, nullptr);
  page->tapSelect();
  page->tapItem(1);
  page->tapDelete();
  settle();
  confirm();
  ASSERT_TRUE(processEventsUntil([&] { return ud().talismans.size() == 2; }));
  EXPECT_EQ(ud().starWikis, (std::vector<std::string>{"app://sub/edit/talisman?id=12"}));
  // A talisman that was never starred: the stars stay as they are.
  page->tapItem(5);
  page->tapDelete();
  settle();
  confirm();
  ASSERT_TRUE(processEventsUntil([&] { return ud().talismans.size() == 1; }));
  EXPECT_EQ(ud().starWikis, (std::vector<std::string>{"app://sub/edit/talisman?id=12"}));
  EXPECT_EQ(sent("/user/talismans/remove"),
            (std::vector<Json>{{{"deletedIDs", {1}}, {"lastModifiedTimes", {nullptr}}},
                               {{"deletedIDs", {5}}, {"lastModifiedTimes", {nullptr}}}}));
  // The one unstarring is saved after the debounce.
  advance(5000);
  ASSERT_TRUE(received("/user/wikis/save", 1));
  EXPECT_EQ(sent("/user/wikis/save")[0]["wikis"]["wikis"], Json::array({"app://sub/edit/talisman?id=12"}));
}

TEST_F(SavedTalismansPage, RespacingTouchesOnlyTheTalismans) {
  signIn();
  putBuilds({{1, 1}, {2, 2}});
  putTalismans({talisman(1, 1), talisman(2, 500)});
  auto* page = openTab<PageMeTalismans>(1);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->list()->model()->moveRow(QModelIndex(), 1, QModelIndex(), 0));
  refreshed(page);
  EXPECT_EQ(page->shownIds(), (std::vector<std::int64_t>{2, 1}));
  EXPECT_EQ(ud().talismans.size(), 2u);
  EXPECT_EQ(ud().getTalisman(2)->sortID, Reorder::maxint / 3);
  EXPECT_EQ(ud().builds[0]->sortID, 1);
  EXPECT_EQ(ud().builds[1]->sortID, 2);
  EXPECT_EQ(userdata::talismanSortDelayRequest().pendingSortIDs.size(), 2u);
  EXPECT_TRUE(userdata::buildSortDelayRequest().pendingSortIDs.empty());
}

}  // namespace
