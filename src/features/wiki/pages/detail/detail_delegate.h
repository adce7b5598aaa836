// The logic of one table's detail page: what the page shows of an entry (icon, title, body,
// footer) and which extra address parameters it reads. `PageWikiDetail` hosts every detail page
// and calls the operations below; a subclass per table supplies the table-specific ones.
//
// One instance per table lives in the game-data cache from one start-up to the next
// (`Cache::getDetailDelegate`), shared by every page of that table. The end-drawer route prepares
// it for a page, in this order: resetScroll, parseTypeID, parseDelegateParams; the page then builds
// buildFooter, buildIcon, title, buildTitleMover and buildDetail (through buildDetailScrollView).
// Because the instance is shared, a page that becomes current again (the page above it closed) is
// prepared again from its own address before it rebuilds: `type`, `id` and the subclass's fields
// always describe the page on top. Fields a subclass keeps (a chosen rank, a level) carry over from
// one entry's page to the next until the cache is rebuilt, unless parseTypeID or
// parseDelegateParams resets them.
//
// Adding a table's page: derive from DetailDelegate, override buildIcon, title and buildDetail
// (and what else the table needs), and put its constructor into the cache's class factories under
// the class name the cache lists for the table (`Cache::detailDelegateClasses`), before
// `addGenericDetailDelegates` fills the remaining names:
//
//   classes.detailDelegates["MedalDetailDelegate"] = [] { return std::make_shared<MedalDetailDelegate>(); };
//
// Interface thread only.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/flow/flow_state.h"
#include "domain/gamedata/delegate_bases.h"
#include "domain/gamedata/local.h"

class DataEntry;
class DataTDRow;
class PullToRefresh;
class QWidget;

// The query parameters of an address, by name.
using DetailParams = std::map<std::string, std::string>;

class DetailDelegate : public DetailDelegateBase {
 public:
  DetailDelegate() = default;
  ~DetailDelegate() override = default;
  DetailDelegate(const DetailDelegate&) = delete;
  DetailDelegate& operator=(const DetailDelegate&) = delete;

  // Fired (`flow.rebuild()`) by the subclass after a change of its own view state; the page on
  // top rebuilds header, body and footer. A covered page does not: it rebuilds when it is shown
  // again.
  FlowVoid flow;
  // The table key of the entry shown ("weapons" for every weapon type) and its id (field 0).
  std::string type;
  std::int64_t id = 0;

  // --- What the route calls, in this order ------------------------------------------------------
  // 1. Does nothing here.
  virtual void resetScroll() {}
  // 2. Stores the table key and the id.
  virtual void parseTypeID(const std::string& table, std::int64_t entryId);
  // 3. The address's further parameters; none are read here.
  virtual void parseDelegateParams(const DetailParams& query) {}

  // --- What the page builds, in this order (every build makes new views) ------------------------
  // 4. The view beside the back button; here an empty box 48 high.
  virtual QWidget* buildFooter();
  // 5. The entry's icon, shown at 40 × 40.
  virtual QWidget* buildIcon(const DataTDRow& row) = 0;
  // 6. The title text (getTitleText for the tables that show the second language).
  virtual QString title(const DataTDRow& row) = 0;
  // 7. `titleBox` (icon and title, 60 high) filling the width, with the previous/next buttons at
  // its right: the neighbours of `id` in the table's list order (for weapons among the weapons of
  // the same type). A button is enabled only when its neighbour exists; a tap opens the
  // neighbour's page on top of this one.
  QWidget* buildTitleMover(QWidget* titleBox);
  // 8. The page body, as a rule a column of groups; `context` is the page (for the page stack
  // above it). A body that should fill the view instead of scrolling (a map) asks for no more
  // height than the view has.
  virtual QWidget* buildDetail(QWidget* context, const DataTDRow& row) = 0;
  // 9. Puts `body` into the page's pull-to-refresh view `controller` and returns that view: pulling
  // the body down past 80 pixels and letting go goes back (closes the drawer on its first page,
  // else returns to the page below). The vertical scroll position of the previous body is kept.
  QWidget* buildDetailScrollView(QWidget* context, PullToRefresh* controller, QWidget* body);

  // --- Shared helpers ---------------------------------------------------------------------------
  // The name of the row's id, followed by " [" + its second-language name + "]" when the data
  // language and the second data language differ.
  QString getTitleText(const DataTDRow& row, Local::NameFunction name) const;
  // The table's entry descriptor, or null while none is registered.
  std::shared_ptr<DataEntry> entry() const;
  // What a collapsible group of the body calls after it stored its new state: fires `flow`, so
  // the page rebuilds with the group opened or closed.
  std::function<void(bool collapsed)> groupToggle();
  // A collapsible group (SharedGame::buildDetailGroup) whose toggle is groupToggle().
  QWidget* buildGroup(const QString& title, const std::vector<QWidget*>& children, const std::string& key);
  // The diagnostic text of the log line "dele: …".
  virtual std::string toString() const;

  // The neighbours buildTitleMover links, as ids; none at either end (and no previous entry for an
  // id missing from the order, whose next entry is the first).
  struct Neighbours {
    std::optional<std::int64_t> previous;
    std::optional<std::int64_t> next;
  };
  Neighbours neighbours() const;
};
