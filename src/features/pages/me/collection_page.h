// One collection of the "me" tab as a page: the pattern the saved builds, the saved talismans and
// the decoration limits share.
//
// Top to bottom: a 40-high header (the item count, or the select-all box in select mode, and the
// sort direction where the collection has one), a separator, the content (the sign-in prompt, the
// empty text, or the list) and the bottom bar, whose buttons follow the mode: normal, search (the
// search field) or select (delete). The list shows the items that pass the search filter (the
// filter's characters in order, ignoring case) in the page's order; a tap toggles the selection in
// select mode and opens the item otherwise; a drag by a row's grip reorders the collection while no
// filter is set. Deleting asks first, with the number of items.
//
// The data lives in the user data; the page keeps only its modes, the filter and the selection,
// and reads the collection again whenever its change notifier or refresh-all fires. What the items
// are, how a row looks and what open, create, delete and a drop do are the subclass's.
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "domain/pages/me/collection_selection.h"
#include "domain/pages/me/user_data_follower.h"
#include "ui/shell/refreshable.h"

class QHBoxLayout;
class QStackedWidget;
class QVBoxLayout;
class ReorderableList;
class SearchBar;
class UserData;
enum class StandardIcon;

class CollectionPage : public QWidget, public Refreshable {
  Q_OBJECT

 public:
  ~CollectionPage() override;

  // --- What the user set ---------------------------------------------------------------------
  bool selectMode() const { return selectMode_; }
  bool searchMode() const { return searchMode_; }
  // The filter; it stays when the search bar closes.
  const QString& searchText() const { return searchText_; }
  const CollectionSelection& selection() const { return selection_; }
  // Descending sort ids (builds and talismans).
  bool revertSort() const { return revertSort_; }

  // --- What the controls do ------------------------------------------------------------------
  void tapSearch();
  // Leaves search mode (the filter stays) or select mode (the selection empties).
  void tapCancel();
  void tapSelect();
  void tapNew();
  void tapDelete();
  void tapSelectAll();
  void tapSortDirection();
  // A tap on the row of `id`.
  void tapItem(std::int64_t id);
  // What every change of the search field does.
  void setSearchText(const QString& text);

  // --- Parts (for tests) ---------------------------------------------------------------------
  SearchBar* searchBar() const { return searchBar_; }
  ReorderableList* list() const { return list_; }
  QWidget* header() const { return header_; }
  QWidget* bottomBar() const { return bottom_; }
  // The content shown now: the sign-in prompt, the empty text or the list.
  QWidget* content() const;
  QWidget* emptyView() const { return emptyView_; }
  QWidget* notLoginView() const { return notLogin_; }
  // The ids the list shows, in order.
  const std::vector<std::int64_t>& shownIds() const { return shown_; }

  void refresh() override;

  // Signed in: the stored sign-in token is not empty.
  static bool signedIn();
  // The localised text of `key`, `defaultText` when no table has it.
  static QString text(const char* key, const char* defaultText);

 protected:
  explicit CollectionPage(QWidget* parent = nullptr);
  // Builds the parts and reads the collection; the subclass calls it at the end of its constructor.
  void start();

  // --- What each collection gives --------------------------------------------------------------
  // The notifier the collection fires on every change.
  virtual FlowState* changeNotifier(UserData& userData) const = 0;
  // Every item id in collection order (select-all and the count).
  virtual std::vector<std::int64_t> collectionIds(const UserData& userData) const = 0;
  // Every item in the page's order, with its search text.
  virtual std::vector<std::pair<std::int64_t, QString>> shownOrder(const UserData& userData) const = 0;
  // Called whenever the collection is read again, before the rows are built: the place to index it.
  virtual void collectionRead(const UserData& userData) {}
  // The height of the row content of `id` in a row `width` wide.
  virtual int rowHeight(std::int64_t id, int width) const = 0;
  // The row content of `id` (the page adds the row's box and its tap).
  virtual QWidget* buildRowContent(std::int64_t id) = 0;
  virtual QString emptyText() const = 0;
  virtual void openItem(std::int64_t id) = 0;
  virtual void createItem() = 0;
  // Removes the confirmed ids (in selection order).
  virtual void deleteItems(std::vector<std::int64_t> ids) = 0;
  // The row shown at `from` was dropped at `to` (the whole collection is shown).
  virtual void moveShown(std::size_t from, std::size_t to) = 0;
  // The setting that keeps the sort direction; none when the collection has no sort ids.
  virtual const char* revertSortSetting() const { return nullptr; }
  virtual bool hasScanButton() const { return false; }
  virtual void scan() {}

