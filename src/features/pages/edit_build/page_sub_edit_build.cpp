#include "features/pages/edit_build/page_sub_edit_build.h"

#include <QtCore/QPromise>
#include <QtCore/QTimer>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <array>
#include <vector>

#include "base/sdk/core/logger.h"
#include "base/sdk/core/response_data.h"
#include "base/sdk/service/dizezo.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/delay_requests/delay_requests.h"
#include "domain/gamedata/delay_requests/save_notices.h"
#include "domain/gamedata/delay_requests/sort_delay_request.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/user_data.h"
#include "domain/pages/edit_build/editor_session.h"
#include "features/pages/edit_build/edit_build_card_preview.h"
#include "features/pages/edit_build/edit_build_gears.h"
#include "features/pages/edit_build/edit_build_intro.h"
#include "features/pages/edit_build/edit_build_summary.h"
#include "features/pages/edit_build/edit_build_views.h"
#include "ui/dialogs/dialogs.h"
#include "ui/frame/shared_page.h"
#include "ui/game/widgets/share/dialog_scan_qr.h"
#include "ui/kit/kit_account.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/masonry_layout.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/swipe_pager.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/themed_scroll_bars.h"
#include "ui/shell/app_op.h"
#include "ui/shell/global_state.h"
#include "ui/shell/init.h"
#include "ui/shell/responsive_host.h"
#include "ui/shell/save_refusal.h"

namespace {

// The build editor's page: its tiles of sections and, in the narrow layout, its tabs.
struct EditBuildPageStyle {
  int gap = tok::gapSmall;  // between the tiles, and between the sections of a tile
  int trailingSpace = 100;  // below the last tile
  // The tabs of the narrow layout.
  int tabPadV = 8;       // above and below a tab's caption
  int tabPadH = 4;       // before and after it
  int tabUnderline = 2;  // under the selected tab
};
constexpr EditBuildPageStyle kEditBuildPageStyle{};

// The tab of the narrow layout last chosen in this run; −1 until one is.
int gStoredTab = -1;

int columnsOf(SizeClass sizeClass) {
  return ResponsiveHost::pick<int>(sizeClass, {1, 2, 3, 4, 6});
}

QWidget* column(std::initializer_list<QWidget*> views, const char* name) {
  auto* tile = new QWidget();
  tile->setObjectName(name);
  tile->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(tile);
  kit_detail::noMargins(layout);
  layout->setSpacing(kEditBuildPageStyle.gap);
  for (QWidget* view : views) layout->addWidget(view);
  return tile;
}

QScrollArea* scrollArea(QWidget* parent) {
  auto* area = new QScrollArea(parent);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return area;
}

// Puts a new content into `area`, scrolled to `offset`.
void replaceContent(QScrollArea* area, QWidget* content, int offset) {
  if (QWidget* old = area->takeWidget()) old->deleteLater();
  area->setWidget(content);
  ThemedScrollBars::apply(area);
  content->adjustSize();
  QScrollBar* bar = area->verticalScrollBar();
  bar->setValue(offset);
  // The range grows once the content is laid out; the offset comes back then.
  if (bar->value() != offset) AppOp::postFrame(area, [bar, offset] { bar->setValue(offset); });
}

// The toast of a save refused because the account is full.
QString failureText() {
  return QString::fromStdString(Local::tr(
      "loc_qyrn_save_build_failed", {.args = FormatArgs{save_notices::accountFull()}, .def = "配装保存失败：%s"}));
}

// Another device saved this build since the editor opened it, or deleted it: the editor keeps
// the user's version, to be saved again over the newer one or as a new build.
void savedElsewhere(const std::shared_ptr<UserBuild>& build, save_refusal::Kind refusal,
                    const ResponseData& reply) {
  save_refusal::keepWork<UserBuild>(
      refusal, reply, build, "build",
      edit_build::text(
          "loc_qyrn_save_build_changed_elsewhere",
          "这个配装在你打开编辑后已在其他设备上保存过。已重新载入保存的配装，你的修改仍在编辑器中："
          "再次保存会替换其他设备保存的版本。"),
      edit_build::text("loc_qyrn_save_build_deleted_elsewhere",
                       "这个配装已在其他设备上删除。你的修改仍在编辑器中：再次保存会把它存为新的配装。"),
      [](std::int64_t id) -> std::shared_ptr<UserBuild> {
        if (const auto userData = UserData::current()) {
          for (const auto& saved : userData->builds) {
            if (saved->id == id) return saved;
          }
        }
        return nullptr;
      });
}

}  // namespace

