// shared_widgets: check options, the select-all box and member titles.
#include <QtWidgets/QHBoxLayout>

#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_check_box.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/ink_well.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/kit_seams.h"
#include "ui/kit/member_title_text.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"

namespace {

QHBoxLayout* optionRowLayout(QWidget* owner) {
  auto* layout = new QHBoxLayout(owner);
  kit_detail::flush(layout);
  return layout;
}

// One line in `style` at its own size, shrinking down to `minFontSize` when short of room.
AutoSizeText* optionLine(const QString& text, const TextStyle& style, qreal minFontSize,
                         Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
  AutoSizeText::Options o;
  o.style = style;
  o.maxLines = 1;
  o.minFontSize = minFontSize;
  o.alignment = alignment;
  return new AutoSizeText(text, o);
}

}  // namespace

namespace shared_widgets {

QWidget* buildCheckOption(const QString& label, bool value, std::function<void(bool)> onChanged,
                          const std::optional<TextStyle>& style) {
  auto* row = new QWidget();
  row->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = optionRowLayout(row);
  // The check box answers its own taps with the value it shows; the option hands it on as it is.
  auto* box = new SharedCheckBox(value, [onChanged](bool current) { onChanged(current); });
  box->setFixedSize(16, 16);
  layout->addSpacing(10);
  layout->addWidget(box);
  layout->addSpacing(10);
  layout->addWidget(optionLine(label, style.value_or(AppTheme::cur().checkLabel), 8), 1);
  auto* well = new InkWell(row, [onChanged, value] { onChanged(!value); });
  BoxDecoration d;
  d.fill = kit_detail::withAlpha(SharedColor::contrastColor, 96);
  d.radii = BoxDecoration::all(2);
  return new DecoratedBox(well, d, QMargins(2, 2, 2, 2), QMargins(2, 2, 2, 2));
}

QWidget* buildSelectAll(bool value) {
  auto* row = new QWidget();
  row->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = optionRowLayout(row);
  // No handler of its own: presses pass to whatever the caller made tappable around the row.
  auto* box = new SharedCheckBox(value);
  box->setFixedSize(24, 24);
  layout->addWidget(box);
  layout->addSpacing(5);
  const TextStyle style = AppTheme::cur().checkLabel;
  layout->addWidget(
      optionLine(KitLocal::localize(QStringLiteral("loc_qyrn_select_all"), QStringLiteral("全选")), style,
                 style.size.value_or(12)));
  layout->addStretch(1);
  return row;
}

QWidget* buildMemberTitle(const QString& text, bool bold, qreal fontSize) {
  AutoSizeText::Options o;
  o.style.color = SharedColor::contrastColor;
  o.style.size = fontSize;
  o.style.weight = bold ? 700 : 400;
  o.maxLines = 1;
  o.minFontSize = 6;
  o.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  auto* stack = new StackBox();
  stack->addLayer(
      new MemberTitleText(text, o, MemberTitleText::Paint::outline, SharedColor::primaryColor, 3));
  stack->addLayer(new MemberTitleText(text, o, MemberTitleText::Paint::shimmer));
  return stack;
}

}  // namespace shared_widgets
