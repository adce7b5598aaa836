/*
 * Keeps a list of page entries and an index into it. After every change, rebuild leaves views only
 * for current_ and leaving_, keyed by page key and parented to the stack. Push, pop and popToRoot
 * take the focus from the pages, set those two entries, call rebuild and then hand the focus back.
 * An animated pop keeps both views on screen while slide_ runs, and trims the list only in
 * endSlide. Views come from buildPage, which turns a thrown build into an unknown-address page.
 */
#include "ui/shell/page_navigator.h"

#include <QtCore/QEasingCurve>
#include <QtCore/QEvent>
#include <QtCore/QVariantAnimation>
#include <QtGui/QResizeEvent>

#include <algorithm>
#include <set>

#include "base/sdk/service/dizezo.h"
#include "ui/shell/page_navigator_controller.h"
#include "ui/shell/unknown_address_page.h"

namespace {

// Used only by the animated pop; push and popToRoot never slide.
constexpr int kBackSlideMs = 300;

// Starts quickly and settles gently: the back slide's curve.
QEasingCurve linearToEaseOut() {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  curve.addCubicBezierSegment(QPointF(0.35, 0.91), QPointF(0.33, 0.97), QPointF(1.0, 1.0));
  return curve;
}

}  // namespace

PageNavigator::PageNavigator(std::string name, PageBuilder builder, std::function<void()> emptyAction,
                             QWidget* parent)
    : QWidget(parent),
      name_(std::move(name)),
      builder_(std::move(builder)),
      emptyAction_(std::move(emptyAction)),
      slide_(new QVariantAnimation(this)) {
  setObjectName(QString::fromStdString(name_));
  // An empty stack holds a nullopt first entry and leaves current_ unset, so rebuild builds
  // nothing until the first push.
  if (emptyAction_) {
    pages_.emplace_back(std::nullopt);
  } else {
    pages_.emplace_back(PageNavigationData::make("/"));
    current_ = pages_.front();
  }
  slide_->setDuration(kBackSlideMs);
  slide_->setStartValue(0.0);
  slide_->setEndValue(1.0);
  slide_->setEasingCurve(linearToEaseOut());
  // Each step stores the eased value and only moves the two views; nothing is rebuilt until the
  // slide ends.
  connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    slideValue_ = v.toDouble();
    placeViews();
  });
  // endSlide runs only while this stack still marks a slide as under way.
  connect(slide_, &QVariantAnimation::finished, this, [this] {
    if (animating_) endSlide();
  });
  // rebuild comes before findRegistry, so the first page exists before events waiting for this
  // name are applied a frame later.
  rebuild();
  findRegistry();
}

// registry_ is a QPointer, so a registry destroyed first is not called.
PageNavigator::~PageNavigator() {
  if (registry_) registry_->unregisterNavigator(this);
}

PageNavigator* PageNavigator::of(const QWidget* view) {
  // The walk starts at view itself, so a stack passed in returns itself; const_cast only lets
  // qobject_cast take the pointer.
  for (const QWidget* w = view; w; w = w->parentWidget()) {
    if (auto* stack = qobject_cast<PageNavigator*>(const_cast<QWidget*>(w))) return stack;
  }
  return nullptr;
}

void PageNavigator::push(const std::string& url) {
  // During a slide both views are on screen, so the list and leaving_ must not change.
  if (animating_) return;
  // Read while the focus is still where the user left it, before takeFocusFromPages clears it.
  const FocusReturn::Opener opener = FocusReturn::opener(this);
  takeFocusFromPages();
  // Drops forward entries left by earlier non-animated pops, with their openers, before the new
  // entry is appended.
  discardAfterIndex();
  // The covered page becomes leaving_, so rebuild keeps its view built and placeViews hides it.
  // Example: pages [/, a] at index 1, then push b, gives [/, a, b] at index 2 with views for a and
  // b only.
  leaving_ = pages_[index_];
  sliding_ = false;
  ++index_;
  current_ = PageNavigationData::make(url);
  // Keyed by the fresh key, so the same URL pushed twice keeps two separate openers.
  openers_[current_->key] = opener;
  pages_.push_back(current_);
  animating_ = false;
  rebuild();
}

