/*
 * Builds the decoration card and writes the user's choices into the preset's three-element `decor`
 * list. build reads the list to decide which lines to show. The limit line appears only while
 * decorations are used (element 0 is 0). The default line appears only while the user's own limits
 * apply (element 1 is 0). Taps go through toggleUseDecors, chooseLimit or chooseDefault, and each
 * change ends in edited(). Every entry point first pads `decor` to three elements, so indices 0–2
 * can always be read and written.
 */
#include "features/pages/build/options/build_option_decor_limit.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLayout>

#include <algorithm>

#include "base/buildsim/records/simulator_preset.h"
#include "domain/pages/build/picker_urls.h"
#include "features/pages/build/options/build_option_widget.h"
#include "features/pages/build/options/build_options.h"
#include "features/pages/build/options/option_texts.h"
#include "ui/dialogs/dialogs.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme.h"
#include "ui/shell/nav.h"

namespace {

// The decoration limit option's lines: a label and the tag that opens a choice.
struct DecorLimitOptionStyle {
  int gap = 8;  // between the label and the tag
  int tagMinWidth = 120;
};
constexpr DecorLimitOptionStyle kDecorLimitOptionStyle{};

using option_texts::tr;

void ensureThree(SimulatorPreset& p) {
  // Pads with zeros only when shorter than three; a longer list is left as it is.
  if (p.decor.size() < 3) p.decor->resize(3, 0);
}

QWidget* tagRow(const QString& label, const QString& tag, std::function<void()> onTap) {
  // The label takes the free width; the tag keeps the width its text needs.
  auto* row = new QWidget();
  row->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QHBoxLayout(row);
  kit_detail::noMargins(layout);
  layout->setSpacing(kDecorLimitOptionStyle.gap);
  layout->addWidget(option_texts::explanation(label, AppTheme::cur().label), 1);
  QWidget* chip = SharedGame::buildTag(tag);
  // The tag is at least 120 wide and wider when its text needs it, e.g. a size hint of 150 gives
  // 150 and one of 90 gives 120.
  chip->setMinimumWidth(std::max(kDecorLimitOptionStyle.tagMinWidth, chip->sizeHint().width()));
  chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  layout->addWidget(chip);
  // The whole line, label and tag together, becomes one button that runs onTap.
  return shared_widgets::buildSelectionButton(std::move(onTap), {row});
}

}  // namespace

void BuildOptionDecorLimit::toggleUseDecors() {
  SimulatorPreset& p = preset();
  ensureThree(p);
  // Any nonzero value, not only 1, flips back to 0, e.g. a stored 2 becomes 0.
  p.decor[0] = p.decor[0] == 0 ? 1 : 0;
  edited();
}

void BuildOptionDecorLimit::chooseLimit() {
  SimulatorPreset& p = preset();
  ensureThree(p);
  // A negative element 1 opens no dialog at all.
  if (p.decor[1] < 0) return;
  // Item order matches the stored value: item 0 is the user's limits, item 1 no limit, and the
  // current value marks the chosen item.
  std::vector<DialogCommonSelectionItem> items(2);
  items[0].name = tr("loc_qyrn_use_my_decors", "使用我的装饰品");
  items[1].name = tr("loc_qyrn_no_limit", "不限制数量");
  dialogs::showDialogCommonSelection(tr("loc_qyrn_decor_limitation", "装饰品数量限制"),
                                     static_cast<int>(p.decor[1]), std::move(items),
                                     [this](int index) { onChosen(1, index); });
}

void BuildOptionDecorLimit::chooseDefault() {
  SimulatorPreset& p = preset();
  ensureThree(p);
  // A negative element 2 opens no dialog.
  if (p.decor[2] < 0) return;
  // Item 0 is unlimited and item 1 zero, matching the value element 2 stores.
  std::vector<DialogCommonSelectionItem> items(2);
  items[0].name = tr("loc_qyrn_my_decor_default_max", "默认为无限个");
  items[1].name = tr("loc_qyrn_my_decor_default_0", "默认为0个");
  dialogs::showDialogCommonSelection(tr("loc_qyrn_my_decor_default", "我的装饰品默认数量"),
                                     static_cast<int>(p.decor[2]), std::move(items),
                                     [this](int index) { onChosen(2, index); });
}

void BuildOptionDecorLimit::onChosen(std::size_t element, int index) {
  SimulatorPreset& p = preset();
  ensureThree(p);
  // Picking item 1 in the limit dialog stores 1, which hides the default line the next time the
  // card is built.
  p.decor[element] = index < 0 ? 0 : index;
  edited();
}

BuildOptionWidget* BuildOptionDecorLimit::build(SimulatorPreset& preset) {
  // Padded here as well so the reads of elements 0 to 2 below stay in range.
  ensureThree(preset);
  const SharedList<std::int64_t> decor = preset.decor;
  return card(tr("loc_qyrn_decor_limitation", "装饰品数量限制"), [this, decor] {
    auto* body = option_texts::column({});
    QLayout* layout = body->layout();
    layout->addWidget(shared_widgets::buildCheckOption(
        tr("loc_qyrn_use_decors", "使用装饰品"), decor.at(0) == 0, [this](bool) { toggleUseDecors(); }));
    if (decor.at(0) == 0) {
      // Any nonzero element 1 reads as no limit.
      layout->addWidget(tagRow(tr("loc_qyrn_decor_limitation", "装饰品数量限制"),
                               decor.at(1) != 0 ? tr("loc_qyrn_no_limit", "不限制数量")
                                                : tr("loc_qyrn_use_my_decors", "使用我的装饰品"),
                               [this] { chooseLimit(); }));
      if (decor.at(1) == 0) {
        layout->addWidget(tagRow(tr("loc_qyrn_my_decor_default", "我的装饰品默认数量"),
                                 decor.at(2) != 0 ? tr("loc_qyrn_my_decor_default_0", "默认为0个")
                                                  : tr("loc_qyrn_my_decor_default_max", "默认为无限个"),
                                 [this] { chooseDefault(); }));
      }
    }
    layout->addWidget(option_texts::explanation(
        tr("loc_qyrn_decor_option_info",
           "选择是否使用装饰品进行配装。可以不限制数量或者依据我的装饰品中设定的数量配装。"
           "如果有的装饰品没有设置数量，就会被设定为默认值。")));
    // This button opens the page of per-decoration limits rather than a dialog.
    QWidget* limits =
        build_options::buildMainStyleButton([] { Nav::navigate(picker_urls::decorLimits()); },
                                            tr("loc_qyrn_choose_decoration_limit", "设置装饰品数量"));
    limits->setObjectName("decorLimitsButton");
    layout->addWidget(limits);
    return body;
  });
}

void BuildOptionDecorLimit::assignDefault(SimulatorPreset& preset) {
  // Decorations used, no limit, and an unlimited default; the default line stays hidden because
  // element 1 is 1.
  preset.decor = SharedList<std::int64_t>{0, 1, 0};
}
