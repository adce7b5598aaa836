/*
 * Builds the drawer pages' back button and reads which side it goes on. The button's tap and its
 * back-key claim run one shared action.
 */
#include "features/wiki/pages/detail/drawer_back_button.h"

#include <QtCore/QPointer>

#include "domain/gamedata/app_persist.h"
#include "ui/kit/back_button_overrider.h"
#include "ui/kit/shared_widgets.h"
#include "ui/shell/app_op.h"

QWidget* buildDrawerBackButton(QWidget* context) {
  // The guarded pointer makes a tap or key press that arrives after the page is deleted do
  // nothing.
  QPointer<QWidget> page(context);
  const auto back = [page] {
    if (page) AppOp::goBack(page);
  };
  auto* claim =
      new BackButtonOverrider(shared_widgets::buildFloatingButton(StandardIcon::arrowLeft, back), [back] {
        back();
        return true;
      });
  claim->setObjectName("drawerBack");
  return claim;
}

bool drawerBackAtStart() {
  const std::optional<PreferenceValue> stored = AppPersist::read("user_setting_back_position");
  // A missing setting, or one stored as another type, counts as "not at the start".
  const auto* value = stored ? std::get_if<std::int64_t>(&*stored) : nullptr;
  return value != nullptr && *value == 0;
}
