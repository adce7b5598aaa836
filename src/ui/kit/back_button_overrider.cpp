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
  // Copy: the callback may close the view and so end its own claim.
  Callback callback = claims.back()->callback_;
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
