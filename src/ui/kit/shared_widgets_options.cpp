// shared_widgets: check options, the select-all box and member titles.
#include <QtCore/QMargins>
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
#include "ui/kit/theme_tokens.h"

namespace {

// shared_widgets' check option: a check box and its label in a rounded translucent box.
struct CheckOptionStyle {
  int box = 16;
  int gap = tok::gap;  // before and after the check box
  int minTextPx = tok::textTiny;
  qreal radius = tok::cornerSmall;
  QMargins padding{2, 2, 2, 2};  // inside the box
  QMargins margin{2, 2, 2, 2};   // outside it
};
constexpr CheckOptionStyle kCheckOption{};

// shared_widgets' select-all row: a check box and its label.
struct SelectAllStyle {
  int box = 24;
  int gap = tok::gapSmall;
  int textPx = tok::textBody;  // when the check label's style has no size of its own
};
constexpr SelectAllStyle kSelectAll{};

// shared_widgets' member title: an outlined, shimmering name.
struct MemberTitleStyle {
  int minTextPx = tok::textMin;
  int weight = 400;
  int boldWeight = 700;
  qreal stroke = tok::thickOutline;
};
constexpr MemberTitleStyle kMemberTitle{};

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
  const CheckOptionStyle& st = kCheckOption;
  auto* row = new QWidget();
  row->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = optionRowLayout(row);
  // The check box answers its own taps with the value it shows; the option hands it on as it is.
  auto* box = new SharedCheckBox(value, [onChanged](bool current) { onChanged(current); });
  box->setFixedSize(st.box, st.box);
  layout->addSpacing(st.gap);
  layout->addWidget(box);
  layout->addSpacing(st.gap);
  layout->addWidget(optionLine(label, style.value_or(AppTheme::cur().checkLabel), st.minTextPx), 1);
  auto* well = new InkWell(row, [onChanged, value] { onChanged(!value); });
  BoxDecoration d;
  d.fill = kit_detail::withAlpha(SharedColor::contrastColor, 96);
  d.radii = BoxDecoration::all(st.radius);
  return new DecoratedBox(well, d, st.padding, st.margin);
}

QWidget* buildSelectAll(bool value) {
  auto* row = new QWidget();
  row->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = optionRowLayout(row);
  // No handler of its own: presses pass to whatever the caller made tappable around the row.
  auto* box = new SharedCheckBox(value);
  box->setFixedSize(kSelectAll.box, kSelectAll.box);
  layout->addWidget(box);
  layout->addSpacing(kSelectAll.gap);
  const TextStyle style = AppTheme::cur().checkLabel;
  layout->addWidget(
      optionLine(KitLocal::localize(QStringLiteral("loc_qyrn_select_all"), QStringLiteral("全选")), style,
                 style.size.value_or(kSelectAll.textPx)));
  layout->addStretch(1);
  return row;
}

QWidget* buildMemberTitle(const QString& text, bool bold, qreal fontSize) {
  AutoSizeText::Options o;
  o.style.color = SharedColor::contrastColor;
  o.style.size = fontSize;
  const MemberTitleStyle& st = kMemberTitle;
  o.style.weight = bold ? st.boldWeight : st.weight;
  o.maxLines = 1;
  o.minFontSize = st.minTextPx;
  o.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  auto* stack = new StackBox();
  stack->addLayer(
      new MemberTitleText(text, o, MemberTitleText::Paint::outline, SharedColor::primaryColor, st.stroke));
  stack->addLayer(new MemberTitleText(text, o, MemberTitleText::Paint::shimmer));
  return stack;
}

}  // namespace shared_widgets
