// One row of a drawer page (menu, settings, developer): icon, title, value, an optional badge and
// the "next" chevron, padded 15 on every side; beyond what the texts need, the width is shared
// 15 (title) : 1 (gap) : 10 (value, badge and chevron). The whole padded row takes the tap, its empty parts
// included, and the keyboard (Tab, then Space or Enter).
#pragma once

#include <QtGui/QColor>

#include <functional>
#include <optional>

#include "ui/kit/controls_tap_area.h"
#include "ui/kit/standard_icons.h"

class AutoSizeText;

// Named options of SettingItem.
struct SettingItemOptions {
  QWidget* badge = nullptr;          // after the value, padded 5 across
  std::optional<QColor> keyColor;    // the title's colour; primary by default
  std::optional<QColor> valueColor;  // the value's colour; primaryActive by default
};

class SettingItem : public TapArea {
  Q_OBJECT

 public:
  using Options = SettingItemOptions;

  SettingItem(QWidget* icon, const QString& title, const QString& value, std::function<void()> onTap,
              const Options& options = {}, QWidget* parent = nullptr);

  QString title() const;
  QString value() const;
  QWidget* badge() const { return badge_; }
  AutoSizeText* titleText() const { return title_; }
  AutoSizeText* valueText() const { return value_; }

  // The 20-pixel row icon of the kit's standard set, in the icon's palette colour unless `color`
  // says otherwise.
  static QWidget* rowIcon(StandardIcon icon, const std::optional<QColor>& color = std::nullopt);

 private:
  AutoSizeText* title_;
  AutoSizeText* value_;
  QWidget* badge_;
};