void PageNavigator::pop(bool animated) {
  // index_ 0 has no earlier entry, so the first page is never popped.
  if (animating_ || index_ == 0) return;
  const auto opener = openers_.find(pages_[index_]->key);
  // A page with no stored opener gets a default-constructed Opener.
  const FocusReturn::Opener back = opener == openers_.end() ? FocusReturn::Opener{} : opener->second;
  const bool handsBack = takeFocusFromPages();
  leaving_ = pages_[index_];
  current_ = pages_[index_ - 1];
  // Only the first entry can be empty, so this is a pop from index 1 of a stack built with an
  // empty action: both views go and the action runs.
  if (!current_) {
    // The stack started empty and its first real page is being left.
    index_ = 0;
    leaving_.reset();
    sliding_ = false;
    rebuild();
    if (emptyAction_) emptyAction_();
    if (handsBack) FocusReturn::giveBack(back, this);
    return;
  }
  sliding_ = animated;
  --index_;
  // rebuild runs with both pages alive and sliding_ set, so the returning view is built and placed
  // at slideValue_ 0 before the animation restarts from its start. The left entry stays in pages_
  // until endSlide trims it.
  if (animated) {
    animating_ = true;
    slideValue_ = 0;
    slide_->stop();
    rebuild();
    slide_->start();
  } else {
    // Without a slide the left view goes now, but its entry stays above index_ until the next push
    // trims it.
    animating_ = false;
    leaving_.reset();
    rebuild();
  }
  // The focus goes back only after rebuild has shown the returning page.
  if (handsBack) FocusReturn::giveBack(back, this);
}

void PageNavigator::popToRoot() {
  if (animating_ || index_ == 0) return;
  // The focus goes back to the control that opened the first page left.
  const auto opener = pages_.size() > 1 ? openers_.find(pages_[1]->key) : openers_.end();
  const FocusReturn::Opener back = opener == openers_.end() ? FocusReturn::Opener{} : opener->second;
  const bool handsBack = takeFocusFromPages();
  // leaving_ is cleared again below, so no view is kept for the page left; the entries above 0
  // stay until the next push.
  leaving_ = pages_[index_];
  current_ = pages_.front();
  if (!current_) {
    index_ = 0;
    leaving_.reset();
    rebuild();
    if (emptyAction_) emptyAction_();
    if (handsBack) FocusReturn::giveBack(back, this);
    return;
  }
  sliding_ = false;
  index_ = 0;
  animating_ = false;
  leaving_.reset();
  rebuild();
  if (handsBack) FocusReturn::giveBack(back, this);
}

bool PageNavigator::takeFocusFromPages() {
  QWidget* focus = FocusReturn::focusIn(this);
  if (focus) {
    // Focus elsewhere in the window stays where it is, and nothing is handed back.
    if (!isAncestorOf(focus)) return false;
    // Before the page that has it hides: Qt would hand it to the next control of the window's
    // chain, a button of the tab bar after the pages.
    focus->clearFocus();
    return true;
  }
  // Nowhere: the pages left give it back when this stack is the one the player sees.
  const QWidget* shown = FocusReturn::shownPage(this);
  // With no focus anywhere, hand back only when the shown page is this stack, lies inside it, or
  // contains it.
  return shown && (shown == this || isAncestorOf(shown) || shown->isAncestorOf(this));
}

const PageNavigationData* PageNavigator::getPage(int i) const {
  // The returned pointer stays valid only until pages_ next changes, since the vector may
  // reallocate.
  if (i < 0 || i >= static_cast<int>(pages_.size()) || !pages_[i]) return nullptr;
  return &*pages_[i];
}

const PageNavigationData* PageNavigator::currentPage() const {
  return getPage(index_);
}

QWidget* PageNavigator::viewOf(const PageNavigationData& page) const {
  // Only current_ and leaving_ have views; a view deleted elsewhere also reads nullptr through its
  // QPointer.
  const auto it = views_.find(page.key);
  return it == views_.end() ? nullptr : it->second.data();
}

void PageNavigator::refresh() {
  refreshDescendants(this);
}

void PageNavigator::endSlide() {
  // Clears the slide state, trims the entry just left, and lets rebuild delete its view now that
  // leaving_ is empty.
  animating_ = false;
  sliding_ = false;
  leaving_.reset();
  discardAfterIndex();
  rebuild();
}

