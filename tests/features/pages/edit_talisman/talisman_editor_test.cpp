// The talisman editor in the running program (offscreen, the installed default data set, the
// stand-in service), reached through its app:// address: each way in, the jumps of the group
// scroller, slot choices and kinds, back and its question, saves with their sort ids, every way a
// save fails, the build editor's talisman, and a saved talisman on the saved-talismans page and
// through a resync.
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <functional>
#include <set>

#include "app/program/program_services.h"
#include "app/views/register_views.h"
#include "base/sdk/core/manual_scheduler.h"
#include "base/sdk/service/dizezo.h"
#include "base/sdk/service/tav_requests.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/asset_image_ref.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/delay_requests/delay_requests.h"
#include "domain/gamedata/delay_requests/sort_delay_request.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/reorder.h"
#include "domain/gamedata/sample_builds.h"
#include "domain/gamedata/skill_row.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/user_data.h"
#include "domain/gamedata/user_services.h"
#include "domain/gamedata/user_talisman.h"
#include "domain/pages/edit_talisman/talisman_edit_state.h"
#include "domain/wiki/choose/build_amulet_choose_delegate.h"
#include "features/pages/edit_build/page_sub_edit_build.h"
#include "features/pages/edit_talisman/edit_talisman_style.h"
#include "features/pages/edit_talisman/page_sub_edit_talisman.h"
#include "features/pages/editor_fixture.h"
#include "features/pages/me/page_me_root.h"
#include "features/pages/me/page_me_talismans.h"
#include "support/scroll_bars.h"
#include "support/whole_names.h"
#include "ui/dialogs/shared_dialog_confirmation.h"
#include "ui/game/widgets/gear/skill_point_line.h"
#include "ui/kit/controls_check_box.h"
#include "ui/kit/dynamic_grid.h"
#include "ui/kit/kit_account.h"
#include "ui/kit/kit_seams.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/init.h"
#include "ui/shell/kit_shell_seams.h"
#include "ui/shell/nav.h"
#include "ui/shell/notify.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/page_navigator_controller.h"
#include "ui/shell/toast_layer.h"

namespace {

using Json = nlohmann::ordered_json;
using Slots = std::vector<std::int64_t>;

class TalismanEditor : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    preferences->setBool("app_language_selected", true);
    AppPersist::clearRegistry();
    registerProgramViews();
    SortDelayRequest& sort = userdata::talismanSortDelayRequest();
    sort.timer.reset();
    sort.state = 0;
    sort.pendingSortIDs.clear();
    beforeStart();
    startProgram();
  }
  // What a test's fixture sets before the program starts (its languages).
  virtual void beforeStart() {}

  void TearDown() override {
    Dizezo::accessToken.clear();
    EditorFixture::TearDown();
    AppPersist::clearRegistry();
  }

  UserData& ud() const { return *UserData::current(); }

  template <class Page>
  Page* shown() const {
    return shownPage<Page>();
  }
  PageSubEditTalisman* editor() const { return shown<PageSubEditTalisman>(); }
  template <class Page = PageSubEditTalisman>
  Page* open(const std::string& url) {
    return openPage<Page>(url);
  }
  bool editorClosed() {
    return QTest::qWaitFor([&] { return editor() == nullptr && !subStack()->animating(); });
  }
  bool toastSays(const QString& text) const { return EditorFixture::toastSays(QString(), text); }
  static int scrolled(PageSubEditTalisman* page) { return page->scroller()->verticalScrollBar()->value(); }
  static int top(PageSubEditTalisman* page, int group) { return page->groupTitle(group)->y(); }
  // The first skills of the skills group.
  static std::vector<std::int64_t> skills(std::size_t n) {
    std::vector<std::int64_t> ids;
    for (const auto& e : PageSubEditTalismanState::skillEntries()) {
      if (e.skillId != 0 && ids.size() < n) ids.push_back(e.skillId);
    }
    return ids;
  }
  std::shared_ptr<UserTalisman> savedTalisman(std::int64_t id, std::int64_t sortId) {
    auto t = std::make_shared<UserTalisman>();
    t->id = id;
    t->sortID = sortId;
    t->rarity = 5;
    t->skills[0] = {skills(1)[0], 1};
    t->slots = {6, 1, 0};
    return t;
  }
};

class TalismanEditorInEnglish : public TalismanEditor {
 protected:
  void beforeStart() override {
    preferences->setValues({{"il", std::string("en")}, {"dl", std::string("en")}});
  }
};

