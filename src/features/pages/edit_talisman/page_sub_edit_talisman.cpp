#include "features/pages/edit_talisman/page_sub_edit_talisman.h"

#include <QtCore/QEvent>
#include <QtCore/QPromise>
#include <QtCore/QTimer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include "base/sdk/core/logger.h"
#include "base/sdk/core/response_data.h"
#include "base/sdk/service/dizezo.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/delay_requests/delay_requests.h"
#include "domain/gamedata/delay_requests/save_notices.h"
#include "domain/gamedata/delay_requests/sort_delay_request.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/user_data.h"
#include "domain/gamedata/user_talisman.h"
#include "domain/pages/edit_talisman/talisman_edit_state.h"
#include "domain/pages/edit_talisman/talisman_save_record.h"
#include "domain/wiki/choose/build_amulet_choose_delegate.h"
#include "domain/wiki/choose/choose_targets.h"
#include "features/pages/edit_talisman/edit_talisman_style.h"
#include "features/pages/edit_talisman/edit_talisman_views.h"
#include "ui/dialogs/dialogs.h"
#include "ui/frame/shared_page.h"
#include "ui/kit/key_activation.h"
#include "ui/kit/kit_account.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/themed_scroll_bars.h"
#include "ui/shell/app_op.h"
#include "ui/shell/init.h"
#include "ui/shell/save_refusal.h"

namespace {

// The build editor's talisman chooser, or null (no game data loaded).
std::shared_ptr<BuildAmuletChooseDelegate> talismanChooser() {
  if (!Cache::hasChooseDelegate("build", "amuletdata")) return nullptr;
  return std::dynamic_pointer_cast<BuildAmuletChooseDelegate>(
      Cache::getChooseDelegate("build", "amuletdata"));
}

// The toast of a save refused because the account is full.
QString saveFailureText() {
  return QString::fromStdString(Local::tr(
      "loc_qyrn_save_talisman_failed", {.args = FormatArgs{save_notices::accountFull()}, .def = "护石保存失败：%s"}));
}

// Another device saved this talisman since the editor opened it, or deleted it: the editor keeps
// the user's version, to be saved again over the newer one or as a new talisman.
void savedElsewhere(const std::shared_ptr<UserTalisman>& talisman, save_refusal::Kind refusal,
                    const ResponseData& reply) {
  save_refusal::keepWork<UserTalisman>(
      refusal, reply, talisman, "talisman",
      edit_talisman::text(
          "loc_qyrn_save_talisman_changed_elsewhere",
          "这个护石在你打开编辑后已在其他设备上保存过。已重新载入保存的护石，你的修改仍在编辑器中："
          "再次保存会替换其他设备保存的版本。"),
      edit_talisman::text("loc_qyrn_save_talisman_deleted_elsewhere",
                          "这个护石已在其他设备上删除。你的修改仍在编辑器中：再次保存会把它存为新的护石。"),
      [](std::int64_t id) -> std::shared_ptr<UserTalisman> {
        const auto userData = UserData::current();
        return userData ? userData->getTalisman(id) : nullptr;
      });
}

// A saved talisman reaches the build editor's talisman chooser: its list shows the saved talismans
// again, and the build it was opened for, while that build is still being edited, takes the
// talisman as its custom talisman.
void tellTalismanChooser(const UserTalisman& saved) {
  const std::shared_ptr<BuildAmuletChooseDelegate> chooser = talismanChooser();
  if (!chooser) return;
  // The list page leaves its refresh in the delegate once it has been shown.
  if (chooser->onChanged) chooser->notifyChanged();
  if (UserBuild* build = chooser->build.live()) {
    build->talisman().changeGear(saved.id, true);
    choose_targets::buildWritten(*build);
  }
}

}  // namespace