  // --- For the rows ----------------------------------------------------------------------------
  // The end of a build or talisman row: nothing in search mode, the selection check box in select
  // mode, else the grip while no filter is set.
  QWidget* buildTrailing(std::int64_t id);
  // Whether rows may be dragged: no filter is set.
  bool canReorder() const { return searchText_.isEmpty(); }
  // The user data in use, or null.
  std::shared_ptr<UserData> userData() const;
  // The collection changed here: reads it again and refreshes the list and header.
  void reload();
  // The delete step of items saved at the service: posts `ids` with the `versions` the user saw to
  // `path` (saved_collection::postRemoval); once the reply or a failure is in, whatever it said
  // but a refusal for another device's newer save, `removeLocally` takes them out of the user data
  // in use (the next sync restores what the service kept) and "<logText><count>件" is logged. The
  // selection empties either way.
  void deleteAtService(const std::string& path, std::vector<std::int64_t> ids,
                       std::vector<nlohmann::ordered_json> versions,
                       std::function<void(UserData&, const std::vector<std::int64_t>&)> removeLocally,
                       std::string logText);
  void emptySelection() { selection_.clear(); }

  // The content of one row, padded 10 across and 5 along, its parts laid left to right into `line`;
  // `height` above 0 fixes its height.
  static QWidget* rowContent(QHBoxLayout*& line, int height = 0);
  // `icon` at `iconSize` centred on a 32 × 32 `frame` (one of the kit's icon frames).
  static QWidget* framedIcon(QWidget* frame, QWidget* icon, int iconSize);
  // A one-line name in the primary colour, bold, shrinking down to 10 pixels to fit.
  static QWidget* nameText(const QString& name, qreal size);
  // " [ID<id>] [S<sortID>]" in developer mode, else "".
  static QString developerSuffix(std::int64_t id, std::int64_t sortId);

 private:
  void scheduleReload();
  // A mode began or ended: the bar, the rows and the header follow it.
  void modeChanged();
  void readItems();
  // `filterOnly`: only the filter changed, so rows of items still shown may be kept.
  void applyFilter(bool filterOnly = false);
  void showContent(bool keepRows);
  void rebuildHeader();
  void rebuildBottomBar();
  QWidget* buildRow(int row);
  QWidget* bottomButton(const char* name, StandardIcon icon, const QString& caption,
                        void (CollectionPage::*action)(), const QColor& iconColor);

  QVBoxLayout* headerHolder_ = nullptr;
  QVBoxLayout* bottomHolder_ = nullptr;
  QWidget* header_ = nullptr;
  QWidget* bottom_ = nullptr;
  QStackedWidget* content_ = nullptr;
  QWidget* notLogin_ = nullptr;
  QWidget* emptyView_ = nullptr;
  ReorderableList* list_ = nullptr;
  SearchBar* searchBar_ = nullptr;

  bool selectMode_ = false;
  bool searchMode_ = false;
  bool revertSort_ = false;
  QString searchText_;
  CollectionSelection selection_;
  // Every item in the page's order with its search text, and the ids passing the filter.
  std::vector<std::pair<std::int64_t, QString>> order_;
  std::vector<std::int64_t> shown_;
  std::vector<std::int64_t> collection_;

  // What every row shows besides its item: rows built for another mode or filter state are built
  // again.
  struct RowLook {
    bool selectMode = false;
    bool searchMode = false;
    bool reorder = true;
    friend bool operator==(const RowLook&, const RowLook&) = default;
  };
  RowLook rowLook_;

  UserDataFollower follower_;
  bool reloadQueued_ = false;
};