// Every name the editor shows whole, in English (the longest names), at a common, a wide, a
// laptop's and a narrow window: each skill of the sideways grid (a name wider than the cell widens
// it and its column, on one line at its size), the grid's group captions, the four rarities, and
// the preview's rows holding the three widest skills at their top level. Nothing of the grid lies
// over another cell or outside the grid's height.
TEST_F(TalismanEditorInEnglish, EveryNameShowsWhole) {
  const QFontMetricsF metrics(AppTheme::baseFont());
  std::vector<std::pair<qreal, std::int64_t>> widths;
  std::set<QString> skillNames;
  for (const auto& e : PageSubEditTalismanState::skillEntries()) {
    if (e.skillId == 0) continue;
    const QString name = QString::fromStdString(Local::getSkillName(e.skillId));
    widths.emplace_back(metrics.horizontalAdvance(name), e.skillId);
    skillNames.insert(name);
  }
  ASSERT_GE(widths.size(), 3u);
  std::sort(widths.rbegin(), widths.rend());
  auto talisman = std::make_shared<UserTalisman>();
  for (std::size_t i = 0; i < 3; ++i) {
    const std::int64_t id = widths[i].second;
    const DataTDRow* row = Cache::getTableRowByIDSafely("skillcommondata", id);
    ASSERT_NE(row, nullptr);
    talisman->skills[i] = {id, static_cast<std::int64_t>(SkillRow::levelActivateNum(*row))};
  }
  PageSubEditTalisman* page = open("app://sub/edit/talisman?id=0&data=" + talisman->exportData());
  ASSERT_NE(page, nullptr);
  auto* grid = in<DynamicGrid>(page, "skillGrid");
  ASSERT_NE(grid, nullptr);
  std::set<QString> seen;
  for (const QSize size : {QSize(1280, 800), QSize(1920, 1080), QSize(1366, 768), QSize(700, 800)}) {
    SCOPED_TRACE(size.width());
    window->resize(size);
    settle();
    // The preview: the rarity's name, each skill's name and level, the slots' label.
    QWidget* preview = in(page, "talismanPreview");
    ASSERT_NE(preview, nullptr);
    int skillRows = 0;
    for (OutlinedText* text : preview->findChildren<OutlinedText*>()) {
      if (text->text().isEmpty()) continue;
      QWidget* row = text->parentWidget();
      while (row->parentWidget() != preview) row = row->parentWidget();
      EXPECT_TRUE(whole_names::viewShowsWhole(text, row));
      skillRows += text->objectName() == "skillName";
    }
    EXPECT_EQ(skillRows, 3);
    for (const int rarity : PageSubEditTalismanState::kRarities) {
      QWidget* entry = in(page, QString("rarity_%1").arg(rarity));
      ASSERT_NE(entry, nullptr) << rarity;
      auto* name = entry->findChild<OutlinedText*>();
      ASSERT_NE(name, nullptr) << rarity;
      EXPECT_TRUE(whole_names::viewShowsWhole(name, entry));
    }
    // The grid, a viewport at a time from its start to its end.
    QScrollBar* across = grid->horizontalScrollBar();
    const QRect inGrid = grid->viewport()->rect();
    for (int at = 0;; at += grid->viewport()->width() / 2) {
      across->setValue(std::min(at, across->maximum()));
      settle();
      std::vector<std::pair<QString, QRect>> cells;
      for (QWidget* cell : grid->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!cell->isVisible() || !cell->objectName().startsWith("skill")) continue;
        const QRect box = cell->geometry();
        if (!box.intersects(inGrid)) continue;
        EXPECT_GE(box.top(), 0) << cell->objectName().toStdString();
        EXPECT_LE(box.bottom(), inGrid.bottom()) << cell->objectName().toStdString();
        for (const auto& [other, otherBox] : cells)
          EXPECT_FALSE(box.intersects(otherBox))
              << cell->objectName().toStdString() << " " << other.toStdString();
        cells.emplace_back(cell->objectName(), box);
        for (OutlinedText* name : cell->findChildren<OutlinedText*>()) {
          EXPECT_TRUE(whole_names::viewShowsWhole(name, cell));
          seen.insert(name->text());
        }
      }
      if (across->value() >= across->maximum()) break;
    }
  }
  EXPECT_TRUE(whole_names::sawAll(skillNames, seen));
}

