#include "ui/kit/back_button_overrider.h"

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <vector>

#include "ui/kit/kit_helpers.h"

namespace {

// The claims, oldest first. Interface thread only.
std::vector<QPointer<BackButtonOverrider>>& backClaims() {
  static std::vector<QPointer<BackButtonOverrider>> claims;
  return claims;
}

void dropBackClaim(const BackButtonOverrider* view) {
  auto& claims = backClaims();
  claims.erase(
      std::remove_if(claims.begin(), claims.end(),
                     [view](const QPointer<BackButtonOverrider>& c) { return c.isNull() || c == view; }),
      claims.end());
}

// `view` and its ancestors, the window first.
std::vector<const QWidget*> ancestry(const QWidget* view) {
  std::vector<const QWidget*> chain;
  for (const QWidget* w = view; w; w = w->parentWidget()) chain.push_back(w);
  std::reverse(chain.begin(), chain.end());
  return chain;
}

// Whether `upper` is drawn over the whole of `lower`: where their ancestries part, `upper`'s side
// is stacked above `lower`'s and spans all of it, as a layer or a page over the one below (the
// sub-page layer over the tabs, a drawer or a dialog over the pages). Views side by side, one
// inside the other or in different windows cover nothing.
bool covers(const QWidget* upper, const QWidget* lower) {
  const std::vector<const QWidget*> up = ancestry(upper);
  const std::vector<const QWidget*> low = ancestry(lower);
  std::size_t i = 0;
  while (i < up.size() && i < low.size() && up[i] == low[i]) ++i;
  if (i == 0 || i == up.size() || i == low.size()) return false;
  const QWidget* upSide = up[i];
  const QWidget* lowSide = low[i];
  if (upSide->isWindow() || lowSide->isWindow()) return false;
  const QObjectList& order = up[i - 1]->children();  // bottom-most first
  return order.indexOf(upSide) > order.indexOf(lowSide) && upSide->geometry().contains(lowSide->geometry());
}

}  // namespace

BackButtonOverrider::BackButtonOverrider(QWidget* child, Callback callback, QWidget* parent)
    : QWidget(parent), child_(child), callback_(std::move(callback)) {
  auto* layout = new QVBoxLayout(this);
  kit_detail::flush(layout);
  if (child_) layout->addWidget(child_);
}

BackButtonOverrider::~BackButtonOverrider() {
  dropBackClaim(this);
}

std::optional<bool> BackButtonOverrider::runTopClaim() {
  auto& claims = backClaims();
  while (!claims.empty() && claims.back().isNull()) claims.pop_back();
  if (claims.empty()) return std::nullopt;
  // The newest claim whose view no other claim's view covers: a page under a sub page, a drawer or
  // a dialog may claim anew while covered (a refresh builds its back button again), and still
  // never takes the back action from the view shown over it. The claim painted last is covered by
  // none, so one always qualifies.
  BackButtonOverrider* top = claims.back();
  for (auto it = claims.rbegin(); it != claims.rend(); ++it) {
    if (it->isNull()) continue;
    const bool covered =
        std::any_of(claims.begin(), claims.end(), [&](const QPointer<BackButtonOverrider>& other) {
          return !other.isNull() && other != *it && covers(other, *it);
        });
    if (!covered) {
      top = *it;
      break;
    }
  }
  // Copy: the callback may close the view and so end its own claim.
  Callback callback = top->callback_;
  return callback ? callback() : true;
}

int BackButtonOverrider::claimCount() {
  auto& claims = backClaims();
  return static_cast<int>(
      std::count_if(claims.begin(), claims.end(), [](const auto& c) { return !c.isNull(); }));
}

void BackButtonOverrider::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  scheduleUpdate();
}

void BackButtonOverrider::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  scheduleUpdate();
}

void BackButtonOverrider::scheduleUpdate() {
  if (updateQueued_) return;
  updateQueued_ = true;
  QMetaObject::invokeMethod(this, &BackButtonOverrider::updateClaim, Qt::QueuedConnection);
}

void BackButtonOverrider::updateClaim() {
  updateQueued_ = false;
  // Shown with every ancestor, in a window that is shown: a page covered by another page of a
  // stack, or a closed drawer, is hidden and holds no claim.
  const bool visible = isVisible();
  if (visible == claimed_) return;
  claimed_ = visible;
  if (visible) {
    backClaims().emplace_back(this);
  } else {
    dropBackClaim(this);
  }
}

#include "moc_back_button_overrider.cpp"