PageSubEditBuild::PageSubEditBuild(const PageSubEditBuildArgs& args, QWidget* parent)
    : QWidget(parent), showAttributes_(AppPersist::readBool("build_edit_show_attributes")) {
  setObjectName("pageSubEditBuild");
  setAttribute(Qt::WA_TranslucentBackground);
  const std::shared_ptr<UserData> userData = UserData::current();
  curBuild_ =
      edit_build::openWorkingCopy({args.id, args.code, args.saveas, args.tid},
                                  userData ? userData->builds : std::vector<std::shared_ptr<UserBuild>>{});
  body_ = new QWidget();
  body_->setAttribute(Qt::WA_TranslucentBackground);
  auto* bodyLayout = new QVBoxLayout(body_);
  kit_detail::flush(bodyLayout);
  buttons_ = new QWidget();
  buttons_->setAttribute(Qt::WA_TranslucentBackground);
  auto* buttonRow = new QHBoxLayout(buttons_);
  kit_detail::flush(buttonRow);
  frame_ = new SharedPage(edit_build::text("loc_qyrn_edit_build", "编辑配装"), body_, buttons_, this);
  auto* layout = new QVBoxLayout(this);
  kit_detail::noMargins(layout);
  layout->addWidget(frame_);

  if (!curBuild_) {
    // A code that does not decode, or a saved build that is not there (any more): say so and go.
    Dizezo::log().warning("edit build: nothing to open (id " + std::to_string(args.id) + ")");
    dialog_scan_qr::showImportError(ShareCodeResult::kUnknownFormat);
    AppOp::postFrame(this, [this] { close(); });
    return;
  }
  if (userData) userData->editingBuild = curBuild_;
  backButton_ = dialogs::buildDiscardingBackButton(
      this, [this] { return curBuild_->modified; }, confirmShowing_);
  backButton_->setObjectName("editBuildBack");
  buttonRow->addWidget(backButton_);

  if (userData)
    subscriptions_.push_back(userData->buildsChanged.controller().listen([this] { scheduleRebuild(); }));
  subscriptions_.push_back(
      GlobalState::instance().refreshAll.controller().listen([this] { scheduleRebuild(); }));
  columns_ = columnsOf(ResponsiveHost::sizeClassFor(this));
  rebuild();
}

PageSubEditBuild::~PageSubEditBuild() {
  // A closed editor edits nothing: what the pages it opened write later (a talisman saved in the
  // talisman editor, say) must not reach its discarded copy.
  const std::shared_ptr<UserData> userData = UserData::current();
  if (userData && curBuild_ && userData->editingBuild == curBuild_) userData->editingBuild.reset();
}

int PageSubEditBuild::storedTab() {
  return gStoredTab < 0 ? kDetailsTab : gStoredTab;
}

void PageSubEditBuild::resetStoredTab() {
  gStoredTab = -1;
}

int PageSubEditBuild::scrollOffset(int tab) const {
  const auto it = bucket_.find(kScrollKey);
  if (it == bucket_.end()) return 0;
  const QVariantList offsets = it->second.toList();
  return tab >= 0 && tab < offsets.size() ? offsets[tab].toInt() : 0;
}

void PageSubEditBuild::storeScrollOffset(int tab, int offset) {
  if (restoringScroll_) return;
  QVariantList offsets = bucket_[kScrollKey].toList();
  while (offsets.size() < 3) offsets.append(0);
  offsets[tab] = offset;
  bucket_[kScrollKey] = offsets;
}

void PageSubEditBuild::refresh() {
  if (curBuild_) scheduleRebuild();
}

void PageSubEditBuild::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!curBuild_) return;
  const int columns = columnsOf(sizeClassOf(event->size().width()));
  if (columns != columns_) {
    columns_ = columns;
    rebuild();
  }
}

void PageSubEditBuild::scheduleRebuild() {
  if (rebuildQueued_) return;
  rebuildQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    rebuildQueued_ = false;
    rebuild();
  });
}

void PageSubEditBuild::rebuild() {
  if (!curBuild_) return;
  ++rebuilds_;
  rebuildButtons();
  if (columns_ <= 1) {
    rebuildTabs();
  } else {
    rebuildGrid();
  }
}

void PageSubEditBuild::rebuildButtons() {
  QWidget* share = shared_widgets::buildFloatingButton(
      StandardIcon::share, [this] { this->share(); }, SharedColor::primaryColorActive);
  share->setObjectName("editBuildShare");
  QWidget* attributes = shared_widgets::buildFloatingButton(
      StandardIcon::book, [this] { toggleAttributes(); },
      showAttributes_ ? SharedColor::primaryColorActive : SharedColor::inactiveColor);
  attributes->setObjectName("editBuildAttributes");
  saveButton_ = shared_widgets::buildFloatingButton(
      StandardIcon::save, [this] { save(); },
      curBuild_->modified ? SharedColor::accentColor : SharedColor::primaryColorActive);
  saveButton_->setObjectName("editBuildSave");
  saveButton_->setProperty("modified", curBuild_->modified);
  shared_widgets::replaceFloatingButtons(buttons_, {share, attributes, saveButton_});
}

