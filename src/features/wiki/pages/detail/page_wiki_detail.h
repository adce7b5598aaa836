// The detail page of one game-data entry in the end drawer, driven by its table's DetailDelegate.
//
// Top to bottom: the header (the entry's icon on its frame with the star toggle keyed by the
// page's address, the title shrinking into two lines with a copy mark, the previous/next buttons,
// a separator), then the body filling the rest, which a pull down past 80 pixels takes back a
// page; the footer (the round back button and the delegate's footer view) floats over the
// bottom, at the left when "user_setting_back_position" is 0 and at the right otherwise. The
// background is transparent: the drawer's picture shows through.
//
// The page builds everything anew from the delegate when the delegate's `flow` fires while the
// page is shown. A page covered by another one does not rebuild; when it becomes current again it
// prepares the shared delegate again from its own address (prepareDetail) and rebuilds, so it
// shows its own entry even if the page above was of the same table. The pull-to-refresh view and
// the scroll position live as long as the page.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>
#include <string>

#include "base/flow/flow_state.h"
#include "ui/shell/refreshable.h"

class DataTDRow;
class DetailDelegate;
class PullToRefresh;

class PageWikiDetail : public QWidget, public Refreshable {
  Q_OBJECT

 public:
  // The page of `row` (which outlives the page: a row of the cache's tables) through `delegate`,
  // prepared for `url` by the route; `url` is also the page's key in the starred entries.
  PageWikiDetail(const DataTDRow& row, std::shared_ptr<DetailDelegate> delegate, std::string url,
                 QWidget* parent = nullptr);
  ~PageWikiDetail() override;

  const std::string& url() const { return url_; }
  const DataTDRow& row() const { return *row_; }
  DetailDelegate& delegate() const { return *delegate_; }

  // The views of the last build.
  QWidget* header() const { return header_; }
  QWidget* body() const;
  QWidget* footer() const { return footer_; }
  PullToRefresh* pullToRefresh() const { return pull_; }
  int buildCount() const { return buildCount_; }

  // The title as shown: the delegate's title, with "[" + id + "]" appended in developer mode.
  QString shownTitle() const;
  // What a tap on the title does: copies the id in developer mode, else the title, to the
  // clipboard and says so in a toast.
  void copyTitle();
  // Builds header, body and footer anew.
  void rebuild();
  // Prepares the delegate from the page's address again, then rebuilds.
  void refresh() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* buildHeader();
  QWidget* buildFooterRow();
  void placeFooter();
  // prepareDetail for url_; keeps the row it finds.
  void prepareAgain();

  const DataTDRow* row_;
  std::shared_ptr<DetailDelegate> delegate_;
  std::string url_;
  PullToRefresh* pull_;
  QPointer<QWidget> header_;
  QPointer<QWidget> footer_;
  FlowSubscription flowSub_;
  bool covered_ = false;  // hidden since the last build: prepare again when shown
  bool backAtStart_ = false;
  int buildCount_ = 0;
};
