#include "features/pages/drawer/setting_item.h"

#include <QtCore/QMargins>
#include <QtWidgets/QHBoxLayout>

#include "ui/kit/auto_size_text.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_tokens.h"

namespace {

// A row of the drawer's menus: icon and title at the start, value, badge and chevron at the end.
struct SettingRowStyle {
  int padding = 15;  // around the row, on every side
  int icon = 20;
  int textPx = tok::textBody;
  int minTextPx = tok::textTiny;  // a long text shrinks down to this before it is cut
  QMargins titlePadding{tok::gapSmall, 0, tok::gapSmall, 0};  // beside the title, between it and the icon
  QMargins badgePadding{tok::gapSmall, 0, tok::gapSmall,
                        0};  // beside a badge, between the value and the chevron
};
constexpr SettingRowStyle kSettingRowStyle{};

constexpr int kTitleShare = 15;
constexpr int kGapShare = 1;
constexpr int kValueShare = 10;

AutoSizeText* rowText(const QString& text, const QColor& color, Qt::Alignment alignment) {
  AutoSizeText::Options o;
  o.style.color = color;
  o.style.size = kSettingRowStyle.textPx;
  // Shrinks rather than wraps, down to a size still readable in a narrow drawer.
  o.minFontSize = kSettingRowStyle.minTextPx;
  o.maxLines = 1;
  o.alignment = alignment | Qt::AlignVCenter;
  o.textAlign = alignment == Qt::AlignRight ? TextAlign::end : TextAlign::start;
  auto* view = new AutoSizeText(text, o);
  view->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  return view;
}

}  // namespace

SettingItem::SettingItem(QWidget* icon, const QString& title, const QString& value,
                         std::function<void()> onTap, const Options& options, QWidget* parent)
    : TapArea(nullptr, std::move(onTap), parent), badge_(options.badge) {
  setObjectName("settingItem");
  auto* row = new QWidget();
  row->setAttribute(Qt::WA_TranslucentBackground);
  const SettingRowStyle& st = kSettingRowStyle;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(st.padding, st.padding, st.padding, st.padding);
  layout->setSpacing(0);

  // The title's part: icon and title, 15 shares.
  auto* key = new QWidget();
  auto* keyLayout = new QHBoxLayout(key);
  kit_detail::flush(keyLayout);
  if (icon) keyLayout->addWidget(icon, 0, Qt::AlignVCenter);
  title_ = rowText(title, options.keyColor.value_or(SharedColor::primaryColor), Qt::AlignLeft);
  title_->setContentsMargins(st.titlePadding);
  keyLayout->addWidget(title_, 1);
  // Each part first gets the width its texts want; what is left over, or missing, is shared
  // 15 : 1 : 10. So a long value ("1.4.2 (9.9.0)" with its badge) keeps a readable size in a
  // 300-wide drawer instead of shrinking into its fixed share.
  layout->addWidget(key, kTitleShare);
  layout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Ignored, QSizePolicy::Minimum));
  layout->setStretch(1, kGapShare);

  // The value's part: value, badge and chevron, 10 shares.
  auto* end = new QWidget();
  auto* endLayout = new QHBoxLayout(end);
  kit_detail::flush(endLayout);
  value_ = rowText(value, options.valueColor.value_or(SharedColor::primaryColorActive), Qt::AlignRight);
  endLayout->addWidget(value_, 1);
  if (badge_) {
    auto* padded = new QWidget();
    auto* badgeLayout = new QHBoxLayout(padded);
    badgeLayout->setContentsMargins(st.badgePadding);
    badgeLayout->addWidget(badge_);
    endLayout->addWidget(padded, 0, Qt::AlignVCenter);
  }
  endLayout->addWidget(rowIcon(StandardIcon::chevronRight), 0, Qt::AlignVCenter);
  layout->addWidget(end, kValueShare);
  setChild(row);
}

QString SettingItem::title() const {
  return title_->text();
}

QString SettingItem::value() const {
  return value_->text();
}

QWidget* SettingItem::rowIcon(StandardIcon icon, const std::optional<QColor>& color) {
  const int side = kSettingRowStyle.icon;
  auto* view = color ? new StandardIconView(icon, side, *color) : new StandardIconView(icon, side);
  view->setFixedSize(side, side);
  return view;
}

#include "moc_setting_item.cpp"