TEST_F(TalismanEditor, EachWayInGivesItsWorkingCopy) {
  AppPersist::write("edit_talisman_rarity", std::int64_t{5});
  ud().talismans = {savedTalisman(31, 100)};

  PageSubEditTalisman* page = open("app://sub/edit/talisman?id=0");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->talisman()->rarity, 5);
  EXPECT_EQ(page->talisman()->id, 0);
  EXPECT_EQ(page->saveTooltip(),
            QString::fromStdString(Local::tr("loc_qyrn_add_talisman", {.def = "添加护石"})));
  EXPECT_EQ(scrolled(page), top(page, PageSubEditTalisman::kName));
  EXPECT_EQ(page->groupTitle(PageSubEditTalisman::kOptions)->parentWidget()->height(),
            st::talismanEditor.columnHeight);
  // The groups scroll above the floating buttons: none of them covers a control.
  const auto inPage = [&](QWidget* w) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); };
  const QRect groups = inPage(page->scroller()->viewport());
  for (QWidget* button : {page->backButton(), page->saveButton(), page->continueButton()})
    EXPECT_FALSE(inPage(button).intersects(groups)) << button->objectName().toStdString();

  page = open("app://sub/edit/talisman?id=31");
  ASSERT_NE(page, nullptr);
  EXPECT_NE(page->talisman(), ud().talismans[0]);
  EXPECT_EQ(page->talisman()->slots, (Slots{6, 1, 0}));
  EXPECT_TRUE(page->state()->weaponKind(0));
  EXPECT_EQ(page->saveTooltip(),
            QString::fromStdString(Local::tr("loc_qyrn_save_talisman", {.def = "保存修改"})));

  // "data" of a talisman with two skills: those skills and slots, a new talisman.
  const auto ids = skills(2);
  const std::string data = std::to_string(ids[0]) + ",2," + std::to_string(ids[1]) + ",1,0,0,2,1,0,6";
  page = open("app://sub/edit/talisman?id=0&data=" + data);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->talisman()->id, 0);
  EXPECT_EQ(page->talisman()->skills[0].skillId, ids[0]);
  EXPECT_EQ(page->talisman()->skills[1].skillId, ids[1]);
  EXPECT_EQ(page->talisman()->skills[2].skillId, 0);
  EXPECT_EQ(page->talisman()->slots, (Slots{2, 1, 0}));
  EXPECT_FALSE(page->talisman()->modified);

  // An id that names no talisman: a warning, and the page goes.
  Nav::navigate(std::string("app://sub/edit/talisman?id=404"));
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return toastSays(
        QString::fromStdString(Local::tr("loc_qyrn_talisman_not_found", {.def = "找不到这个护石"})));
  }));
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return subStack()->currentPage() && subStack()->currentPage()->url.find("404") == std::string::npos &&
           !subStack()->animating();
  }));
}

