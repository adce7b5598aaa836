// The monster page in the running shell over the default data set: a reward link colours and
// centres its row and stores the rank; an ailment tap restyles its buttons, rebuilds only the
// chosen ailment's fields, and the choice holds on the next monster; the statuses and resistances
// groups open and close together.
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <map>
#include <set>

#include "base/sdk/service/dizezo.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/monster_row.h"
#include "domain/wiki/pages/monster/monster_model.h"
#include "features/pages/drawer/settings_ops.h"
#include "features/wiki/pages/detail/indexed_scroll_list.h"
#include "features/wiki/pages/monster/ailment_button.h"
#include "features/wiki/pages/monster/monster_detail_delegate.h"
#include "features/wiki/pages/monster/monster_detail_views.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/press_tooltip.h"
#include "ui/shell/application_root.h"
#include "wiki_shell_fixture.h"

namespace {

class MonsterPage : public WikiShellFixture {
 protected:
  IndexedScrollList* body() const {
    QWidget* shown = shownDetail()->body();
    if (auto* list = qobject_cast<IndexedScrollList*>(shown)) return list;
    return shown->findChild<IndexedScrollList*>("monsterBody");
  }
  MonsterDetailDelegate& delegate() const {
    return dynamic_cast<MonsterDetailDelegate&>(shownDetail()->delegate());
  }
  // A monster with a high-rank reward row far enough down to need scrolling, and that row.
  static std::pair<std::int64_t, std::int64_t> monsterWithLateHighReward() {
    std::pair<std::int64_t, std::int64_t> best{0, 0};
    std::size_t most = 0;
    for (const DataTDRow* monster : Cache::getTableRows("monsters")) {
      const auto mats = MonsterModel::materials(*monster, 1);
      if (!mats || mats->rank != 1) continue;
      std::size_t count = 0;
      std::int64_t last = 0;
      for (const auto& section : mats->sections)
        for (const auto& row : section.rows) {
          ++count;
          last = row.rewardId;
        }
      if (count > most) {
        most = count;
        best = {std::get<std::int64_t>(monster->id()), last};
      }
    }
    return best;
  }
};

TEST_F(MonsterPage, ARewardLinkColoursAndCentresItsRowAndStoresTheRank) {
  startProgram();
  const auto [monster, reward] = monsterWithLateHighReward();
  ASSERT_NE(monster, 0) << "the default set has a monster with high-rank rewards";
  go(detailUrl("monsters", monster) + "&rewardId=" + std::to_string(reward) + "&hr=1");
  auto* list = body();
  ASSERT_NE(list, nullptr);
  QWidget* row = list->viewAt(reward);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->property("highlighted").toBool());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !delegate().rewardId.has_value(); }));
  EXPECT_EQ(AppPersist::readInt(MonsterDetailDelegate::kRankSetting), 1);
  EXPECT_EQ(delegate().hunterRank, 1);
  auto* area = qobject_cast<QScrollArea*>(list->parentWidget());
  for (QWidget* up = list->parentWidget(); area == nullptr && up != nullptr; up = up->parentWidget())
    area = qobject_cast<QScrollArea*>(up);
  if (area != nullptr && area->verticalScrollBar()->maximum() > 0) {
    EXPECT_GT(area->verticalScrollBar()->value(), 0);
  }

  // A link without a reward leaves the rank alone, even with "hr".
  AppPersist::write(MonsterDetailDelegate::kRankSetting, std::int64_t{0});
  go(detailUrl("monsters", monster) + "&hr=1");
  EXPECT_EQ(AppPersist::readInt(MonsterDetailDelegate::kRankSetting), 0);
  EXPECT_FALSE(delegate().rewardId.has_value());
}

TEST_F(MonsterPage, AnAilmentTapRestylesItsButtonsRebuildsOnlyTheFieldsAndHoldsOnTheNextMonster) {
  startProgram();
  std::vector<std::int64_t> monsters;
  for (const DataTDRow* row : Cache::getTableRows("monsters")) {
    const auto* conditions = row->related("monsters_badconditions");
    if (conditions != nullptr && !conditions->empty()) monsters.push_back(std::get<std::int64_t>(row->id()));
  }
  ASSERT_GE(monsters.size(), 2u);
  go(detailUrl("monsters", monsters[0]));
  const int pageBuilds = shownDetail()->buildCount();
  ASSERT_EQ(delegate().statusBuildCount(), 1);
  const auto button = [&](int index) {
    QWidget* tapArea = shownDetail()->body()->findChild<QWidget*>(QStringLiteral("ailment%1").arg(index));
    return tapArea == nullptr ? nullptr : tapArea->findChild<AilmentButton*>();
  };
  const int before = delegate().selectedStatus;
  ASSERT_NE(before, 3);
  QPointer<AilmentButton> previous = button(before);
  QPointer<AilmentButton> chosen = button(3);
  ASSERT_TRUE(previous && chosen);
  EXPECT_TRUE(previous->isSelected());
  EXPECT_FALSE(chosen->isSelected());
  QPointer<QWidget> fields = shownDetail()->body()->findChild<QWidget*>("ailmentFields");
  QPointer<QWidget> shownFields = fields->findChild<QWidget*>();
  tap(chosen->parentWidget());
  ASSERT_TRUE(QTest::qWaitFor([&] { return delegate().statusBuildCount() == 2; }));
  settle();
  EXPECT_EQ(shownDetail()->buildCount(), pageBuilds);
  EXPECT_EQ(delegate().selectedStatus, 3);
  // The same buttons, restyled; the fields view stays and only its content is new.
  ASSERT_TRUE(previous && chosen && fields);
  EXPECT_FALSE(previous->isSelected());
  EXPECT_TRUE(chosen->isSelected());
  EXPECT_FALSE(shownFields);

  go(detailUrl("monsters", monsters[1]));
  EXPECT_EQ(delegate().selectedStatus, 3);
  ASSERT_NE(button(3), nullptr);
  EXPECT_TRUE(button(3)->isSelected());
  EXPECT_FALSE(button(before)->isSelected());
}

