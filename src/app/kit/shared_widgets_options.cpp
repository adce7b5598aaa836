// shared_widgets: check options, the select-all box, member titles and the sign-in prompt.
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include "app/kit/auto_size_text.h"
#include "app/kit/controls_check_box.h"
#include "app/kit/controls_tap_area.h"
#include "app/kit/decorated_box.h"
#include "app/kit/ink_well.h"
#include "app/kit/kit_account.h"
#include "app/kit/kit_helpers.h"
#include "app/kit/kit_seams.h"
#include "app/kit/member_title_text.h"
#include "app/kit/shared_game.h"
#include "app/kit/shared_widgets.h"
#include "app/kit/stack_box.h"
#include "app/kit/theme.h"
#include "app/kit/theme_colors.h"

namespace {

// The layout is installed on owner with no margins or spacing, so every gap in a row is one the
// builders add explicitly.
QHBoxLayout* bareRow(QWidget* owner) {
  auto* layout = new QHBoxLayout(owner);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

QVBoxLayout* bareStack(QWidget* owner) {
  auto* layout = new QVBoxLayout(owner);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

// One line in `style` at its own size, shrinking down to `minFontSize` when short of room.
AutoSizeText* oneLine(const QString& text, const TextStyle& style, qreal minFontSize,
                      Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
  AutoSizeText::Options o;
  o.style = style;
  o.maxLines = 1;
  o.minFontSize = minFontSize;
  o.alignment = alignment;
  return new AutoSizeText(text, o);
}

// HTML fallback handed to KitLocal::localize for the online-service key; it is read with fromUtf8,
// so this source text must stay UTF-8.
const char* const kOnlineServiceInfo =
    "<p style=\"text-align:center;\"><span style=\"font-size:16px;\">APP使用云服务提供数据存储</span></p>"
    "<p style=\"text-align:center;\"><span style=\"font-size:16px;\"><br></span></p>"
    "<p style=\"text-align:center;\"><span "
    "style=\"font-size:16px;\">您的数据可以在登录后跨平台访问</span></p>"
    "<p style=\"text-align:center;\"><span style=\"font-size:16px;\"><br></span></p>"
    "<p style=\"text-align:center;\"><span style=\"font-size:16px;\">点按以注册/登录</span></p>"
    "<p></p>";

}  // namespace

namespace shared_widgets {

// A row of check box and label inside a rounded, faintly filled box with 2-pixel padding and
// margin. Two paths report changes: the check box reports the value it now shows, and the ink well
// over the whole row reports the negation of `value` as passed to this builder.
QWidget* buildCheckOption(const QString& label, bool value, std::function<void(bool)> onChanged,
                          const std::optional<TextStyle>& style) {
  auto* row = new QWidget();
  row->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = bareRow(row);
  // The check box answers its own taps with the value it shows; the option hands it on as it is.
  auto* box = new SharedCheckBox(value, [onChanged](bool current) { onChanged(current); });
  box->setFixedSize(16, 16);
  layout->addSpacing(10);
  layout->addWidget(box);
  layout->addSpacing(10);
  // The label takes all width left after the 16-pixel box and its two 10-pixel gaps, and may
  // shrink to 8 points before running out of room.
  layout->addWidget(oneLine(label, style.value_or(AppTheme::cur().checkLabel), 8), 1);
  // The row becomes the ink well's content, and the ink well is what the decorated box wraps.
  auto* well = new InkWell(row, [onChanged, value] { onChanged(!value); });
  BoxDecoration d;
  d.fill = kit_detail::withAlpha(SharedColor::contrastColor, 96);
  d.radii = BoxDecoration::all(2);
  return new DecoratedBox(well, d, QMargins(2, 2, 2, 2), QMargins(2, 2, 2, 2));
}

// The label's shrink floor is the theme style's own size (12 if unset), so a style that sets a
// size keeps that label at that size.
QWidget* buildSelectAll(bool value) {
  auto* row = new QWidget();
  row->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = bareRow(row);
  // No handler of its own: presses pass to whatever the caller made tappable around the row.
  auto* box = new SharedCheckBox(value);
  box->setFixedSize(24, 24);
  layout->addWidget(box);
  layout->addSpacing(5);
  const TextStyle style = AppTheme::cur().checkLabel;
  layout->addWidget(oneLine(KitLocal::localize(QStringLiteral("loc_qyrn_select_all"), QStringLiteral("全选")),
                            style, style.size.value_or(12)));
  // The trailing stretch keeps box and label packed at the left however wide the row is.
  layout->addStretch(1);
  return row;
}

// Two MemberTitleText layers share the same options, so their glyphs line up: one painted as an
// outline in the primary colour with width 3, added first, and one painted with the shimmer.
// Weight is 700 when bold, 400 otherwise, and the text may shrink to 6.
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

QWidget* buildNotLogin() {
  auto* content = new QWidget();
  content->setAttribute(Qt::WA_TranslucentBackground);
  auto* column = bareStack(content);
  // Stretches above and below keep the caption and paragraph centred vertically in whatever height
  // the area gets.
  column->addStretch(1);
  auto* caption =
      oneLine(KitLocal::localize(QStringLiteral("loc_common_not_login"), QStringLiteral("您尚未登录")),
              AppTheme::cur().name, AppTheme::cur().name.size.value_or(16), Qt::AlignCenter);
  caption->setContentsMargins(0, 0, 0, 0);
  auto* captionRow = new QWidget();
  captionRow->setAttribute(Qt::WA_TranslucentBackground);
  auto* captionLayout = bareRow(captionRow);
  // The stretches either side centre the caption horizontally; 15 pixels above and below separate
  // it from the paragraph.
  captionLayout->setContentsMargins(0, 15, 0, 15);
  captionLayout->addStretch(1);
  captionLayout->addWidget(caption);
  captionLayout->addStretch(1);
  column->addWidget(captionRow);
  // The centred paragraph of the wiki pages: one p element, centred, at 12 (a unitless size).
  const QString info = KitLocal::localize(QStringLiteral("loc_qyrn_online_service_info"),
                                          QString::fromUtf8(kOnlineServiceInfo));
  // The localized text already holds its own p elements; the outer element carries the centring
  // and size for all of them.
  column->addWidget(SharedGame::buildRubyText(
      QStringLiteral("<p style=\"text-align:center;font-size:12.0\">") + info + "</p>"));
  column->addStretch(1);
  // The whole area, its empty parts included, opens the account dialog; its result is not used.
  auto* area = new TapArea(content, nullptr);
  area->setOnTap([area] { KitAccount::requestLogin(area); });
  // Expanding lets the tap area take all the space its parent offers, so taps anywhere in it reach
  // the login request.
  area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  return area;
}

}  // namespace shared_widgets