// "data=-1", or any skill id the game data does not know, filled the window with the red
// placeholder: building the page failed on the unknown skill. Unknown skills are left out now,
// with a warning, and the editor opens on the rest.
TEST_F(TalismanEditor, UnknownSkillIdsInTheAddressAreLeftOutAndTheEditorOpens) {
  const std::int64_t known = skills(1)[0];
  const struct {
    std::string data;
    std::vector<std::int64_t> skillIds;
    Slots slots;
  } cases[] = {
      {"-1", {0, 0, 0}, {0, 0, 0}},
      {"999999999,3," + std::to_string(known) + ",1,-7,2,2,1,0,6", {0, known, 0}, {2, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    PageSubEditTalisman* page = open("app://sub/edit/talisman?data=" + c.data);
    ASSERT_NE(page, nullptr);
    std::vector<std::int64_t> ids;
    for (const auto& skill : page->talisman()->skills) ids.push_back(skill.skillId);
    EXPECT_EQ(ids, c.skillIds);
    EXPECT_EQ(page->talisman()->slots, c.slots);
    EXPECT_TRUE(toastSays(QString::fromStdString(
        Local::tr("loc_qyrn_talisman_unknown_skills", {.def = "这个护石中有游戏数据里没有的技能，已略去"}))));
  }
}

TEST_F(TalismanEditor, TheGroupScrollerFollowsThePicksUnlessQuickEditIsOff) {
  const auto ids = skills(4);
  for (const bool quick : {true, false}) {
    SCOPED_TRACE(quick ? "quick edit" : "quick edit off");
    PageSubEditTalisman* page = open("app://sub/edit/talisman?id=0");
    ASSERT_NE(page, nullptr);
    if (page->state()->quickEdit() != quick) {
      press(in(page, "quickEdit"));
      page = editor();
      EXPECT_EQ(page->state()->quickEdit(), quick);
      EXPECT_EQ(AppPersist::readBool("edit_option_auto_jump_to_next"), quick);
    }
    page->jumpToGroup(PageSubEditTalisman::kOptions);
    press(in(page, "rarity_4"));
    EXPECT_EQ(page->talisman()->rarity, 4);
    EXPECT_EQ(AppPersist::readInt("edit_talisman_rarity"), 4);
    EXPECT_EQ(scrolled(page),
              top(page, quick ? PageSubEditTalisman::kSkills : PageSubEditTalisman::kOptions));
    // A skill cell of the sideways grid, as the user taps it.
    press(in(page, QString("skill_%1").arg(ids[0])));
    EXPECT_EQ(page->talisman()->skills[0].skillId, ids[0]);
    page->pickSkill(ids[1]);
    // The third pick into the last entry jumps to the slots.
    page->jumpToGroup(PageSubEditTalisman::kName);
    page->pickSkill(ids[2]);
    EXPECT_EQ(scrolled(page), top(page, quick ? PageSubEditTalisman::kSlots : PageSubEditTalisman::kName));
    // Into an earlier empty entry: no jump.
    page->jumpToGroup(PageSubEditTalisman::kName);
    press(in(in(page, "previewSkill_0"), "clearSkill"));
    EXPECT_EQ(page->state()->selectedSkill(), 0);
    page->pickSkill(ids[3]);
    EXPECT_EQ(scrolled(page), top(page, PageSubEditTalisman::kName));
    // A preview row selects its entry and brings the skills up; the slots row the slots.
    press(in(editor(), "previewSkill_1"));
    EXPECT_EQ(page->state()->selectedSkill(), 1);
    EXPECT_EQ(scrolled(page), top(page, PageSubEditTalisman::kSkills));
    EXPECT_TRUE(in(editor(), "previewSkill_1")->property("selected").toBool());
    press(in(editor(), "previewSlots"));
    EXPECT_EQ(scrolled(page), top(page, PageSubEditTalisman::kSlots));
    page->close();
    ASSERT_TRUE(editorClosed());
  }
}

// The usual way to fill a talisman: pick a skill, set its level on its line, pick the next skill.
// The level must not select the first entry again, or the second pick would replace its skill.
TEST_F(TalismanEditor, ALevelSetOnItsLineLeavesTheNextPickForTheNextEntry) {
  // A skill of more than one level (a pick gives its highest), and another skill.
  std::int64_t first = 0, second = 0;
  for (const std::int64_t id : skills(12)) {
    const DataTDRow* row = Cache::getTableRowByIDSafely("skillcommondata", id);
    if (first == 0 && SkillRow::levelActivateNum(*row) > 1 && SkillRow::levelCapMin(*row) > 1) {
      first = id;
    } else if (second == 0) {
      second = id;
    }
  }
  ASSERT_NE(first, 0) << "the default set has a skill of more than one level";
  ASSERT_NE(second, 0);
  PageSubEditTalisman* page = open("app://sub/edit/talisman?id=0");
  ASSERT_NE(page, nullptr);
  press(in(page, QString("skill_%1").arg(first)));
  ASSERT_EQ(page->talisman()->skills[0].skillId, first);
  ASSERT_EQ(page->state()->selectedSkill(), 1);

  // A click at the line's near end: level 1.
  auto* line = in<SkillPointLine>(in(editor(), "previewSkill_0"), "skillLine");
  ASSERT_NE(line, nullptr);
  ASSERT_GT(page->talisman()->skills[0].level, 1);
  tapAt(line, QPoint(4, line->height() / 2));
  settle();
  EXPECT_EQ(page->talisman()->skills[0].level, 1);
  EXPECT_TRUE(page->talisman()->modified);
  EXPECT_EQ(page->state()->selectedSkill(), 1);
  EXPECT_TRUE(in(editor(), "previewSkill_1")->property("selected").toBool());

  press(in(editor(), QString("skill_%1").arg(second)));
  EXPECT_EQ(page->talisman()->skills[0].skillId, first);
  EXPECT_EQ(page->talisman()->skills[0].level, 1);
  EXPECT_EQ(page->talisman()->skills[1].skillId, second);
}

// The skills scroll sideways with the kit's bar, and the page down with it too.
TEST_F(TalismanEditor, TheSkillGridAndThePageScrollWithTheThemedBars) {
  PageSubEditTalisman* page = open("app://sub/edit/talisman?id=0");
  ASSERT_NE(page, nullptr);
  QWidget* grid = in(page, "skillGrid");
  ASSERT_NE(grid, nullptr);
  const std::vector<QScrollBar*> bars = shownScrollBars(grid);
  ASSERT_EQ(bars.size(), 1U);
  EXPECT_EQ(bars.front()->orientation(), Qt::Horizontal);
  EXPECT_TRUE(themedThumb(bars.front())) << thumbColour(bars.front()).name(QColor::HexArgb).toStdString();
  ASSERT_TRUE(page->scroller()->verticalScrollBar()->isVisible());
  EXPECT_TRUE(themedThumb(page->scroller()->verticalScrollBar()));
}

// Whatever the page inherits (the theme colours, the window's font and palette) changing brings
// the name group back to the top, as opening the page does; an edit does not.
TEST_F(TalismanEditor, ANewInheritedContextBringsTheNameGroupBack) {
  PageSubEditTalisman* page = open("app://sub/edit/talisman?id=0");
  ASSERT_NE(page, nullptr);
  const QColor accent = SharedColor::accentColor;
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"theme colour", [] { SharedColor::changeColor(2, QColor(Qt::green)); }},
      {"window font",
       [&] {
         QFont font = window->font();
         font.setPointSize(font.pointSize() + 1);
         window->setFont(font);
       }},
      {"window palette",
       [&] {
         QPalette palette = window->palette();
         palette.setColor(QPalette::Window, Qt::darkBlue);
         window->setPalette(palette);
       }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    page->jumpToGroup(PageSubEditTalisman::kSlots);
    settle();
    press(in(page, "rarity_5"));
    ASSERT_NE(scrolled(page), top(page, PageSubEditTalisman::kName)) << "an edit moved to the name group";
    page->jumpToGroup(PageSubEditTalisman::kOptions);
    settle();
    change();
    settle();
    EXPECT_EQ(scrolled(page), top(page, PageSubEditTalisman::kName));
  }
  SharedColor::changeColor(2, accent);
  window->setFont(QFont());
  window->setPalette(QPalette());
  settle();
}

TEST_F(TalismanEditor, SlotChoicesAndKindsAsTheUserTapsThem) {
  auto saved = savedTalisman(8, 100);
  saved->slots = {3, 2, 1};
  ud().talismans = {saved};
  PageSubEditTalisman* page = open("app://sub/edit/talisman?id=8");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(in(page, "slotChoice_0_3")->property("chosen").toBool());
  press(in(page, "slotChoice_0_1"));
  EXPECT_EQ(page->talisman()->slots, (Slots{1, 1, 1}));
  // A larger size than an earlier slot is disabled and takes no tap.
  QWidget* tooLarge = in(page, "slotChoice_1_3");
  ASSERT_NE(tooLarge, nullptr);
  EXPECT_FALSE(tooLarge->isEnabled());
  press(tooLarge);
  EXPECT_EQ(page->talisman()->slots, (Slots{1, 1, 1}));
  press(in(page, "slotChoice_0_3"));
  press(in(page, "slotChoice_1_2"));
  EXPECT_EQ(page->talisman()->slots, (Slots{3, 2, 1}));
  // The kind check box: 2 ↔ 6, and the choices follow the kind.
  press(in(page, "slotKind_1"));
  EXPECT_EQ(page->talisman()->slots, (Slots{3, 6, 1}));
  EXPECT_TRUE(in<SharedCheckBox>(page, "slotKind_1")->value());
  EXPECT_TRUE(in(editor(), "slotChoice_1_2")->property("chosen").toBool());
  press(in(editor(), "slotKind_1"));
  EXPECT_EQ(page->talisman()->slots, (Slots{3, 2, 1}));
  EXPECT_TRUE(page->talisman()->modified);
  EXPECT_EQ(saved->slots, (Slots{3, 2, 1})) << "the saved talisman is never edited";

  // Reset: rarity from the setting, skills 0 and 1 and the slots emptied, skill 2 kept.
  const auto ids = skills(3);
  for (int i = 0; i < 3; ++i)
    page->talisman()->skills[static_cast<std::size_t>(i)] = {ids[static_cast<std::size_t>(i)], 1};
  press(in(page, "resetButton"));
  EXPECT_EQ(page->talisman()->skills[0].skillId, 0);
  EXPECT_EQ(page->talisman()->skills[1].skillId, 0);
  EXPECT_EQ(page->talisman()->skills[2].skillId, ids[2]);
  EXPECT_EQ(page->talisman()->slots, (Slots{0, 0, 0}));
  EXPECT_EQ(page->talisman()->rarity, AppPersist::readInt("edit_talisman_rarity"));
  EXPECT_FALSE(page->talisman()->modified);
  EXPECT_FALSE(in(editor(), "slotChoice_0_0") == nullptr);
  EXPECT_TRUE(in(editor(), "slotChoice_0_0")->property("chosen").toBool());
}

TEST_F(TalismanEditor, BackAsksOnlyWhileTheCopyIsModified) {
  PageSubEditTalisman* page = open("app://sub/edit/talisman?id=0");
  ASSERT_NE(page, nullptr);
  escape();
  ASSERT_TRUE(editorClosed());
  EXPECT_EQ(topDialog(), nullptr);

  page = open("app://sub/edit/talisman?id=0");
  press(in(page, "rarity_6"));
  EXPECT_TRUE(page->saveButton()->property("modified").toBool());
  press(page->backButton());
  ASSERT_NE(question(), nullptr);
  escape();  // cancel: stays
  settle();
  EXPECT_EQ(editor(), page);
  press(page->backButton());
  ASSERT_NE(question(), nullptr);
  question()->okButton()->click();
  ASSERT_TRUE(editorClosed());
}

TEST_F(TalismanEditor, SavingANewTalismanPostsItThenTakesItsIdAndSortId) {
  signIn();
  ud().talismans = {savedTalisman(999999, 1000)};
  account->shown = 0;
  PageSubEditTalisman* page = open("app://sub/edit/talisman?id=0");
  ASSERT_NE(page, nullptr);
  const auto ids = skills(2);
  page->pickSkill(ids[0]);
  page->pickSkill(ids[1]);
  page->chooseSlotSize(0, 2);
  const std::shared_ptr<UserTalisman> talisman = page->talisman();
  tap(page->saveButton());  // no turn of the event loop: the reply cannot be in yet
  EXPECT_TRUE(page->saving());
  EXPECT_TRUE(Init::globalWaiting().value);
  EXPECT_TRUE(talisman->modified);
  EXPECT_EQ(ud().talismans.size(), 1u);
  ASSERT_TRUE(editorClosed());
  EXPECT_FALSE(Init::globalWaiting().value);
  ASSERT_EQ(ud().talismans.size(), 2u);
  EXPECT_EQ(ud().talismans[1], talisman);
  EXPECT_GT(talisman->id, 0);
  EXPECT_FALSE(talisman->modified);
  EXPECT_EQ(talisman->sortID, (1000 + Reorder::maxint + 1) / 2);
  EXPECT_FALSE(talisman->lastModifiedTime.is_null());

  const std::vector<Json> saves = sent("/user/talismans/save");
  ASSERT_EQ(saves.size(), 1u);
  ASSERT_TRUE(saves[0].contains("talisman"));
  std::vector<std::string> keys;
  for (const auto& [key, value] : saves[0]["talisman"].items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "userId", "skills", "slots", "sortId", "rarity",
                                            "lastModifiedTime"}));
  EXPECT_EQ(saves[0]["talisman"]["id"], 0);
  EXPECT_EQ(saves[0]["talisman"]["slots"], Json::parse("[2,0,0]"));
  EXPECT_EQ(saves[0]["talisman"]["skills"][1]["skillId"], ids[1]);

  // The sort id goes out once the 5-second wait is over.
  EXPECT_TRUE(sent("/user/talismans/updateSort").empty());
  scheduler->advance(std::chrono::milliseconds(5000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !sent("/user/talismans/updateSort").empty(); }, 20000));
  EXPECT_EQ(sent("/user/talismans/updateSort")[0]["changes"],
            Json::parse("[{\"id\":" + std::to_string(talisman->id) +
                        ",\"sortId\":" + std::to_string(talisman->sortID) + "}]"));

  // Without a gap after the last sort id, the whole list is respaced.
  ud().talismans[1]->sortID = Reorder::maxint - 1;
  page = open("app://sub/edit/talisman?id=0");
  page->pickSkill(ids[0]);
  press(page->saveButton());
  ASSERT_TRUE(editorClosed());
  ASSERT_EQ(ud().talismans.size(), 3u);
  EXPECT_EQ(ud().talismans[2]->sortID, 3 * (Reorder::maxint / 4));
  EXPECT_EQ(account->shown, 0);
}

