// The extra-skill page without its views: taps, tile backgrounds, the header texts by state and
// phase, and the literal "%," of the progress comment.
#include <gtest/gtest.h>

#include "domain/pages/build/extra_page_model.h"
#include "domain/pages/build/search_page_model.h"

namespace {

using extra_page::TileBackground;

TEST(ExtraSkillPage, TapsSelectOrUncheck) {
  extra_page::Selection s;
  s.activated = {701, -199};
  // A found entry becomes the selection; the one before it redraws too, once there is one.
  EXPECT_EQ(s.tap(902), std::vector<std::int64_t>{902});
  EXPECT_EQ(s.tap(903), (std::vector<std::int64_t>{903, 902}));
  EXPECT_EQ(s.selection, 903);
  // Tapping the selection again keeps it selected.
  s.tap(903);
  EXPECT_EQ(s.selection, 903);
  // An activated entry is unchecked, then checked again; the selection stays.
  EXPECT_EQ(s.tap(701), std::vector<std::int64_t>{701});
  EXPECT_TRUE(s.isCanceled(701));
  s.tap(701);
  EXPECT_FALSE(s.isCanceled(701));
  EXPECT_EQ(s.selection, 903);
  // A new extra search starts over, except for the last selection.
  s.restart();
  EXPECT_TRUE(s.activated.empty());
  EXPECT_EQ(s.selection, 0);
  EXPECT_EQ(s.lastSelection, 903);
}

TEST(ExtraSkillPage, TileBackgroundsTakeTheFirstRowThatApplies) {
  struct Case {
    bool activated, canceled, selected, weapon;
    TileBackground expected;
  };
  for (const Case& c : {Case{true, true, true, true, TileBackground::activatedCanceled},
                        Case{true, false, true, false, TileBackground::activated},
                        Case{false, false, false, true, TileBackground::weaponRelated},
                        Case{false, false, false, false, TileBackground::other},
                        Case{false, false, true, true, TileBackground::selected}}) {
    EXPECT_EQ(extra_page::tileBackground(c.activated, c.canceled, c.selected, c.weapon), c.expected);
  }
}

TEST(ExtraSkillPage, StrayPercentSignsPrintAsTheyStand) {
  EXPECT_EQ(extra_page::escapeStrayPercents("已完成 %d%, 时间: %s 秒"), "已完成 %d%%, 时间: %s 秒");
  EXPECT_EQ(extra_page::escapeStrayPercents("100%% %-5.2f %"), "100%% %-5.2f %%");
  EXPECT_EQ(extra_page::headerComment(BuildSimulatorState::Working, 42, "00:01:05"),
            "额外技能搜索中..已完成 42%, 搜索时间: 00:01:05 秒");
}

TEST(ExtraSkillPage, HeaderTextsByStateAndPhase) {
  for (const BuildSimulatorState state :
       {BuildSimulatorState::Ended, BuildSimulatorState::Idle, BuildSimulatorState::Preparing}) {
    EXPECT_EQ(extra_page::headerComment(state, 42, "00:00:07"), "搜索结束。搜索时间: 00:00:07 秒");
  }
  EXPECT_EQ(extra_page::infoLine(BuildSimulatorState::Ended, 4, 100),
            "配装条件较宽松，可多选择一个额外技能，再次搜索以缩小范围。");
  EXPECT_EQ(extra_page::infoLine(BuildSimulatorState::Ended, 5, 300),
            "已搜索出全部配装组合(少于300条)，可以点按「更新配装条件」→「搜索配装」，查看所有结果。");
  EXPECT_EQ(extra_page::infoLine(BuildSimulatorState::Ended, 6, 100),
            "已完成搜索，但是没有找到任何结果。条件也许太苛刻了，尝试减少一些吧。");
  EXPECT_EQ(extra_page::infoLine(BuildSimulatorState::Ended, 3, 100), std::nullopt);
  EXPECT_EQ(extra_page::infoLine(BuildSimulatorState::Working, 4, 100), std::nullopt);
}

TEST(SearchPage, ControlsFollowTheCoordinatorState) {
  using search_page::Controls;
  using search_page::SecondButton;
  struct Case {
    BuildSimulatorState state;
    Controls expected;
  };
  for (const Case& c : {Case{BuildSimulatorState::Idle, {false, SecondButton::extraSearch, false, false}},
                        Case{BuildSimulatorState::Ended, {true, SecondButton::extraSearch, true, false}},
                        Case{BuildSimulatorState::Working, {false, SecondButton::stop, true, true}},
                        Case{BuildSimulatorState::Preparing, {false, SecondButton::stopping, true, false}}}) {
    SCOPED_TRACE(toString(c.state));
    EXPECT_EQ(search_page::controlsFor(c.state), c.expected);
  }
  EXPECT_EQ(search_page::floatingTarget(-1), "app://build/searchresults");
  EXPECT_EQ(search_page::floatingTarget(0), "app://build/searchextra");
  EXPECT_EQ(search_page::floatingTarget(6), "app://build/searchextra");
  // The magnifier circles around (3, 3), clamped to ±3√2 on each axis.
  const auto [x0, y0] = search_page::magnifierOffset(0);
  EXPECT_NEAR(x0, 3 + 4.243281471004243, 1e-9);
  EXPECT_NEAR(y0, 3, 1e-9);
  const auto [x1, y1] = search_page::magnifierOffset(0.125);
  EXPECT_NEAR(x1, 3 + 4.242640687119285, 1e-9);
  EXPECT_NEAR(y1, 3 + 4.242640687119285, 1e-9);
}

}  // namespace
