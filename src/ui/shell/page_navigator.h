// A named page stack: the pages of one area of the window (the root layer, the sub-page layer,
// a drawer, a main tab) kept as URLs, one shown at a time.
//
// Only two pages are alive: the current one and, after a push, the page it covers, which stays
// built but hidden so its scroll positions and inputs survive until the next change of the
// stack. A page further back is built anew from its URL when the user returns to it. The stack
// registers with the registry above it (PageNavigatorController) under its name while it exists.
//
// A pushed page keeps the control that had the keyboard focus when it opened; when it is left
// while the focus is on it (or nowhere), that control takes the focus again (FocusReturn).
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/shell/focus_return.h"
#include "ui/shell/page_navigation_data.h"
#include "ui/shell/refreshable.h"

class PageNavigatorController;
class QVariantAnimation;

class PageNavigator : public QWidget, public Refreshable {
  Q_OBJECT

 public:
  // Returns the page's view (owned by the stack from then on); nullptr shows nothing.
  using PageBuilder = std::function<QWidget*(PageNavigator& stack, const PageNavigationData& page)>;

  // Without an empty action the stack starts with the page "/"; with one it starts empty, shows
  // nothing until the first push, and calls the action when going back would leave the first
  // real page. The object name (page-storage key) is the stack's name.
  PageNavigator(std::string name, PageBuilder builder, std::function<void()> emptyAction = {},
                QWidget* parent = nullptr);
  ~PageNavigator() override;

  // The nearest stack above `view` (or `view` itself), or nullptr.
  static PageNavigator* of(const QWidget* view);

  const std::string& name() const { return name_; }

  // Shows a new page for `url`, discarding the pages gone back from. Ignored during a slide.
  void push(const std::string& url);
  // Goes back one page; `animated` slides the pages for 300 ms. Ignored during a slide and on the
  // first page.
  void pop(bool animated = false);
  // Goes back to the first page at once, never sliding. Ignored during a slide and on the first
  // page.
  void popToRoot();

  // The entry at `i`, or nullptr when `i` is outside the list or the entry is the empty first one.
  const PageNavigationData* getPage(int i) const;
  // The entry at `index`, or nullptr.
  const PageNavigationData* currentPage() const;
  int index() const { return index_; }
  std::size_t pageCount() const { return pages_.size(); }
  bool animating() const { return animating_; }
  bool sliding() const { return sliding_; }
  const std::optional<PageNavigationData>& leaving() const { return leaving_; }
  // The built view of a page, or nullptr when the page is not alive.
  QWidget* viewOf(const PageNavigationData& page) const;
  // The back slide's animation (tests drive it to its end).
  QVariantAnimation* slideAnimation() const { return slide_; }

  // Refreshes the live pages in place.
  void refresh() override;

 Q_SIGNALS:
  // After every change of the stack (what dependents of PageNavigator.of rebuild on).
  void changed();

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  // The builder's view of the page, or the unknown-address page when building it throws.
  QWidget* buildPage(const PageNavigationData& page);
  void placeViews();
  void endSlide();
  void discardAfterIndex();
  void findRegistry();
  // Takes the focus from this stack's pages before they change; true when it was there, or
  // nowhere while this stack shows, so that the page left gives it back to its opener.
  bool takeFocusFromPages();

  std::string name_;
  PageBuilder builder_;
  std::function<void()> emptyAction_;

  std::vector<std::optional<PageNavigationData>> pages_;
  int index_ = 0;
  std::optional<PageNavigationData> leaving_;
  std::optional<PageNavigationData> current_;
  bool animating_ = false;
  bool sliding_ = false;
  double slideValue_ = 0;  // 0 → 1 along the back slide, after the curve

  QVariantAnimation* slide_;
  std::map<std::uint64_t, QPointer<QWidget>> views_;
  // The opener of each pushed page, by the page's key.
  std::map<std::uint64_t, FocusReturn::Opener> openers_;
  QPointer<PageNavigatorController> registry_;
};