PageSubEditTalisman::PageSubEditTalisman(const PageSubEditTalismanArgs& args, QWidget* parent)
    : QWidget(parent) {
  setObjectName("pageSubEditTalisman");
  setAttribute(Qt::WA_TranslucentBackground);
  const std::shared_ptr<UserData> userData = UserData::current();
  std::shared_ptr<UserTalisman> talisman = PageSubEditTalismanState::openWorkingCopy(
      args.id, args.talisman, userData ? userData->talismans : std::vector<std::shared_ptr<UserTalisman>>{},
      AppPersist::readInt("edit_talisman_rarity"));
  editsSaved_ = args.id != 0;

  auto* body = new QWidget();
  body->setAttribute(Qt::WA_TranslucentBackground);
  bodyLayout_ = new QVBoxLayout(body);
  kit_detail::noMargins(bodyLayout_);
  bodyLayout_->setSpacing(st::talismanEditor.bodyGap);
  buttons_ = new QWidget();
  buttons_->setAttribute(Qt::WA_TranslucentBackground);
  auto* buttonRow = new QHBoxLayout(buttons_);
  kit_detail::flush(buttonRow);
  frame_ = new SharedPage(edit_talisman::text("loc_qyrn_edit_talisman", "编辑护石"), body, buttons_, this);
  auto* layout = new QVBoxLayout(this);
  kit_detail::noMargins(layout);
  layout->addWidget(frame_);

  if (!talisman) {
    // A talisman deleted meanwhile, or an address that names none: say so and go.
    Dizezo::log().warning("edit talisman: no saved talisman " + std::to_string(args.id));
    SharedGame::showWarning(edit_talisman::text("loc_qyrn_talisman_not_found", "找不到这个护石"));
    AppOp::postFrame(this, [this] { close(); });
    return;
  }
  if (const std::size_t unknown = PageSubEditTalismanState::clearUnknownSkills(*talisman); unknown > 0) {
    // The copy is the editor's own: the address's unknown skills are simply not taken.
    Dizezo::log().warning("edit talisman: " + std::to_string(unknown) +
                          " skill(s) unknown to the game data left out");
    SharedGame::showWarning(
        edit_talisman::text("loc_qyrn_talisman_unknown_skills", "这个护石中有游戏数据里没有的技能，已略去"));
  }
  state_ = std::make_unique<PageSubEditTalismanState>(std::move(talisman),
                                                      AppPersist::readBool("edit_option_auto_jump_to_next"));
  if (args.id == 0 && args.talisman) {
    // The build editor sends a build's talisman the user does not own: once saved, it goes back
    // into that build, as if picked in its talisman chooser.
    if (const auto chooser = talismanChooser()) chooser->build.take();
  }

  backButton_ = dialogs::buildDiscardingBackButton(
      this, [this] { return state_->talisman()->modified; }, confirmShowing_);
  backButton_->setObjectName("editTalismanBack");
  buttonRow->addWidget(backButton_);

  scroller_ = new QScrollArea();
  scroller_->setObjectName("editTalismanGroups");
  scroller_->setWidgetResizable(true);
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget();
  content->setAttribute(Qt::WA_TranslucentBackground);
  content->setFixedHeight(st::talismanEditor.columnHeight);
  column_ = new QVBoxLayout(content);
  column_->setContentsMargins(st::talismanEditor.columnPadding);
  column_->setSpacing(st::talismanEditor.columnGap);
  const std::array<QString, 4> titles{
      edit_talisman::text("loc_qyrn_talisman_name_setting", "护石名称设置"),
      edit_talisman::text("loc_qyrn_skills_setting", "技能设置"),
      edit_talisman::text("loc_qyrn_slot_setting", "插槽设置"),
      edit_talisman::text("loc_qyrn_edit_options", "编辑选项"),
  };
  for (std::size_t g = 0; g < titles.size(); ++g) {
    titles_[g] = shared_widgets::buildTitleDivider(titles[g]);
    titles_[g]->setObjectName(QString("groupTitle_%1").arg(g));
  }
  column_->addWidget(titles_[kName]);
  column_->addWidget(edit_talisman::buildNameGroup(*this));
  column_->addWidget(titles_[kSkills]);
  column_->addWidget(edit_talisman::buildSkillsGroup(*this));
  column_->addWidget(titles_[kSlots]);
  slotsGroup_ = edit_talisman::buildSlotsGroup(*this);
  column_->addWidget(slotsGroup_);
  column_->addWidget(titles_[kOptions]);
  optionsGroup_ = edit_talisman::buildOptionsGroup(*this);
  column_->addWidget(optionsGroup_);
  column_->addStretch(1);
  scroller_->setWidget(content);
  ThemedScrollBars::apply(scroller_);

  // The preview grows up to its widest, at the start of the row.
  auto* previewRow = new QHBoxLayout();
  kit_detail::noMargins(previewRow);
  previewLayout_ = previewRow;
  preview_ = edit_talisman::buildPreview(*this);
  previewRow->addWidget(preview_, 1);
  previewRow->addStretch(0);
  bodyLayout_->addLayout(previewRow);
  bodyLayout_->addWidget(scroller_, 1);
  // The groups scroll above the band the floating buttons stand in: no button ever covers a control.
  bodyLayout_->addSpacing(st::talismanEditor.floatingRoom);

  if (userData)
    subscriptions_.push_back(userData->talismansChanged.controller().listen([this] { scheduleRebuild(); }));
  subscriptions_.push_back(state_->slotsChanged.controller().listen([this] {
    slotsDirty_ = true;
    scheduleRebuild();
  }));
  // The page's inherited context: the theme colours (the developer page's picker changes them)
  // and what Qt hands down from the window (font, palette, style, language, direction). Each
  // change brings the name group up again, as opening the page does.
  subscriptions_.push_back(SharedGame::colorState().controller().listen([this] { contextChanged(); }));
  rebuildButtons();
  jumpToGroup(kName);
}