TEST_F(TalismanEditor, SaveAndContinueStartsANewTalismanAndKeepsTheTooltip) {
  signIn();
  const auto ids = skills(2);
  // Saved at the stand-in first, so that the editor saves an existing talisman.
  PageSubEditTalisman* page = open("app://sub/edit/talisman?id=0");
  page->pickSkill(ids[0]);
  press(page->saveButton());
  ASSERT_TRUE(editorClosed());
  const std::int64_t id = ud().talismans.at(0)->id;

  AppPersist::write("edit_talisman_rarity", std::int64_t{6});
  page = open("app://sub/edit/talisman?id=" + std::to_string(id));
  ASSERT_NE(page, nullptr);
  const QString tooltip = page->saveTooltip();
  page->pickSkill(ids[1]);
  page->chooseSlotSize(0, 3);
  page->jumpToGroup(PageSubEditTalisman::kOptions);
  press(page->continueButton());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->saving(); }, 20000));
  settle();
  EXPECT_EQ(editor(), page);
  EXPECT_EQ(ud().talismans.size(), 1u);
  EXPECT_EQ(ud().talismans[0]->skills[0].skillId, ids[1]);
  EXPECT_EQ(ud().talismans[0]->slots, (Slots{3, 0, 0}));
  // A new talisman at the stored rarity, empty, from the top.
  EXPECT_EQ(page->talisman()->id, 0);
  EXPECT_EQ(page->talisman()->rarity, 6);
  EXPECT_EQ(page->talisman()->skills[0].skillId, 0);
  EXPECT_EQ(page->talisman()->slots, (Slots{0, 0, 0}));
  EXPECT_FALSE(page->talisman()->modified);
  EXPECT_EQ(page->saveButton()->property("tooltipText").toString(), tooltip);
  EXPECT_EQ(scrolled(page), top(page, PageSubEditTalisman::kName));
  // Nothing to lose: back leaves at once.
  press(page->backButton());
  EXPECT_EQ(question(), nullptr);
  ASSERT_TRUE(editorClosed());
}

