// The chooser pages in the running program, opened through Nav::navigate as the program's links
// open them: every key, the close rule after a tick, the unknown-address page for an unknown key, a
// decoration link without a build, and the weapon-type switch.
#include <set>

#include "base/buildsim/records/simulator_preset.h"
#include "base/buildsim/records/skill_condition.h"
#include "domain/gamedata/skill_row.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/user_data.h"
#include "domain/wiki/choose/choose_targets.h"
#include "domain/wiki/lists/choose_delegate.h"
#include "domain/wiki/lists/weapon_common_delegate.h"
#include "list_page_fixture.h"
#include "support/whole_names.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/wiki_assets.h"
#include "ui/shell/unknown_address_page.h"

namespace {

class PickerPages : public ListPage {
 protected:
  // The tile of the first card, whose tap chooses.
  static QWidget* firstTile(PageWikiList* page) {
    for (FlowWidget* card : cards(page)) {
      if (auto* tile = card->findChild<QWidget*>(QStringLiteral("listTile"))) return tile;
    }
    return nullptr;
  }
  std::string currentSubUrl() const {
    PageNavigator* stack = root()->registry()->getNavigator("sub");
    return stack && stack->currentPage() ? stack->currentPage()->url : std::string();
  }
};

TEST_F(PickerPages, EveryKeyOpensFromItsLink) {
  UserData::current()->editingBuild = std::make_shared<UserBuild>();
  const char* links[] = {
      "app://sub/choose/build/weapons/longsword?part=5",
      "app://sub/choose/build/armordata?part=0",
      "app://sub/choose/build/amuletdata",
      "app://sub/choose/build/accessorydata?part=0&idx=0&size=4",
      "app://sub/choose/simulator-lock/weapons/longsword",
      "app://sub/choose/simulator-exclude/weapons/longsword",
      "app://sub/choose/simulator/skillcommondata",
      "app://sub/choose/simulator/skills",
      "app://sub/choose/simulator-lock/armordata?part=1",
      "app://sub/choose/simulator-exclude/armordata",
      "app://sub/choose/artianweapon-sim/weapons/bow",
      "app://sub/choose/simulator-exclude/amuletdata",
      "app://sub/choose/simulator-lock/amuletdata",
      "app://sub/choose/my/accessorydata",
  };
  std::set<const ListDelegate*> distinct;
  for (const char* link : links) {
    SCOPED_TRACE(link);
    PageWikiList* page = open("sub", link);
    ASSERT_NE(page, nullptr);
    const auto* chooser = dynamic_cast<const ChooseDelegate*>(&page->delegate());
    ASSERT_NE(chooser, nullptr);
    distinct.insert(chooser);
    EXPECT_FALSE(page->delegate().rows.empty());
    EXPECT_EQ(page->frame()->title()->text(), QString::fromStdString(page->delegate().title()));
    EXPECT_FALSE(cards(page).empty());
  }
  EXPECT_EQ(distinct.size(), std::size(links));
}

TEST_F(PickerPages, SingleChoicePickersCloseAfterATickTheSkillAndLimitPickersStayOpen) {
  const struct {
    const char* link;
    bool staysOpen;
  } cases[] = {
      {"app://sub/choose/simulator-lock/weapons/longsword", false},
      {"app://sub/choose/simulator-exclude/armordata", false},
      {"app://sub/choose/simulator/skillcommondata", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    PageWikiList* page = open("sub", c.link);
    ASSERT_NE(page, nullptr);
    auto& chooser = dynamic_cast<ChooseDelegate&>(page->delegate());
    const std::int64_t first = page->delegate().rows.front().id();
    QWidget* tile = firstTile(page);
    ASSERT_NE(tile, nullptr);
    click(tile);
    settle();
    EXPECT_NE(chooser.isChosen(first), -1);
    if (c.staysOpen) {
      EXPECT_EQ(currentSubUrl(), c.link);
    } else {
      ASSERT_TRUE(QTest::qWaitFor([&] { return currentSubUrl() != c.link; }, 3000));
    }
  }
  // The decoration-limit cards choose on a tap anywhere and keep the page.
  PageWikiList* limits = open("sub", "app://sub/choose/my/accessorydata");
  ASSERT_NE(limits, nullptr);
  click(cards(limits).front()->child());
  settle();
  EXPECT_EQ(UserData::current()->decors.size(), 1u);
  EXPECT_EQ(currentSubUrl(), "app://sub/choose/my/accessorydata");
}

TEST_F(PickerPages, AChooserCardNeverCoversItsIcon) {
  // The skill and decoration choosers hold a level (or count) line of a fixed width beside the
  // icon and the detail button: at widths where nominal cells would be narrower than that (1366
  // and 1920 gave 5 and 7 cells), the cells widen instead of squeezing the icon under the tile.
  for (const char* link :
       {"app://sub/choose/simulator/skillcommondata", "app://sub/choose/my/accessorydata"}) {
    PageWikiList* page = open("sub", link);
    ASSERT_NE(page, nullptr);
    for (const int width : {1920, 1366, 1280, 700}) {
      SCOPED_TRACE(testing::Message() << link << " at " << width);
      window->resize(width, 800);
      settle(3);
      int checked = 0;
      for (FlowWidget* card : cards(page)) {
        auto* tile = card->findChild<QWidget*>(QStringLiteral("listTile"));
        if (!tile || !tile->isVisible()) continue;
        auto* icon = card->findChild<QWidget*>(QStringLiteral("starTap"));
        ASSERT_NE(icon, nullptr);
        const QWidget* frame = icon->parentWidget();  // the icon with its star corner
        const int iconRight = frame->mapTo(card, QPoint(frame->width(), 0)).x();
        EXPECT_GE(tile->mapTo(card, QPoint(0, 0)).x(), iconRight - 1);
        EXPECT_GE(frame->width(), st::titleBorder.box);
        ++checked;
      }
      EXPECT_GT(checked, 0);
    }
  }
}

TEST_F(PickerPages, TheDecorationLimitCardsShowEveryNameWhole) {
  // English decoration names are long ("Deafel Keadrinun Saitrer 1"): one wider than its tile
  // wraps to a second line at the same size instead of ending in "…", and its lines stay inside
  // the tile. Every card of the list, at widths where the cells are narrowest (four and five of
  // them across) and at the narrow window.
  PageWikiList* page = open("sub", "app://sub/choose/my/accessorydata");
  ASSERT_NE(page, nullptr);
  for (const int width : {1280, 1366, 1920, 700}) {
    SCOPED_TRACE(width);
    window->resize(width, 800);
    settle(3);
    QScrollBar* bar = grid(page)->verticalScrollBar();
    std::set<std::string> seen;
    int wrapped = 0;
    for (int at = 0;; at = std::min(bar->maximum(), at + bar->pageStep())) {
      bar->setValue(at);
      settle();
      for (FlowWidget* card : cards(page)) {
        auto* name = card->findChild<OutlinedText*>(QStringLiteral("listName"));
        auto* tile = card->findChild<QWidget*>(QStringLiteral("listTile"));
        if (!name || !tile || !name->isVisible()) continue;
        const std::string text = name->text().toStdString();
        if (!seen.insert(text).second) continue;
        // The lines as laid out at the name's width fit its height, and the name lies in the tile.
        EXPECT_TRUE(whole_names::viewShowsWhole(name, tile));
        wrapped += name->shownText().contains('\n');
      }
      if (at == bar->maximum()) break;
    }
    EXPECT_EQ(seen.size(), page->delegate().rows.size());
    if (width != 700) {
      EXPECT_GT(wrapped, 0) << "long names wrap at this width";
    }
  }
}

TEST_F(PickerPages, AChosenSkillsNameTakesTheColourOfItsLevel) {
  PageWikiList* page = open("sub", "app://sub/choose/simulator/skillcommondata");
  ASSERT_NE(page, nullptr);
  SimulatorPreset* preset = choose_targets::preset();
  ASSERT_NE(preset, nullptr);
  // The first listed skill with two levels or more, so that a level below its last one exists.
  std::int64_t id = 0;
  std::int64_t last = 0;
  std::int64_t cap = 0;
  for (const EntryRow& row : page->delegate().rows) {
    if (SkillRow::levelActivateNum(row.table()) < 2) continue;
    id = row.id();
    const TdValue* lastCell = SkillRow::levelCapLastLevel(row.table());
    last =
        lastCell && std::holds_alternative<std::int64_t>(*lastCell) ? std::get<std::int64_t>(*lastCell) : 0;
    cap = SkillRow::levelCapMax(row.table());
    break;
  }
  ASSERT_GT(last, 1);
  const QString name = QString::fromStdString(Local::getSkillName(id));
  const auto shownColour = [&]() -> QRgb {
    for (FlowWidget* card : cards(page)) {
      auto* text = card->findChild<OutlinedText*>(QStringLiteral("listName"));
      if (text && text->text().startsWith(name) && text->options().style.color)
        return text->options().style.color->rgba();
    }
    return 0;
  };
  // A saved level may lie above the cap (a preset from an older data set).
  const struct {
    std::int64_t level;
    QRgb colour;
  } cases[] = {{0, 0xCCBFBFBFu}, {1, 0xFFFFD479u}, {last, 0xFFF79741u}, {cap + 1, 0xFFACA3DFu}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    preset->skill = {std::make_shared<SkillCondition>(id, c.level)};
    page->delegate().state(id).rebuild();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownColour() == c.colour; }, 3000))
        << std::hex << shownColour();
  }
}