void PageSubEditTalisman::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::LocaleChange:
    case QEvent::LayoutDirectionChange:
      contextChanged();
      break;
    default:
      break;
  }
}

void PageSubEditTalisman::contextChanged() {
  if (!state_ || contextJumpQueued_) return;
  // One jump for a burst of changes (a new palette reaches every widget of the window), once
  // the page has taken the change in.
  contextJumpQueued_ = true;
  AppOp::postFrame(this, [this] {
    contextJumpQueued_ = false;
    jumpToGroup(kName);
  });
}

PageSubEditTalisman::~PageSubEditTalisman() = default;

const std::shared_ptr<UserTalisman>& PageSubEditTalisman::talisman() const {
  return state_->talisman();
}

QString PageSubEditTalisman::saveTooltip() const {
  return editsSaved_ ? edit_talisman::text("loc_qyrn_save_talisman", "保存修改")
                     : edit_talisman::text("loc_qyrn_add_talisman", "添加护石");
}

void PageSubEditTalisman::refresh() {
  if (state_) scheduleRebuild();
}

void PageSubEditTalisman::edited() {
  scheduleRebuild();
}

void PageSubEditTalisman::scheduleRebuild() {
  if (rebuildQueued_) return;
  rebuildQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    rebuildQueued_ = false;
    rebuild();
  });
}

void PageSubEditTalisman::rebuild() {
  if (!state_) return;
  ++rebuilds_;
  if (slotsDirty_) rebuildSlots();
  // The keyboard stays where it was in a rebuilt block (the level line a key has just changed).
  const KeyActivation::FocusPlace inPreview = KeyActivation::holdFocus(preview_, this);
  QWidget* preview = edit_talisman::buildPreview(*this);
  kit_detail::replaceView(previewLayout_, preview_, preview);
  preview_ = preview;
  KeyActivation::restoreFocus(preview_, inPreview);
  const KeyActivation::FocusPlace inOptions = KeyActivation::holdFocus(optionsGroup_, this);
  QWidget* options = edit_talisman::buildOptionsGroup(*this);
  kit_detail::replaceView(column_, optionsGroup_, options);
  optionsGroup_ = options;
  KeyActivation::restoreFocus(optionsGroup_, inOptions);
  rebuildButtons();
}

void PageSubEditTalisman::rebuildSlots() {
  slotsDirty_ = false;
  QWidget* slots = edit_talisman::buildSlotsGroup(*this);
  kit_detail::replaceView(column_, slotsGroup_, slots);
  slotsGroup_ = slots;
}

void PageSubEditTalisman::rebuildButtons() {
  const bool modified = state_->talisman()->modified;
  saveButton_ = shared_widgets::buildFloatingButton(
      StandardIcon::save, [this] { save(); },
      modified ? SharedColor::accentColor : SharedColor::primaryColorActive, saveTooltip());
  saveButton_->setObjectName("editTalismanSave");
  saveButton_->setProperty("modified", modified);
  saveButton_->setProperty("tooltipText", saveTooltip());
  continueButton_ = shared_widgets::buildFloatingButton(
      StandardIcon::plusOne, [this] { saveAndContinue(); }, SharedColor::primaryColorActive,
      edit_talisman::text("loc_qyrn_continue_add", "保存&继续添加"));
  continueButton_->setObjectName("editTalismanContinue");
  shared_widgets::replaceFloatingButtons(buttons_, {saveButton_, continueButton_});
}

// --- Edits ---------------------------------------------------------------------------------------

void PageSubEditTalisman::chooseRarity(std::int64_t rarity) {
  state_->chooseRarity(rarity);
  AppPersist::write("edit_talisman_rarity", rarity);
  if (state_->quickEdit()) jumpToGroup(kSkills);
  edited();
}

void PageSubEditTalisman::pickSkill(std::int64_t skillId) {
  const bool jump = state_->pickSkill(skillId);
  if (jump && state_->quickEdit()) jumpToGroup(kSlots);
  edited();
}

void PageSubEditTalisman::clearSkill(int index) {
  state_->clearSkill(index);
  edited();
}