// The interface language changed as the settings page changes it: the root restarts, the
// localisation tables load in the new language, and the monster page's ailment names (made by the
// delegate's constructor) and field labels follow.
TEST_F(MonsterPage, FieldLabelsFollowALanguageSwitchAndRootRestart) {
  startProgram();
  std::int64_t monster = 0;
  for (const DataTDRow* row : Cache::getTableRows("monsters")) {
    const auto* conditions = row->related("monsters_badconditions");
    if (conditions != nullptr && !conditions->empty() &&
        !MonsterModel::fieldRows(MonsterModel::preset(*row, 0), 0).empty()) {
      monster = std::get<std::int64_t>(row->id());
      break;
    }
  }
  ASSERT_NE(monster, 0) << "the default set has a monster with ailment figures";
  // What the page shows: the ailment names and the labels of the chosen ailment's fields.
  const auto shownTexts = [&] {
    QStringList buttons;
    for (AilmentButton* button : shownDetail()->body()->findChildren<AilmentButton*>())
      for (OutlinedText* name : button->findChildren<OutlinedText*>()) buttons << name->text();
    QStringList labels;
    for (OutlinedText* label :
         shownDetail()->body()->findChild<QWidget*>("ailmentFields")->findChildren<OutlinedText*>())
      labels << label->text();
    return std::make_pair(buttons, labels);
  };
  // The same texts as the model names them in the language now loaded.
  const auto expectedTexts = [&] {
    const DataTDRow& row = *Cache::getTableRowByIDSafely("monsters", monster);
    QStringList labels;
    for (const MonsterModel::FieldRow& field : MonsterModel::fieldRows(MonsterModel::preset(row, 0), 0)) {
      const MonsterModel::FieldLabel label = MonsterModel::fieldLabel(field.field);
      labels << QString::fromStdString(Local::tr(label.key, {.def = label.def}));
    }
    return labels;
  };
  go(detailUrl("monsters", monster));
  const auto [namesBefore, labelsBefore] = shownTexts();
  ASSERT_EQ(labelsBefore, expectedTexts());
  const std::weak_ptr<DetailDelegateBase> delegateBefore = Cache::getDetailDelegate("monsters");

  const std::string other = Dizezo::appLang == "chs" ? "en" : "chs";
  // The restart's start-up loads the data set and the localisation tables again, then the cache.
  const ApplicationRoot* appBefore = window->findChild<ApplicationRoot*>();
  settings_ops::changeAppLanguage(other, false);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (const ApplicationRoot* app : window->findChildren<ApplicationRoot*>())
          if (app != appBefore && app->started().isFinished()) return true;
        return false;
      },
      10000));
  settle();
  go(detailUrl("monsters", monster));
  EXPECT_NE(Cache::getDetailDelegate("monsters"), delegateBefore.lock())
      << "the restart makes a new delegate";
  const auto [namesAfter, labelsAfter] = shownTexts();
  EXPECT_EQ(labelsAfter, expectedTexts());
  EXPECT_NE(labelsAfter, labelsBefore) << "the labels stayed in the old language";
  EXPECT_NE(namesAfter, namesBefore) << "the ailment names stayed in the old language";
  EXPECT_EQ(namesAfter.size(), MonsterModel::kAilmentCount);
}

