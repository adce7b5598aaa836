/*
 * Builds the result-limit card: a label, a 1–20 slider and the count it stands for, all on one
 * line. Moving the slider calls setStep, which stores step × 100 in `max` and calls onEdit(). The
 * number widget is then swapped for a new one in the same row without rebuilding the card. slider_
 * points to the slider of the card built last and is cleared at each build.
 */
#include "features/pages/build/options/build_option_max_results.h"

#include <QtWidgets/QHBoxLayout>

#include <algorithm>
#include <memory>

#include "base/buildsim/records/simulator_preset.h"
#include "features/pages/build/options/build_option_widget.h"
#include "features/pages/build/options/option_slider.h"
#include "features/pages/build/options/option_style.h"
#include "features/pages/build/options/option_texts.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/theme.h"

namespace {

// The result count option: its label, slider and number on one line.
struct MaxResultsOptionStyle {
  int height = 35;
  int gap = 6;
  int valueWidth = 60;
};
constexpr MaxResultsOptionStyle kMaxResultsOptionStyle{};

}  // namespace

void BuildOptionMaxResults::setStep(int step) {
  // The step is clamped to 1–20 before scaling, e.g. step 7 gives 700 and step 25 gives 2000.
  preset().max = std::clamp(step, 1, 20) * std::int64_t{100};
  onEdit();
}

BuildOptionWidget* BuildOptionMaxResults::build(SimulatorPreset& preset) {
  slider_ = nullptr;
  const std::int64_t max = preset.max;
  return card(option_texts::tr("loc_qyrn_max_result_option", "限定结果数量"), [this, max] {
    const MaxResultsOptionStyle& st = kMaxResultsOptionStyle;
    AutoSizeText::Options labelStyle;
    labelStyle.style = AppTheme::cur().label;
    labelStyle.maxLines = 1;
    labelStyle.minFontSize = st::optionCard.captionMinTextPx;
    auto* label =
        new AutoSizeText(option_texts::tr("loc_qyrn_max_result_number", "搜索结果数量"), labelStyle);
    AutoSizeText::Options valueStyle = labelStyle;
    valueStyle.alignment = Qt::AlignCenter;
    auto* value = new AutoSizeText(QString::number(max), valueStyle);
    // A fixed width keeps the slider the same size whether the number has three or four digits.
    value->setFixedWidth(st.valueWidth);
    QSlider* slider =
        option_slider::make(1, 20, static_cast<int>(std::clamp<std::int64_t>(max / 100, 1, 20)));
    slider->setObjectName("maxResults");
    slider_ = slider;
    auto* row = new QWidget();
    row->setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QHBoxLayout(row);
    kit_detail::noMargins(layout);
    layout->setSpacing(st.gap);
    layout->addWidget(label);
    layout->addWidget(slider, 1);
    layout->addWidget(value);
    row->setFixedHeight(st.height);
    QPointer<QWidget> rowRef(row);
    // Shared between calls, so each call replaces the widget that the previous call put in.
    auto shown = std::make_shared<QPointer<AutoSizeText>>(value);
    QObject::connect(slider, &QSlider::valueChanged, slider, [this, rowRef, shown, valueStyle](int step) {
      setStep(step);
      // The value is already stored, so a destroyed row or number only skips the display update.
      if (!rowRef || !*shown) return;
      // The number is a new text; the row keeps its slider.
      auto* next = new AutoSizeText(QString::number(BuildOption::preset().max), valueStyle);
      next->setFixedWidth(kMaxResultsOptionStyle.valueWidth);
      kit_detail::replaceView(rowRef->layout(), *shown, next);
      *shown = next;
    });
    option_slider::style(row);
    return option_texts::column(
        {row, option_texts::explanation(option_texts::tr(
                  "loc_qyrn_max_result_info",
                  "限制配装器搜索停止的条件，当搜索结果达到设定的上限数量时，或者没有更多结果时，"
                  "配装器会停止搜索。"))});
  });
}

void BuildOptionMaxResults::assignDefault(SimulatorPreset& preset) {
  // A default of 100, which is slider step 1.
  preset.max = 100;
}