void PageSubEditBuild::clearSections() {
  card_ = nullptr;
  intro_ = nullptr;
  gears_ = nullptr;
  summary_ = nullptr;
}

QWidget* PageSubEditBuild::cardTile(bool divider) {
  QWidget* preview = edit_build::buildCardPreview(*this);
  if (!divider) return preview;
  return column({edit_build::buildDivider(edit_build::text("loc_qyrn_build_card", "配装卡片")), preview},
                "cardTile");
}

void PageSubEditBuild::rebuildTabs() {
  if (grid_) {
    grid_->deleteLater();
    grid_ = nullptr;
  }
  if (!tabBar_) {
    tabBar_ = new QTabBar(body_);
    tabBar_->setObjectName("editBuildTabs");
    tabBar_->setExpanding(true);
    tabBar_->setDrawBase(false);
    tabBar_->addTab(edit_build::text("loc_qyrn_build_card", "配装卡片"));
    tabBar_->addTab(edit_build::text("loc_qyrn_build_details", "配装详情"));
    tabBar_->addTab(edit_build::text("loc_qyrn_build_summary", "配装统计"));
    const QString ink = SharedColor::primaryColor.name();
    const QString active = SharedColor::primaryColorActive.name();
    const EditBuildPageStyle& st = kEditBuildPageStyle;
    tabBar_->setStyleSheet(QString("QTabBar::tab { background: transparent; color: %1; padding: %3px %4px; "
                                   "border-bottom: %5px solid transparent; }"
                                   "QTabBar::tab:selected { color: %2; border-bottom: %5px solid %2; }")
                               .arg(ink, active)
                               .arg(st.tabPadV)
                               .arg(st.tabPadH)
                               .arg(st.tabUnderline));
    tabs_ = new QStackedWidget(body_);
    tabs_->setObjectName("editBuildTabPages");
    for (int i = 0; i < 3; ++i) {
      tabLists_[i] = scrollArea(tabs_);
      tabs_->addWidget(tabLists_[i]);
      // Every scroll is written to the page's bucket at once, so a list built again (after an
      // edit, or after the window was wide for a while) opens where the user left it.
      connect(tabLists_[i]->verticalScrollBar(), &QScrollBar::valueChanged, this,
              [this, i](int offset) { storeScrollOffset(i, offset); });
    }
    tabBar_->setCurrentIndex(storedTab());
    tabs_->setCurrentIndex(storedTab());
    connect(tabBar_, &QTabBar::currentChanged, this, [this](int index) {
      gStoredTab = index;
      tabs_->setCurrentIndex(index);
    });
    QTabBar* bar = tabBar_;
    new SwipePager(
        tabs_, [bar] { return bar->count(); }, [bar] { return bar->currentIndex(); },
        [bar](int index) { bar->setCurrentIndex(index); });
    body_->layout()->addWidget(tabBar_);
    body_->layout()->addWidget(tabs_);
  }
  clearSections();
  card_ = edit_build::buildCardPreview(*this);
  intro_ = edit_build::buildIntro(*this);
  gears_ = edit_build::buildGears(*this, false);
  summary_ = edit_build::buildSummaryContent(*this);
  const auto list = [](std::initializer_list<QWidget*> views) {
    QWidget* content = column(views, "tabList");
    static_cast<QVBoxLayout*>(content->layout())->addSpacing(kEditBuildPageStyle.trailingSpace);
    static_cast<QVBoxLayout*>(content->layout())->addStretch(1);
    return content;
  };
  // The offsets come from the bucket. Replacing a content moves its scroll bar on the way (to 0,
  // then up to the offset once the new content is laid out, a frame later): none of those moves is
  // the user's, so none is written back.
  const std::array<int, 3> offsets = {scrollOffset(0), scrollOffset(1), scrollOffset(2)};
  restoringScroll_ = true;
  replaceContent(tabLists_[0], list({card_, intro_}), offsets[0]);
  replaceContent(tabLists_[1], list({gears_}), offsets[1]);
  replaceContent(tabLists_[2], list({summary_}), offsets[2]);
  AppOp::postFrame(this, [this] { restoringScroll_ = false; });
}