void PageNavigator::discardAfterIndex() {
  // Example: pages [/, a, b] at index_ 0 shrink to [/], and the openers keyed by a and b go
  // because no entry left holds their keys.
  if (static_cast<int>(pages_.size()) > index_ + 1) pages_.resize(index_ + 1);
  std::erase_if(openers_, [this](const auto& opener) {
    return std::none_of(pages_.begin(), pages_.end(), [&](const std::optional<PageNavigationData>& page) {
      return page && page->key == opener.first;
    });
  });
}

void PageNavigator::rebuild() {
  // Views are kept by key, so a page moving from current_ to leaving_ keeps its built view and its
  // state.
  std::set<std::uint64_t> alive;
  if (current_) alive.insert(current_->key);
  if (leaving_) alive.insert(leaving_->key);
  for (auto it = views_.begin(); it != views_.end();) {
    if (alive.count(it->first)) {
      ++it;
      continue;
    }
    if (QWidget* view = it->second) {
      // Hidden at once so it leaves the screen; the deletion itself waits for the event loop.
      view->hide();
      view->deleteLater();
    }
    it = views_.erase(it);
  }
  // A missing view becomes an empty QWidget, so the key has an entry and is not built again by the
  // next rebuild.
  for (const auto* page : {&current_, &leaving_}) {
    if (!*page || views_.count((*page)->key)) continue;
    QWidget* view = buildPage(**page);
    if (!view) view = new QWidget;
    view->setParent(this);
    view->setGeometry(rect());
    views_[(*page)->key] = view;
  }
  placeViews();
  emit changed();
}

QWidget* PageNavigator::buildPage(const PageNavigationData& page) {
  // Without a builder every page shows as an empty widget.
  if (!builder_) return nullptr;
  // A page that fails to build shows the unknown-address page: an address from a link, a news item or a
  // shared code must never end the program. What the failed build left behind goes with it.
  const QObjectList before = children();
  std::string error;
  try {
    return builder_(*this, page);
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "unknown error";
  }
  // Deletes the children added during the failed call, found by comparing with the snapshot taken
  // before it.
  for (QObject* child : children()) {
    if (!before.contains(child) && child != slide_) delete child;
  }
  Dizezo::log().severe("page stack " + name_ + ": building " + page.url + " failed: " + error);
  return new UnknownAddressPage(page.url, this);
}

void PageNavigator::placeViews() {
  QWidget* current = current_ ? viewOf(*current_) : nullptr;
  QWidget* leaving = leaving_ ? viewOf(*leaving_) : nullptr;
  const int w = width();
  // Example with width 400 and slideValue_ 0.25: the returning view sits at x -300 and the leaving
  // one at x 100; at 1 they reach 0 and 400. The leaving view is raised so it covers the returning
  // one.
  if (sliding_) {
    // The page coming back slides in from the left under the page being left.
    if (current) {
      current->setGeometry(QRect(QPoint(qRound((slideValue_ - 1.0) * w), 0), size()));
      current->show();
    }
    if (leaving) {
      leaving->setGeometry(QRect(QPoint(qRound(slideValue_ * w), 0), size()));
      leaving->show();
      leaving->raise();
    }
    return;
  }
  if (leaving) {
    // Kept built, out of sight, so its state survives while the pushed page shows.
    leaving->setGeometry(rect());
    leaving->hide();
  }
  if (current) {
    current->setGeometry(rect());
    current->show();
    current->raise();
  }
}

void PageNavigator::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeViews();
}

bool PageNavigator::event(QEvent* event) {
  // A stack that is reparented or shown looks for its registry again, so one mounted after
  // construction still registers.
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) findRegistry();
  return QWidget::event(event);
}

void PageNavigator::findRegistry() {
  // The search starts at the parent; with no parent it gives nullptr and the stack leaves its old
  // registry.
  PageNavigatorController* registry = PageNavigatorController::of(parentWidget());
  if (registry == registry_) return;
  if (registry_) registry_->unregisterNavigator(this);
  registry_ = registry;
  if (registry_) registry_->registerNavigator(this);
}

#include "moc_page_navigator.cpp"