TEST_F(PickerPages, AnUnknownKeySaysThereIsNoPageAndADecorationLinkWithoutABuildAnEmptyList) {
  Nav::navigate(std::string("app://sub/choose/nope/x"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return currentSubUrl() == "app://sub/choose/nope/x"; }, 3000));
  settle(2);
  PageNavigator* stack = root()->registry()->getNavigator("sub");
  QWidget* view = stack->viewOf(*stack->currentPage());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->findChild<PageWikiList*>(), nullptr);
  EXPECT_NE(UnknownAddressPage::in(view), nullptr);

  UserData::current()->editingBuild = nullptr;
  PageWikiList* page = open("sub", "app://sub/choose/build/accessorydata?part=9&idx=7");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->delegate().rows.empty());
}

TEST_F(PickerPages, AWeaponTypeSwitchKeepsTheSharedFilters) {
  PageWikiList* page = open("sub", "app://sub/choose/simulator-exclude/weapons/longsword?rare=1,2");
  ASSERT_NE(page, nullptr);
  auto& weapons = dynamic_cast<WeaponCommonDelegate&>(page->delegate());
  const auto rarity = [&]() -> Filter* {
    for (const auto& f : weapons.filters) {
      if (f->filterKey() == "rare") return f.get();
    }
    return nullptr;
  };
  ASSERT_NE(rarity(), nullptr);
  EXPECT_TRUE(rarity()->filterOn);
  const std::size_t swordFilters = weapons.filters.size();
  weapons.switchWeaponType(12);  // heavy bowgun: no element or sharpness
  settle();
  EXPECT_EQ(weapons.subTypeName, "heavybowgun");
  EXPECT_EQ(weapons.filters.size(), swordFilters - 2);
  ASSERT_NE(rarity(), nullptr);
  EXPECT_TRUE(rarity()->filterOn);
  weapons.switchWeaponType(0);
  EXPECT_EQ(weapons.filters.size(), swordFilters);
  EXPECT_TRUE(rarity()->filterOn);
}

}  // namespace
