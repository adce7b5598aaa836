// The build editor: the sub page on which the user edits one build and saves it to the service.
//
// It never edits a saved build: it works on a copy, shared with the user data as the editing
// build, so that the gear pickers and the artian editor opened from it change the same object;
// every change marks the copy modified and fires the builds notifier, on which the page rebuilds.
// Four sections: the card preview, the intro, the gear list and the summary, as three tabs below
// 600 px and as a masonry grid of 2, 3, 4 or 6 columns above, whose tiles (two or three) share the
// whole width when the columns outnumber them. Four floating buttons: back, share, attributes,
// save.
//
// A save changes nothing locally before the service has answered: only a successful reply marks
// the copy saved, puts it into the saved builds and closes the page. A failure keeps the page
// with its unsaved copy and says why in a toast; an error reply (not a missing one) also signs
// out, as a refused sign-in must.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtWidgets/QWidget>

#include <map>
#include <memory>
#include <optional>

#include "base/flow/flow_state.h"
#include "ui/shell/refreshable.h"
#include "ui/shell/view_registry.h"

class MasonryLayout;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class SharedPage;
class UserBuild;
struct ResponseData;

class PageSubEditBuild : public QWidget, public Refreshable {
  Q_OBJECT

 public:
  // The stored tab of the narrow layout, kept for the run ("EditBuildStorage"): the details tab
  // until the user picks another.
  static constexpr int kDetailsTab = 1;
  // The key under which the page's own bucket keeps the scroll offsets of the three tab lists.
  static constexpr const char* kScrollKey = "EditBuildPage_Detail";

  explicit PageSubEditBuild(const PageSubEditBuildArgs& args, QWidget* parent = nullptr);
  ~PageSubEditBuild() override;

  // The working copy; null when the page could not open its build (it closes at once).
  const std::shared_ptr<UserBuild>& curBuild() const { return curBuild_; }
  bool useMainWeapon() const { return useMainWeapon_; }
  bool showAttributes() const { return showAttributes_; }
  bool confirmShowing() const { return confirmShowing_; }
  bool saving() const { return saving_; }
  // 1 (tabs), 2, 3, 4 or 6 columns, from the page's width class.
  int columns() const { return columns_; }

  // --- What the sections do -----------------------------------------------------------------
  // Shows the other weapon (not an edit): rebuilds and refreshes every page.
  void setUseMainWeapon(bool useMain);
  void toggleAttributes();
  // The build changed: marks it modified and fires the builds notifier.
  void buildChanged();
  // Saves the build (the account dialog instead while nobody is signed in).
  void save();
  // The share dialog of the build and the shown weapon.
  void share();
  // Closes the page (no question).
  void close();

  // --- For tests and benchmarks --------------------------------------------------------------
  SharedPage* frame() const { return frame_; }
  QTabBar* tabBar() const { return tabBar_; }
  // The scrolling list of tab `tab` in the narrow layout (null in the grid layout).
  QScrollArea* tabList(int tab) const { return tabLists_[tab]; }
  QWidget* saveButton() const { return saveButton_; }
  // The back button: it, the back key and Escape close the page at once when nothing changed,
  // else after the user confirms (a second back while asking does nothing).
  QWidget* backButton() const { return backButton_; }
  // The section views of the current layout (null when not shown).
  QWidget* cardSection() const { return card_; }
  QWidget* introSection() const { return intro_; }
  QWidget* gearSection() const { return gears_; }
  QWidget* summarySection() const { return summary_; }
  // Rebuilds now what a notifier event would rebuild on the next turn.
  void rebuild();
  int rebuildCount() const { return rebuilds_; }
  // The stored tab index (per run).
  static int storedTab();
  static void resetStoredTab();
  // The scroll offset of tab list `tab` kept in the page's bucket (0 until it is scrolled).
  int scrollOffset(int tab) const;

  void refresh() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  static void finishSave(QPointer<PageSubEditBuild> page, const std::shared_ptr<UserBuild>& build,
                         const ResponseData& reply);
  void scheduleRebuild();
  void rebuildButtons();
  void rebuildTabs();
  void rebuildGrid();
  void clearSections();
  void setSaving(bool saving);
  void storeScrollOffset(int tab, int offset);
  QWidget* cardTile(bool divider);

  std::shared_ptr<UserBuild> curBuild_;
  bool showAttributes_;
  bool useMainWeapon_ = true;
  bool confirmShowing_ = false;
  bool saving_ = false;
  int columns_ = 0;
  int rebuilds_ = 0;
  bool rebuildQueued_ = false;

  SharedPage* frame_ = nullptr;
  QWidget* body_ = nullptr;
  QWidget* buttons_ = nullptr;
  QWidget* backButton_ = nullptr;
  QWidget* saveButton_ = nullptr;
  // The narrow layout: the tab bar over three scrolling lists.
  QTabBar* tabBar_ = nullptr;
  QStackedWidget* tabs_ = nullptr;
  QScrollArea* tabLists_[3] = {nullptr, nullptr, nullptr};
  // The page's own storage bucket: lives and dies with the page, unlike the per-run stored tab.
  std::map<QString, QVariant> bucket_;
  // Set while the lists take new contents, whose scroll bars move on the way.
  bool restoringScroll_ = false;
  // The grid layout.
  QScrollArea* grid_ = nullptr;
  QPointer<QWidget> card_;
  QPointer<QWidget> intro_;
  QPointer<QWidget> gears_;
  QPointer<QWidget> summary_;
  std::vector<FlowSubscription> subscriptions_;
};
