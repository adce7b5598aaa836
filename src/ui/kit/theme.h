// The application's text theme and its table of 35 named text styles.
#pragma once

#include <QtCore/QStringList>
#include <QtGui/QFont>

#include <array>

#include "ui/kit/text_style.h"

// The 35 styles, in their fixed order. Styles 0–23 and 26 copy the palette when the table is
// made; the others are fixed colours.
class AppStyleSetting {
 public:
  static constexpr int kCount = 35;

  TextStyle title, groupTitle, tableHeader, button, header, name, label, body, bodyLight, listTitle, caption,
      headerCell, newsCategory, groupCaption, tag, detailTitle, checkLabel, selectedItem, unselectedItem,
      tiny, newsDate, link, optionText, optionHighlight, skillLevelMax, skillLevelOver, plainBold, skillLevel,
      skillLevelNone, skillExcluded, meatLevel0, meatLevel1, meatLevel2, meatLevel3, meatLevel4;

  // Made from the palette as it is now (it must be assigned).
  AppStyleSetting();

  // The caption of one segment of a segmented button.
  static TextStyle radioButton(bool selected);

  // Style `i` of the order above, and its name.
  const TextStyle& at(int i) const { return *members()[i]; }
  static const char* nameAt(int i);

 private:
  std::array<const TextStyle*, kCount> members() const;
};

// The standard type-scale roles of the text theme.
enum class TextRole {
  displayLarge,
  displayMedium,
  displaySmall,
  headlineLarge,
  headlineMedium,
  headlineSmall,
  titleLarge,
  titleMedium,
  titleSmall,
  bodyLarge,
  bodyMedium,
  bodySmall,
  labelLarge,
  labelMedium,
  labelSmall,
};

class AppTheme {
 public:
  // The one style table, made at its first read from the palette of that moment; it lives for
  // the rest of the process, also across restarts of the root view.
  static const AppStyleSetting& cur();

  // The theme's font list: the family the look was designed with, then a CJK family installed
  // everywhere we run, so Chinese default texts have glyphs.
  static QStringList fontFamilies();
  static QFont baseFont();
  // The style of role `role` (roles the theme leaves alone give an empty style).
  static TextStyle textRole(TextRole role);
  // What a text without a style of its own draws with (body medium).
  static TextStyle defaultTextStyle() { return textRole(TextRole::bodyMedium); }
};
