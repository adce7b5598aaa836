// The list page: a thin host around a list delegate, which owns the rows, filters, keyword and
// cards. The page adds the frame titled by the delegate, the delegate's header, the grid, and a
// footer with the back button and the keyword field, and connects the field to the delegate.
//
// The same page serves the wiki lists and the choosers (with a highlighted entry). On opening it
// installs its re-filter (`resetDelegate`) as the delegate's `onChanged` and runs it; the header
// and grid rebuild on the delegate's `refresher`, while the footer stays, so the field keeps its
// text and focus while the user types. A rebuild that only a keystroke caused keeps the cards of
// the entries still on screen (a keyword changes which rows show, never what a card shows).
#pragma once

#include <QtWidgets/QWidget>

#include <cstdint>
#include <memory>
#include <optional>

#include "base/flow/flow_state.h"

class FlowWidget;
class ListDelegate;
class SearchBar;
class SharedPage;

class PageWikiList : public QWidget {
  Q_OBJECT

 public:
  // `picking`: opened for choosing (the page itself does not read it). `highlight`: the entry to
  // scroll to and mark (wiki lists pass none).
  PageWikiList(std::shared_ptr<ListDelegate> delegate, std::optional<std::int64_t> highlight, bool picking,
               QWidget* parent = nullptr);
  ~PageWikiList() override;

  // The page's re-filter, installed as the delegate's onChanged: this page's delegate becomes
  // `delegate`, its highlight the page's, and the rows are filtered again.
  void resetDelegate(ListDelegate& delegate);
  // The route ran again for this page (a new page object in its place): the page keeps its
  // delegate and applies nothing; the rows stay as last computed.
  void replacePage(std::shared_ptr<ListDelegate> delegate, std::optional<std::int64_t> highlight,
                   bool picking);

  ListDelegate& delegate() const { return *delegate_; }
  const std::shared_ptr<ListDelegate>& sharedDelegate() const { return delegate_; }
  std::optional<std::int64_t> highlight() const { return highlight_; }
  bool picking() const { return picking_; }
  SearchBar* searchBar() const { return search_; }
  SharedPage* frame() const { return frame_; }
  // The header and grid, rebuilt on the delegate's page signal.
  FlowWidget* content() const { return content_; }

  // What the footer's controls do.
  void keywordChanged(const QString& text);
  void keywordSubmitted(const QString& text);
  void back();

 private:
  // `previous`: the content being replaced, or null.
  QWidget* buildContent(QWidget* previous);
  // Refreshes a built content in place (a new header, the shown grid refreshed with the cards it
  // still shows kept); false when it cannot, and the content is then built anew.
  bool refreshContent(QWidget& content);
  QWidget* buildFooter();

  std::shared_ptr<ListDelegate> delegate_;
  std::optional<std::int64_t> highlight_;
  bool picking_;
  SharedPage* frame_ = nullptr;
  FlowWidget* content_ = nullptr;
  SearchBar* search_ = nullptr;
  FlowSubscription titleSubscription_;
  // Which refresh events the content's next build follows: the page's own keystrokes not yet
  // delivered, and whether a keystroke or any other event was delivered since the last build.
  FlowSubscription refreshSubscription_;
  int pendingKeystrokes_ = 0;
  bool keystrokeSeen_ = false;
  bool otherRefreshSeen_ = false;
};