void PageSubEditTalisman::setSkillLevel(int index, std::int64_t level) {
  state_->setSkillLevel(index, level);
  edited();
}

void PageSubEditTalisman::focusSkill(int index) {
  jumpToGroup(kSkills);
  state_->selectSkill(index);
  edited();
}

void PageSubEditTalisman::chooseSlotSize(int slot, int size) {
  if (state_->chooseSlotSize(slot, size)) edited();
}

void PageSubEditTalisman::flipKind(int slot) {
  state_->flipKind(slot);
  edited();
}

void PageSubEditTalisman::setQuickEdit(bool on) {
  state_->setQuickEdit(on);
  AppPersist::write("edit_option_auto_jump_to_next", on);
  edited();
}

void PageSubEditTalisman::reset() {
  state_->reset(AppPersist::readInt("edit_talisman_rarity"));
  edited();
}

void PageSubEditTalisman::jumpToGroup(int group) {
  QWidget* title = titles_.at(static_cast<std::size_t>(group));
  // Laid out now, so that the title has its place; once more after the next frame, when the page
  // has its final width (the name grid's height, and so every later title's place, follows it).
  scroller_->widget()->layout()->activate();
  scroller_->verticalScrollBar()->setValue(title->y());
  QPointer<QScrollArea> scroller(scroller_);
  AppOp::postFrame(this, [scroller, title] {
    if (scroller) scroller->verticalScrollBar()->setValue(title->y());
  });
}

// --- Save ----------------------------------------------------------------------------------------

void PageSubEditTalisman::close() {
  shared_widgets::popPage(this);
}

void PageSubEditTalisman::save() {
  startSave(AfterSave::close);
}

void PageSubEditTalisman::saveAndContinue() {
  startSave(AfterSave::startNew);
}

void PageSubEditTalisman::setSaving(bool saving) {
  saving_ = saving;
  Init::setGlobalWaiting(saving);
}

void PageSubEditTalisman::startSave(AfterSave after) {
  if (saving_) return;
  if (!Dizezo::isLogin()) {
    KitAccount::requestLogin(this);
    return;
  }
  setSaving(true);
  const std::shared_ptr<UserTalisman> talisman = state_->talisman();
  nlohmann::ordered_json body{{"talisman", talisman->toJson()}};
  // A new talisman's saves carry its key: when the service stored it but the answer was lost,
  // saving again gives the stored talisman instead of a second one.
  if (talisman->id == 0) body["clientKey"] = talisman->createKey.get();
  QPointer<PageSubEditTalisman> self(this);
  Dizezo::request(
      "/user/talismans/save",
      [self, talisman, after](const ResponseData& reply) { finishSave(self, talisman, after, reply); },
      std::move(body));
}

void PageSubEditTalisman::finishSave(QPointer<PageSubEditTalisman> page,
                                     const std::shared_ptr<UserTalisman>& talisman, AfterSave after,
                                     const ResponseData& reply) {
  if (page) page->saving_ = false;
  Init::setGlobalWaiting(false);
  if (const auto refusal = save_refusal::of(reply); refusal != save_refusal::Kind::None) {
    savedElsewhere(talisman, refusal, reply);
    return;
  }
  if (!reply.ok()) {
    save_refusal::afterFailedSave(reply, &saveFailureText);
    return;
  }
  const std::shared_ptr<UserData> userData = UserData::current();
  std::vector<std::shared_ptr<UserTalisman>> none;
  const auto pairs =
      edit_talisman::recordSavedTalisman(userData ? userData->talismans : none, talisman, reply.data);
  if (!pairs) {
    Dizezo::log().warning("edit talisman: the save reply holds no talisman id");
    SharedGame::showWarning(QString::fromStdString(Local::tr(
        "loc_qyrn_save_talisman_failed",
        {.args = FormatArgs{Local::tr("loc_qyrn_save_build_bad_reply", {.def = "服务器的回复无法读取"})},
         .def = "护石保存失败：%s"})));
    return;
  }
  if (!pairs->empty()) userdata::talismanSortDelayRequest().changeSortIDs(*pairs);
  // Saved smaller, it may leave room for a save refused for a full account.
  DelayRequest::accountChanged();
  Cache::rebuildUserTalismanRelations();
  if (userData) userData->talismansChanged.rebuild();
  tellTalismanChooser(*talisman);
  if (!page) return;
  if (after == AfterSave::close) {
    page->close();
  } else {
    page->startNew();
  }
}

void PageSubEditTalisman::startNew() {
  state_->replaceTalisman(std::make_shared<UserTalisman>());
  reset();
  jumpToGroup(kName);
}

#include "moc_page_sub_edit_talisman.cpp"