TEST_F(TalismanEditor, AFailedSaveKeepsTheWorkAndSaysWhyOnce) {
  const auto ids = skills(1);
  for (const SaveFailure& c : saveFailures("/user/talismans/save")) {
    SCOPED_TRACE(c.what);
    if (!Dizezo::isLogin()) signIn();
    PageSubEditTalisman* page = open("app://sub/edit/talisman?id=0");
    ASSERT_NE(page, nullptr);
    page->pickSkill(ids[0]);
    const std::shared_ptr<UserTalisman> talisman = page->talisman();
    const std::size_t saved = ud().talismans.size();
    standIn->script(c.rule);
    ui->notices.clear();
    press(page->continueButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->saving(); }, 20000));
    settle();
    standIn->reset();
    EXPECT_FALSE(Init::globalWaiting().value);
    EXPECT_EQ(editor(), page);
    EXPECT_EQ(page->talisman(), talisman) << "the after-save step did not run";
    EXPECT_TRUE(talisman->modified);
    EXPECT_EQ(talisman->id, 0);
    EXPECT_EQ(ud().talismans.size(), c.signedIn ? saved : 0u);
    EXPECT_EQ(Dizezo::isLogin(), c.signedIn);
    expectSaidOnce(c, QString::fromStdString(Local::tr(
                          "loc_qyrn_save_talisman_failed", {.args = FormatArgs{std::string()}, .def = "护石保存失败：%s"})));
    if (c.signedIn) {
      // Saved again, once the service takes it.
      press(page->saveButton());
      ASSERT_TRUE(editorClosed());
      EXPECT_GT(talisman->id, 0);
      EXPECT_EQ(ud().talismans.size(), saved + 1);
      continue;
    }
    press(page->backButton());
    ASSERT_NE(question(), nullptr);
    question()->okButton()->click();
    ASSERT_TRUE(editorClosed());
  }
  // Signed out, the save asks to sign in and sends nothing.
  Dizezo::accessToken.clear();
  PageSubEditTalisman* page = open("app://sub/edit/talisman?id=0");
  page->pickSkill(ids[0]);
  const std::size_t before = sent("/user/talismans/save").size();
  press(page->saveButton());
  EXPECT_EQ(account->shown, 1);
  EXPECT_FALSE(page->saving());
  EXPECT_EQ(sent("/user/talismans/save").size(), before);
  EXPECT_EQ(editor(), page);
}

