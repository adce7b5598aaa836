/*
 * Fills the collection page with the user's saved builds. Ids, order and search text come from
 * `userData.builds` through the `saved_collection` helpers. Rows are 42 high and show a framed
 * build icon, the name and the trailing control. Open, new and scan lead to the build editor.
 * Delete posts the selected ids with their stored versions and, once they are removed, drops them
 * locally and fires `buildsChanged`. A drop rewrites the order through `saved_collection::drop`
 * with a delayed sort request.
 */
#include "features/pages/me/page_me_builds.h"

#include <QtWidgets/QHBoxLayout>

#include "domain/gamedata/delay_requests/delay_requests.h"
#include "domain/gamedata/user_data.h"
#include "domain/pages/me/collection_texts.h"
#include "features/pages/me/saved_collection.h"
#include "ui/game/widgets/share/dialog_scan_qr.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme_tokens.h"
#include "ui/shell/nav.h"

namespace {

// A saved build's row.
struct SavedBuildRowStyle {
  int height = 42;
  int icon = 24;  // inside the row's icon frame
  int nameGap = tok::gap;
  int nameTextPx = tok::textLarge;
};
constexpr SavedBuildRowStyle kSavedBuildRowStyle{};

}  // namespace

PageMeBuilds::PageMeBuilds(QWidget* parent) : CollectionPage(parent) {
  setObjectName(QStringLiteral("pageMeBuilds"));
  start();
}

std::string PageMeBuilds::editorUrl(std::int64_t id) {
  // Id 0 opens the editor for a new build; id 5 gives an address ending in "id=5".
  return "app://sub/edit/build?id=" + std::to_string(id);
}

FlowState* PageMeBuilds::changeNotifier(UserData& userData) const {
  return &userData.buildsChanged;
}

std::vector<std::int64_t> PageMeBuilds::collectionIds(const UserData& userData) const {
  return saved_collection::idsOf(userData.builds);
}

std::vector<std::pair<std::int64_t, QString>> PageMeBuilds::shownOrder(const UserData& userData) const {
  return saved_collection::shownOrder(userData.builds, revertSort(), [](const UserBuild& build) {
    return QString::fromStdString(collection_texts::buildSearchText(build));
  });
}

int PageMeBuilds::rowHeight(std::int64_t, int) const {
  return kSavedBuildRowStyle.height;
}

QWidget* PageMeBuilds::buildRowContent(std::int64_t id) {
  const std::shared_ptr<UserData> data = userData();
  std::shared_ptr<UserBuild> build;
  if (data) {
    // The scan does not stop at a match, so with duplicate ids the last one wins. A missing build
    // leaves a row holding only a stretch and its trailing control.
    for (const auto& b : data->builds) {
      if (b->id == id) build = b;
    }
  }
  QHBoxLayout* layout = nullptr;
  const SavedBuildRowStyle& st = kSavedBuildRowStyle;
  QWidget* row = rowContent(layout, st.height);
  if (build) {
    layout->addWidget(framedIcon(
        SharedGame::strokeIconBg(),
        shared_widgets::buildBuildIcon(static_cast<int>(build->iconId), static_cast<int>(build->colorId)),
        st.icon));
    layout->addSpacing(st.nameGap);
    layout->addWidget(
        nameText(QString::fromStdString(build->name) + developerSuffix(build->id, build->sortID),
                 st.nameTextPx),
        1);
  } else {
    layout->addStretch(1);
  }
  layout->addWidget(buildTrailing(id));
  return row;
}

QString PageMeBuilds::emptyText() const {
  return text("loc_qyrn_empty_builds", "您还没有保存任何配装喔！点击此处添加~");
}

void PageMeBuilds::openItem(std::int64_t id) {
  Nav::navigate(editorUrl(id));
}

void PageMeBuilds::createItem() {
  Nav::navigate(editorUrl(0));
}

void PageMeBuilds::scan() {
  // The build opens in the editor as a new one; nothing is saved until the user saves it there.
  dialog_scan_qr::scanBuild(this);
}

void PageMeBuilds::deleteItems(std::vector<std::int64_t> ids) {
  const std::shared_ptr<UserData> data = userData();
  // Without user data, one empty JSON value is padded in per id, so `ids` and `versions` keep the
  // same length.
  std::vector<nlohmann::ordered_json> versions = data ? saved_collection::versionsOf(data->builds, ids)
                                                      : std::vector<nlohmann::ordered_json>(ids.size());
  deleteAtService(
      "/user/builds/remove", std::move(ids), std::move(versions),
      [](UserData& data, const std::vector<std::int64_t>& sent) {
        saved_collection::removeIds(data.builds, sent);
        // Firing the notifier tells every follower of the builds, this page included, that they
        // changed.
        data.buildsChanged.rebuild();
      },
      "配装已删除");
}

void PageMeBuilds::moveShown(std::size_t from, std::size_t to) {
  const std::shared_ptr<UserData> data = userData();
  if (!data) return;
  // `from` and `to` are shown positions. `revertSort()` is passed so that they are read in the
  // same direction `shownOrder` used.
  saved_collection::drop(data->builds, revertSort(), from, to, userdata::buildSortDelayRequest());
  data->buildsChanged.rebuild();
}

#include "moc_page_me_builds.cpp"
