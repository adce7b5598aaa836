#include "features/pages/build/options/build_option.h"

#include "base/buildsim/records/simulator_preset.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/user_data.h"
#include "features/pages/build/options/build_option_widget.h"
#include "ui/flow/flow_widget.h"
#include "ui/shell/global_state.h"

void BuildOption::init() {
  refresher_ = std::make_unique<FlowVoid>();
  expanded_ = AppPersist::readInt(expandKey()) == 1;
}

QWidget* BuildOption::buildWidget() {
  // The card reads the conditions at every build: a reset of all conditions or a restart may have
  // replaced them since.
  return new FlowWidget(refresher_.get(), [this](FlowWidget&) -> QWidget* { return buildCard(preset()); });
}

BuildOptionWidget* BuildOption::buildCard(SimulatorPreset& preset) {
  return build(preset);
}

void BuildOption::onExpanded(bool expanded) {
  expanded_ = expanded;
  AppPersist::write(expandKey(), std::int64_t{expanded ? 1 : 0});
  refresher_->rebuild();
}

void BuildOption::reset() {
  assignDefault(preset());
  onEdit();
  GlobalState::instance().refreshAll.rebuild();
}

void BuildOption::edited() {
  refresher_->rebuild();
  onEdit();
}

BuildOptionWidget* BuildOption::card(const QString& title, const std::function<QWidget*()>& content,
                                     std::function<void()> onContentTap, std::optional<QColor> groupColor) {
  BuildOptionWidget::Options o;
  o.expanded = expanded_;
  o.content = expanded_ ? content() : nullptr;
  o.onExpandedChanged = [this](bool expanded) { onExpanded(expanded); };
  o.onReset = [this] { reset(); };
  o.onContentTap = std::move(onContentTap);
  o.title = title;
  o.groupColor = groupColor;
  return new BuildOptionWidget(std::move(o));
}

void BuildOption::onEdit() {
  preset().applyChanges();
}

SimulatorPreset& BuildOption::preset() {
  // Without user data (nothing loaded yet) the cards edit a preset of their own, which is saved
  // like any other.
  static SimulatorPreset detached;
  return Cache::ud ? Cache::ud->curSimCondition : detached;
}