// A star refused because the account was full waited for the next start, although the user had
// just made room by saving a talisman smaller. A save the service takes that leaves the account
// holding less sends the refused save again.
TEST_F(TalismanEditor, ATalismanSavedSmallerWakesASaveRefusedForAFullAccount) {
  signIn();
  const auto ids = skills(2);
  PageSubEditTalisman* page = open("app://sub/edit/talisman?id=0");
  page->pickSkill(ids[0]);
  page->pickSkill(ids[1]);
  press(page->saveButton());
  ASSERT_TRUE(editorClosed());
  const std::int64_t id = ud().talismans.at(0)->id;

  auto& wiki = userdata::wikiDelayRequest();
  standIn->script({{"path", "/user/wikis/save"}, {"status", 413}, {"body", "full"}});
  ud().updateStarWiki("app://enddrawer/detail/items?id=2");
  scheduler->advance(std::chrono::milliseconds(5000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return wiki.accountFull(); }, 20000));
  standIn->script({{"path", "/user/wikis/save"}});
  const std::size_t refused = sent("/user/wikis/save").size();

  page = open("app://sub/edit/talisman?id=" + std::to_string(id));
  ASSERT_NE(page, nullptr);
  page->clearSkill(1);
  press(page->saveButton());
  ASSERT_TRUE(editorClosed());
  scheduler->advance(std::chrono::milliseconds(5000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return sent("/user/wikis/save").size() == refused + 1; }, 20000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return wiki.inFlight() == 0; }, 20000));
  EXPECT_FALSE(wiki.accountFull());
  EXPECT_FALSE(ud().starWikisUnsent());
}

// Two devices on one account: a save based on a version the other device had replaced was taken
// and undid that device's save; a save of a talisman it had deleted answered 404 and signed the
// user out. The editor keeps the work now, says what happened, reloads, and saves again knowingly.
TEST_F(TalismanEditor, AnotherDevicesSaveOrDeletionLosesNothingAndSignsNobodyOut) {
  signIn();
  const auto ids = skills(2);
  PageSubEditTalisman* page = open("app://sub/edit/talisman?id=0");
  ASSERT_NE(page, nullptr);
  page->pickSkill(ids[0]);
  press(page->saveButton());
  ASSERT_TRUE(editorClosed());
  ASSERT_EQ(ud().talismans.size(), 1u);
  const std::int64_t id = ud().talismans[0]->id;
  Json theirs = otherDevice("/user/sync", Json::object()).data["userData"]["userTalismans"]["talismans"][0];
  theirs["rarity"] = 4;
  ASSERT_TRUE(otherDevice("/user/talismans/save", {{"talisman", theirs}}).ok());

  const struct {
    const char* what;
    QString title;
  } refusals[] = {
      {"saved on the other device", QString::fromStdString(Local::tr("loc_qyrn_save_changed_elsewhere_title",
                                                                     {.def = "已在其他设备上修改"}))},
      {"deleted on the other device",
       QString::fromStdString(
           Local::tr("loc_qyrn_save_deleted_elsewhere_title", {.def = "已在其他设备上删除"}))}};
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    page = open("app://sub/edit/talisman?id=" + std::to_string(id));
    ASSERT_NE(page, nullptr);
    const std::shared_ptr<UserTalisman> talisman = page->talisman();
    page->pickSkill(ids[1]);
    if (&refusal == &refusals[1]) {
      ASSERT_TRUE(otherDevice("/user/talismans/remove", {{"deletedIDs", {id}}}).ok());
    }
    ui->notices.clear();
    press(page->continueButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->saving() && !Init::globalWaiting().value; }, 20000));
    settle();
    EXPECT_TRUE(Dizezo::isLogin());
    EXPECT_EQ(editor(), page);
    EXPECT_EQ(page->talisman(), talisman) << "the after-save step ran";
    EXPECT_TRUE(talisman->modified);
    ASSERT_EQ(ui->notices.size(), 1u);
    EXPECT_EQ(ui->notices[0].title, refusal.title);
    if (talisman->id == 0) {
      EXPECT_TRUE(ud().talismans.empty());
    } else {
      // Reloaded: the other device's version is the saved one, and the next save is based on it.
      ASSERT_EQ(ud().talismans.size(), 1u);
      EXPECT_EQ(ud().talismans[0]->rarity, 4);
      EXPECT_EQ(talisman->lastModifiedTime, ud().talismans[0]->lastModifiedTime);
    }
    press(page->saveButton());
    ASSERT_TRUE(editorClosed());
    ASSERT_EQ(ud().talismans.size(), 1u);
    EXPECT_EQ(ud().talismans[0]->skills, talisman->skills);
  }
  EXPECT_NE(ud().talismans[0]->id, id);
}