TEST_F(MonsterPage, StatusesAndResistancesCollapseTogether) {
  startProgram();
  std::int64_t monster = 0;
  for (const DataTDRow* row : Cache::getTableRows("monsters")) {
    const auto* conditions = row->related("monsters_badconditions");
    if (conditions != nullptr && !conditions->empty() && !MonsterModel::attackStatuses(*row).empty()) {
      monster = std::get<std::int64_t>(row->id());
      break;
    }
  }
  ASSERT_NE(monster, 0) << "the default set has a monster with inflicted statuses and resistances";
  go(detailUrl("monsters", monster));
  const auto shows = [&](const char* name) {
    return shownDetail()->body()->findChild<QWidget*>(QLatin1String(name)) != nullptr;
  };
  ASSERT_TRUE(shows("statusEntry"));
  ASSERT_TRUE(shows("ailmentPanel"));
  toggleGroup(monster_views::text("loc_qyrn_attack_status", "可造成的异常状态"));
  EXPECT_FALSE(shows("statusEntry"));
  EXPECT_FALSE(shows("ailmentPanel"));
  toggleGroup(monster_views::text("loc_qyrn_abnormal_status_resist", "状态异常耐性"));
  EXPECT_TRUE(shows("statusEntry"));
  EXPECT_TRUE(shows("ailmentPanel"));
}

TEST_F(MonsterPage, StatusesWithoutANameAreLeftOut) {
  // An attack status the game's table lacks has only its number for keys, which no language
  // holds: its row would be a bare "?" icon, so the page leaves it out and lists the others.
  startProgram();
  std::int64_t monster = 0;
  std::size_t named = 0;
  for (const DataTDRow* row : Cache::getTableRows("monsters")) {
    std::size_t withName = 0, without = 0;
    for (const auto& entry : MonsterModel::attackStatuses(*row))
      ++(Local::tr(entry.nameKey).empty() ? without : withName);
    if (without > 0 && withName > 0) {
      monster = std::get<std::int64_t>(row->id());
      named = withName;
      break;
    }
  }
  ASSERT_NE(monster, 0) << "the default set has a monster inflicting a status the table lacks";
  go(detailUrl("monsters", monster));
  const auto entries = shownDetail()->body()->findChildren<QWidget*>("statusEntry");
  EXPECT_EQ(static_cast<std::size_t>(entries.size()), named);
  for (QWidget* entry : entries) {
    auto* name = entry->findChild<OutlinedText*>();
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(name->text().isEmpty());
  }
}

}  // namespace

namespace {

TEST_F(MonsterPage, APageOfEachSizeClassAndTheRedirectOpen) {
  startProgram();
  std::map<std::int64_t, std::int64_t> firstOfClass;
  for (const DataTDRow* row : Cache::getTableRows("monsters"))
    firstOfClass.emplace(MonsterRow::monsterSize(*row), std::get<std::int64_t>(row->id()));
  firstOfClass[4] = MonsterModel::kRedirectedId;
  for (const auto& [sizeClass, monster] : firstOfClass) {  // 4: the redirected monster
    SCOPED_TRACE(monster);
    go(detailUrl("monsters", monster));
    auto* list = body();
    ASSERT_NE(list, nullptr);
  }
  // The redirected monster shows no parts tables.
  EXPECT_EQ(shownDetail()->body()->findChild<QWidget*>("ailmentPanel") != nullptr,
            Cache::getTableRowByIDSafely("monsters", MonsterModel::kRedirectedId)
                        ->related("monsters_badconditions") != nullptr &&
                !Cache::getTableRowByIDSafely("monsters", MonsterModel::kRedirectedId)
                     ->related("monsters_badconditions")
                     ->empty());
}

TEST_F(MonsterPage, HitzoneColumnsHeadedByIconsNameThemselves) {
  // The hitzone table heads its columns with pictures only; each is named (on a press, and for
  // assistive tools) by the kit's tooltip, in the application's language.
  startProgram();
  std::int64_t monster = 0;
  for (const DataTDRow* row : Cache::getTableRows("monsters")) {
    if (MonsterRow::monsterSize(*row) == 0) {
      monster = std::get<std::int64_t>(row->id());
      break;
    }
  }
  ASSERT_NE(monster, 0);
  go(detailUrl("monsters", monster));
  const auto columns = shownDetail()->body()->findChildren<QWidget*>("hitzoneColumn");
  ASSERT_GE(columns.size(), 9);
  const std::vector<QString> expected = {monster_views::text("loc_qyrn_hitzone_slash", "斩"),
                                         monster_views::text("loc_qyrn_hitzone_blow", "打"),
                                         monster_views::text("loc_qyrn_hitzone_shot", "弹"),
                                         monster_views::text("loc_qyrn_ele_fire", "火属性"),
                                         monster_views::text("loc_qyrn_ele_water", "水属性"),
                                         monster_views::text("loc_qyrn_ele_thunder", "雷属性"),
                                         monster_views::text("loc_qyrn_ele_ice", "冰属性"),
                                         monster_views::text("loc_qyrn_ele_dragon", "龙属性"),
                                         monster_views::text("loc_qyrn_stun", "昏厥")};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(columns[static_cast<qsizetype>(i)]->accessibleName(), expected[i]);
    EXPECT_NE(qobject_cast<PressTooltip*>(columns[static_cast<qsizetype>(i)]), nullptr);
  }
  EXPECT_EQ(std::set<QString>(expected.begin(), expected.end()).size(), expected.size());
}

}  // namespace