void PageSubEditBuild::rebuildGrid() {
  if (tabBar_) {
    tabBar_->deleteLater();
    tabs_->deleteLater();
    tabBar_ = nullptr;
    tabs_ = nullptr;
    for (QScrollArea*& list : tabLists_) list = nullptr;
  }
  if (!grid_) {
    grid_ = scrollArea(body_);
    grid_->setObjectName("editBuildGrid");
    body_->layout()->addWidget(grid_);
  }
  clearSections();
  auto* content = new QWidget();
  content->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(content);
  kit_detail::flush(layout);
  auto* tiles = new QWidget();
  tiles->setAttribute(Qt::WA_TranslucentBackground);
  card_ = cardTile(true);
  intro_ = edit_build::buildIntro(*this);
  gears_ = edit_build::buildGears(*this, true);
  summary_ = edit_build::buildSummaryContent(*this);
  std::vector<QWidget*> tileViews;
  if (columns_ == 2) {
    tileViews = {column({intro_, gears_}, "introTile"), column({card_, summary_}, "cardTile")};
  } else {
    tileViews = {column({card_, intro_}, "cardTile"), column({gears_}, "gearTile"),
                 column({summary_}, "summaryTile")};
  }
  // A window wide enough for more columns than there are tiles gives each tile an equal share of
  // the whole width, instead of leaving the columns after the last tile empty.
  const int across = std::min(columns_, static_cast<int>(tileViews.size()));
  auto* masonry = new MasonryLayout(across, kEditBuildPageStyle.gap, kEditBuildPageStyle.gap, tiles);
  for (QWidget* tile : tileViews) masonry->addWidget(tile);
  layout->addWidget(tiles);
  layout->addSpacing(kEditBuildPageStyle.trailingSpace);
  layout->addStretch(1);
  replaceContent(grid_, content, grid_->verticalScrollBar()->value());
}

void PageSubEditBuild::setUseMainWeapon(bool useMain) {
  if (useMain == useMainWeapon_) return;
  useMainWeapon_ = useMain;
  scheduleRebuild();
  GlobalState::instance().refreshAll.rebuild();
}

void PageSubEditBuild::toggleAttributes() {
  showAttributes_ = !showAttributes_;
  AppPersist::write("build_edit_show_attributes", showAttributes_);
  scheduleRebuild();
}

void PageSubEditBuild::buildChanged() {
  curBuild_->modified = true;
  scheduleRebuild();
  if (const auto userData = UserData::current()) userData->buildsChanged.rebuild();
}

void PageSubEditBuild::share() {
  if (ViewRegistry::showDialogShare) ViewRegistry::showDialogShare(curBuild_, useMainWeapon_);
}

void PageSubEditBuild::close() {
  shared_widgets::popPage(this);
}

void PageSubEditBuild::setSaving(bool saving) {
  saving_ = saving;
  Init::setGlobalWaiting(saving);
}

void PageSubEditBuild::save() {
  if (saving_) return;
  if (!Dizezo::isLogin()) {
    KitAccount::requestLogin(this);
    return;
  }
  setSaving(true);
  nlohmann::ordered_json body{{"build", curBuild_->toJson()}, {"authorId", curBuild_->authorId}};
  // A new build's saves carry its key: when the service stored it but the answer was lost, saving
  // again gives the stored build instead of a second one.
  if (curBuild_->id == 0) body["clientKey"] = curBuild_->createKey.get();
  QPointer<PageSubEditBuild> self(this);
  std::shared_ptr<UserBuild> build = curBuild_;
  Dizezo::request(
      "/user/builds/save", [self, build](const ResponseData& reply) { finishSave(self, build, reply); },
      std::move(body));
}

void PageSubEditBuild::finishSave(QPointer<PageSubEditBuild> page, const std::shared_ptr<UserBuild>& build,
                                  const ResponseData& reply) {
  if (page) page->saving_ = false;
  Init::setGlobalWaiting(false);
  const std::shared_ptr<UserData> userData = UserData::current();
  if (const auto refusal = save_refusal::of(reply); refusal != save_refusal::Kind::None) {
    savedElsewhere(build, refusal, reply);
    return;
  }
  if (!reply.ok()) {
    save_refusal::afterFailedSave(reply, &failureText);
    return;
  }
  std::vector<std::shared_ptr<UserBuild>> none;
  const auto pairs = edit_build::recordSavedBuild(userData ? userData->builds : none, build, reply.data);
  if (!pairs) {
    Dizezo::log().warning("edit build: the save reply holds no build id");
    SharedGame::showWarning(QString::fromStdString(Local::tr(
        "loc_qyrn_save_build_failed",
        {.args = FormatArgs{Local::tr("loc_qyrn_save_build_bad_reply", {.def = "服务器的回复无法读取"})},
         .def = "配装保存失败：%s"})));
    return;
  }
  if (!pairs->empty()) userdata::buildSortDelayRequest().changeSortIDs(*pairs);
  // Saved smaller, it may leave room for a save refused for a full account.
  DelayRequest::accountChanged();
  if (userData) {
    if (userData->editingBuild == build) userData->editingBuild.reset();
    userData->buildsChanged.rebuild();
  }
  if (page) page->close();
}

#include "moc_page_sub_edit_build.cpp"