TEST_F(TalismanEditor, ASavedTalismanEntersTheOpenBuildEditorsBuildOnly) {
  signIn();
  // From the build editor's warning about a talisman the user does not own.
  const auto build = SampleBuilds::full();
  auto* buildEditor =
      open<PageSubEditBuild>("app://sub/edit/build?id=0&code=" + build->encode(build->authorId));
  ASSERT_NE(buildEditor, nullptr);
  const std::shared_ptr<UserBuild> editing = buildEditor->curBuild();
  const std::int64_t shared = editing->talisman().gearId;
  press(in(buildEditor, "gearRow_7")->findChild<QWidget*>("talismanWarning"));
  ASSERT_NE(question(), nullptr);
  question()->okButton()->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor() != nullptr && !subStack()->animating(); }));
  settle();
  PageSubEditTalisman* page = editor();
  EXPECT_EQ(page->talisman()->skills[0].skillId, editing->talisman().skills[0].first);
  editing->modified = false;
  press(page->saveButton());
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown<PageSubEditBuild>() == buildEditor; }));
  ASSERT_EQ(ud().talismans.size(), 1u);
  const std::int64_t id = ud().talismans[0]->id;
  EXPECT_NE(id, shared);
  EXPECT_TRUE(editing->talisman().custom);
  EXPECT_EQ(editing->talisman().gearId, id);
  EXPECT_TRUE(editing->modified);
  // The warning is gone: the user owns the talisman now.
  settle();
  EXPECT_EQ(in(shown<PageSubEditBuild>(), "gearRow_7")->findChild<QWidget*>("talismanWarning"), nullptr);

  // The chooser was opened for a build whose editor has closed since: nothing is written.
  buildEditor->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !shown<PageSubEditBuild>() && !subStack()->animating(); }));
  settle();  // the closed editor is deleted
  EXPECT_EQ(ud().editingBuild, nullptr);
  auto chooser =
      std::dynamic_pointer_cast<BuildAmuletChooseDelegate>(Cache::getChooseDelegate("build", "amuletdata"));
  ASSERT_NE(chooser, nullptr);
  const std::int64_t before = editing->talisman().gearId;
  page = open("app://sub/edit/talisman?id=0");
  page->pickSkill(skills(1)[0]);
  editing->modified = false;
  press(page->saveButton());
  ASSERT_TRUE(editorClosed());
  EXPECT_EQ(ud().talismans.size(), 2u);
  EXPECT_EQ(editing->talisman().gearId, before);
  EXPECT_FALSE(editing->modified);
}

TEST_F(TalismanEditor, ASavedTalismanShowsOnTheSavedTalismansPageAndSurvivesAResync) {
  signIn();
  const auto ids = skills(2);
  PageSubEditTalisman* page = open("app://sub/edit/talisman?id=0");
  page->pickSkill(ids[0]);
  page->pickSkill(ids[1]);
  page->flipKind(0);
  page->chooseSlotSize(0, 2);
  press(page->saveButton());
  ASSERT_TRUE(editorClosed());
  ASSERT_EQ(ud().talismans.size(), 1u);
  const UserTalisman saved = ud().talismans[0]->copy();

  Nav::navigate(std::string("app://me/"));
  PageMeTalismans* list = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    PageMeRoot* root = window->findChild<PageMeRoot*>();
    if (!root) return false;
    root->setCurrentTab(1);
    list = qobject_cast<PageMeTalismans*>(root->page(1));
    return list != nullptr;
  }));
  settle();
  EXPECT_EQ(list->shownIds(), (std::vector<std::int64_t>{saved.id}));

  Notify::resyncUserData();
  ASSERT_TRUE(QTest::qWaitFor([] { return !Init::globalWaiting().value; }, 20000));
  settle();
  ASSERT_EQ(ud().talismans.size(), 1u);
  const UserTalisman& back = *ud().talismans[0];
  EXPECT_EQ(back.id, saved.id);
  EXPECT_EQ(back.skills[0].skillId, ids[0]);
  EXPECT_EQ(back.skills[1].skillId, ids[1]);
  EXPECT_EQ(back.slots, (Slots{6, 0, 0}));
  EXPECT_EQ(back.rarity, saved.rarity);
  EXPECT_EQ(list->shownIds(), (std::vector<std::int64_t>{saved.id}));

  // The page opens the editor on it.
  list->tapItem(saved.id);
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor() != nullptr && !subStack()->animating(); }));
  EXPECT_EQ(editor()->talisman()->id, saved.id);
}

}  // namespace
