/*
 * Builds the empty-slots card. Eight sliders, laid out as four lines that each pair cell r with
 * cell r+4, write counts into the preset's `emptyslot` list. Each slider's valueChanged calls
 * setCount, which stores the value and calls onEdit. The small SlotCount painted over that slot's
 * icon is then redrawn in place instead of rebuilding the card. sliders_ holds the sliders of the
 * card built last; it is cleared at each build, and QPointer turns an entry null once its slider
 * is destroyed.
 */
#include "features/pages/build/options/build_option_empty_slots.h"

#include <QtCore/QPointer>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLayout>
#include <QtWidgets/QSlider>

#include "base/buildsim/records/simulator_preset.h"
#include "features/pages/build/options/build_option_widget.h"
#include "features/pages/build/options/option_slider.h"
#include "features/pages/build/options/option_texts.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_tokens.h"

namespace {

// The empty slots option: two slots a line, each its framed icon with the count over it and a
// slider.
struct EmptySlotsOptionStyle {
  int frame = 32;
  int icon = 24;
  int sliderGap = 4;       // between a slot's icon and its slider
  int pairGap = tok::gap;  // between the two slots of a line
  int countTextPx = 9;
  int countWeight = 800;
  int countRight = 3;   // the count from the frame's right edge
  int countBottom = 1;  // the count's baseline above the frame's bottom, past its descent
  qreal countOutline = tok::outline;
};
constexpr EmptySlotsOptionStyle kEmptySlotsOptionStyle{};

// The count at the lower right of a slot's icon; it follows its slider in place.
class SlotCount : public QWidget {
 public:
  explicit SlotCount(int value) : value_(value) {
    // The widget paints only the number, with no background, and lets mouse events through to the
    // slot beneath it.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  void setValue(int value) {
    value_ = value;
    // update() schedules a repaint with the new number.
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const EmptySlotsOptionStyle& st = kEmptySlotsOptionStyle;
    const QFont font = TextStyle().withSize(st.countTextPx).withWeight(st.countWeight).font();
    const QString text = QString::number(value_);
    const QFontMetricsF metrics(font);
    QPainterPath path;
    // x puts the text's right edge countRight pixels inside the frame. y sets the baseline
    // countBottom plus the descent above the bottom, e.g. in a 32-pixel frame with a descent of 2
    // the baseline sits at 32 − 1 − 2 = 29.
    path.addText(width() - st.countRight - metrics.horizontalAdvance(text),
                 height() - st.countBottom - metrics.descent(), font, text);
    // A thin dark outline keeps the white count readable on the light slot picture.
    p.strokePath(path, QPen(SharedColor::primaryColor, st.countOutline));
    // The fill comes after the stroke, so it covers the inner half of the outline.
    p.fillPath(path, SharedColor::contrastColor);
  }

 private:
  int value_;
};

}  // namespace

void BuildOptionEmptySlots::setCount(int cell, int value) {
  SimulatorPreset& p = preset();
  // The list is padded to eight zeros before the range check, so even a rejected cell leaves it at
  // full length.
  if (p.emptyslot.size() < 8) p.emptyslot->resize(8, 0);
  // Cells outside 0–7 are ignored and nothing is saved.
  if (cell < 0 || cell >= 8) return;
  p.emptyslot[static_cast<std::size_t>(cell)] = value;
  onEdit();
}

QSlider* BuildOptionEmptySlots::slider(int cell) const {
  // Null for a cell out of range, before any card has built that cell, or once its slider has been
  // destroyed.
  return cell >= 0 && cell < 8 ? sliders_[cell] : nullptr;
}

QWidget* BuildOptionEmptySlots::buildSlot(const SharedList<std::int64_t>& counts, int cell) {
  const EmptySlotsOptionStyle& st = kEmptySlotsOptionStyle;
  // counts must hold at least cell+1 entries; build pads the list to eight before any slot is
  // built.
  const int count = static_cast<int>(counts.at(static_cast<std::size_t>(cell)));
  auto* number = new SlotCount(count);
  number->setObjectName("slotCount");
  auto* icon = new StackBox();
  icon->addLayer(SharedGame::strokeSubIconBg());
  icon->addLayer(shared_widgets::buildEmptySlotIcon(cell + 1, std::nullopt, st.icon), Qt::AlignCenter);
  icon->addLayer(number);
  // The frame is fixed at 32×32, with the background, icon and count stacked inside it.
  icon->setFixedSize(st.frame, st.frame);

  // The range comes from maximumOf, 0–9 for cells 0–3 and 0–3 for cells 4–7, and the slider starts
  // at the stored count.
  QSlider* slider = option_slider::make(0, maximumOf(cell), count);
  slider->setObjectName(QStringLiteral("emptySlot%1").arg(cell));
  sliders_[cell] = slider;
  // Held as a QPointer so a signal arriving after the count widget is gone does not touch it.
  QPointer<SlotCount> shown(number);
  // The slider is the context object, so the connection ends with the slider. The card is not
  // rebuilt here, which keeps a drag or key hold going.
  QObject::connect(slider, &QSlider::valueChanged, slider, [this, cell, shown](int value) {
    setCount(cell, value);
    if (shown) shown->setValue(value);
  });

  auto* slot = new QWidget();
  slot->setAttribute(Qt::WA_TranslucentBackground);
  auto* row = new QHBoxLayout(slot);
  kit_detail::noMargins(row);
  row->setSpacing(st.sliderGap);
  row->addWidget(icon);
  row->addWidget(slider, 1);
  return slot;
}

BuildOptionWidget* BuildOptionEmptySlots::build(SimulatorPreset& preset) {
  // Padded before the list is captured, so buildSlot can read cells 0–7.
  if (preset.emptyslot.size() < 8) preset.emptyslot->resize(8, 0);
  const SharedList<std::int64_t> counts = preset.emptyslot;
  // Forgets the sliders of the previous card; buildSlot refills sliders_ when this body is built.
  for (QPointer<QSlider>& s : sliders_) s = nullptr;
  return card(option_texts::tr("loc_qyrn_preserved_empty_slots_num", "预留空插槽数量"), [this, counts] {
    auto* body = option_texts::column({});
    for (int r = 0; r < 4; ++r) {
      auto* line = new QWidget();
      line->setAttribute(Qt::WA_TranslucentBackground);
      auto* row = new QHBoxLayout(line);
      kit_detail::noMargins(row);
      row->setSpacing(kEmptySlotsOptionStyle.pairGap);
      row->addWidget(buildSlot(counts, r), 1);
      row->addWidget(buildSlot(counts, r + 4), 1);
      body->layout()->addWidget(line);
    }
    body->layout()->addWidget(option_texts::explanation(option_texts::tr(
        "loc_qyrn_empty_slots_info", "设置配装中包含空插槽的数量。这些空插槽可以用于填充不同的装饰品。")));
    body->layout()->addWidget(option_texts::explanation(
        option_texts::tr(
            "loc_qyrn_empty_slots_tips",
            "※ 空插槽作为可替代的技能空位，为配装留出搭配技能微调的空间，以适应不同的狩猎需求。"),
        AppTheme::cur().optionHighlight));
    option_slider::style(body);
    return body;
  });
}

void BuildOptionEmptySlots::assignDefault(SimulatorPreset& preset) {
  // Eight zeros: no result is required to keep any empty slot.
  preset.emptyslot = SharedList<std::int64_t>{0, 0, 0, 0, 0, 0, 0, 0};
}
