// The starred-entries page of the sub-page layer ("app://sub/my_stars"): the wiki entries the user
// starred, in collapsible groups by data table, in the user's order of groups.
//
// Each entry opens its page on a tap and loses its star by its remove icon, which unstars exactly
// the starred address the entry was read from. In sort mode the groups become captions the user
// drags into an order, stored in the settings; otherwise new groups join at the end of that order
// and groups left without stars leave it. Every starring anywhere rebuilds the page, the groups
// where the player left them. Addresses the page cannot show (an unknown table, a row the data
// lacks) show nothing and stay starred.
#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <string>
#include <vector>

#include "domain/pages/me/user_data_follower.h"
#include "domain/pages/stars/star_groups.h"
#include "ui/shell/refreshable.h"

class QScrollArea;
class QVBoxLayout;
class ReorderableList;
class UserData;

class PageSubStars : public QWidget, public Refreshable {
  Q_OBJECT

 public:
  // The setting holding the user's order of groups, and the prefix of each group's collapsed flag.
  static constexpr const char* kOrderSetting = "my_stars_wiki_group_sort";
  static constexpr const char* kCollapsedPrefix = "my_stars_group_state_";

  explicit PageSubStars(QWidget* parent = nullptr);
  ~PageSubStars() override;

  bool sortMode() const { return sortMode_; }
  // What the group-sort button does.
  void toggleSortMode();
  // A drop in sort mode: the caption at `from` to `to` (counted before it is taken out).
  void moveGroup(std::size_t from, std::size_t to);
  // Unstars exactly `storedUrl` when it is starred; never stars anything.
  static void unstar(const std::string& storedUrl);

  // --- Parts (for tests) ---------------------------------------------------------------------
  const std::vector<StarGroup>& groups() const { return groups_; }
  const std::vector<std::string>& groupOrder() const { return order_; }
  QWidget* sortButton() const { return sortButton_; }
  QWidget* backButton() const { return backButton_; }
  // The view in the content area now.
  QWidget* content() const { return content_; }
  ReorderableList* sortList() const { return sortList_; }

  void refresh() override;

 private:
  void scheduleRebuild();
  void rebuild();
  void rebuildFooter();
  QWidget* buildDetail();
  QWidget* buildEmpty();
  QWidget* buildSortList();
  QWidget* buildGroups();
  QWidget* buildWikiGroup(const StarGroup& group);
  QWidget* buildSortGroup(const StarGroup& group);

  QVBoxLayout* contentHolder_ = nullptr;
  QVBoxLayout* footerHolder_ = nullptr;
  QWidget* content_ = nullptr;
  QWidget* sortButton_ = nullptr;
  QWidget* backButton_ = nullptr;
  ReorderableList* sortList_ = nullptr;
  QScrollArea* groupsScroll_ = nullptr;  // the groups' area while it is the content
  bool sortMode_ = false;
  std::vector<StarGroup> groups_;
  std::vector<std::string> order_;
  // The icon frame every entry's icon stands on.
  QImage iconFrame_;

  UserDataFollower follower_;
  bool rebuildQueued_ = false;
};
