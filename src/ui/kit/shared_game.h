// Builders with the look of the game's own menus: captions, bands, stroke backgrounds, texts,
// tags, menu buttons, segments, element icons and panels. Every builder returns a new view.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/flow/flow_state.h"
#include "ui/kit/html_fragment.h"
#include "ui/kit/text_paint.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"

class QWidget;
class ImageView;
struct PropertyOptions;
struct RelatedEntryOptions;
struct ItemMixOptions;
struct SimpleCell;
class DataTDRow;
class NineSliceView;

// Named options of SharedGame::buildTappableText.
struct TappableTextOptions {
  std::optional<QColor> color;  // primaryActive
  qreal fontsize = tok::textLarge;
  int fontweight = 400;
  int maxLines = 1;
  TextAlign textAlign = TextAlign::start;
};

// Named options of SharedGame::buildRadioButton.
struct RadioButtonOptions {
  std::optional<QColor> activeColor;    // primaryActive
  std::optional<QColor> borderColor;    // primary at alpha 128
  int height = 24;                      // of every segment
  std::optional<QColor> inactiveColor;  // inactive at alpha 60
};

// Named options of SharedGame::buildTooltip.
struct TooltipOptions {
  std::optional<QColor> bgColor;      // black at alpha 192
  std::optional<QColor> borderColor;  // white at alpha 128
  int duration = 1000;                // ms the bubble stays after the release
  std::optional<int> width;           // as wide as its content
};

class SharedGame {
 public:
  // --- Pictures of the theme -------------------------------------------------------------
  // Fired when a palette colour changes at run time; the stroke backgrounds follow it.
  static FlowVoid& colorState();
  // Pink of afflicted gear rows.
  static QColor afflictedColor() { return palette::afflicted; }

  static NineSliceView* captionBGHalf();  // half caption band in primary
  static NineSliceView* captionBGTab();   // tab caption band in primary
  static NineSliceView* getFullCaption(const QColor& color);
  static NineSliceView* getMainButton(const QColor& color);
  // The main button's ornament, multiplied by `color`, inset 3 across and 2 along.
  static QWidget* getMainButtonDecor(const QColor& color);

  // Stroke backgrounds: rebuilt on colorState(), reading the palette again each time.
  static QWidget* strokeIconBg();      // frame behind entry icons
  static QWidget* strokeSubIconBg();   // frame behind small skill and decoration icons
  static QWidget* strokeLineBgSync();  // line band of gear rows in the search results
  static QWidget* strokeLineBg();      // empty box
  static QWidget* strokeSubLineBg();   // empty box
  static QWidget* strokeCardLineBg();  // empty box
  // ui/stroke_icon_bg_10 tinted with the background colour, stretched (not following colorState).
  static ImageView* iconBg();

  // The small attribute icons: "img_icon_prop/img_icon_prop_" + n, and its picture.
  static QString getGameIconName(int n);
  static QWidget* getGameIcon(int n);

  // --- Toasts (defined by the shell's toast layer) --------------------------------------------
  // The text as a toast: white, 14 px, centred; on `color`, or the toast layer's default for none.
  static void showWarning(const QString& text, std::optional<QColor> color = std::nullopt);

  // --- Texts -----------------------------------------------------------------------------
  // The text after reference expansion, rendered as HTML with the application tags made by a
  // new tag factory; links follow LinkHandler::dispatch.
  static QWidget* buildRubyText(const QString& text, HtmlStyleBuilder styleBuilder = nullptr);
  // Auto-shrinking caption text in primary, 10 px, at least 12 px, no line limit.
  static QWidget* buildText(const QString& text, Qt::Alignment align = Qt::AlignCenter);
  static QWidget* buildNone();
  using TappableTextOptions = ::TappableTextOptions;
  static QWidget* buildTappableText(const QString& text, const TappableTextOptions& options = {});

  // --- Tags, badges, buttons ---------------------------------------------------------------
  static QWidget* buildTag(const QString& text);
  // A 160 × 25 tab in primary with the text in contrast, inset 10 on the left.
  static QWidget* buildCaptionTab(const QString& text);
  static QWidget* buildBadge(const QString& text);
  static QWidget* buildMainButton(const QString& caption, std::function<void()> onPressed);
  static QWidget* buildMainSubButton(const QString& caption, std::function<void()> onPressed,
                                     int width = 150);
  using RadioButtonOptions = ::RadioButtonOptions;
  // One segment; `position` 0 first, 1 middle, 2 last, anything else a single segment.
  static QWidget* buildRadioButton(int position, QWidget* content, bool selected, int width,
                                   const RadioButtonOptions& options = {});

  // --- Tooltip -----------------------------------------------------------------------------
  // `view` wrapped so that pressing it shows a bubble with `text` (HTML) above it.
  using TooltipOptions = ::TooltipOptions;
  static QWidget* buildTooltip(QWidget* view, const QString& text, const TooltipOptions& options = {});

  // --- Icons and panels --------------------------------------------------------------------
  static QWidget* buildElementIcon(int element, bool isWeapon = false);
  static QWidget* buildArtianPartIcon(qint64 partKind, int rarity);
  static QWidget* buildSection(QWidget* child);
  static QWidget* buildGroupPanel(QWidget* header, QWidget* body,
                                  const std::optional<QColor>& bgcolor = std::nullopt);
  static QWidget* buildGroupTitle(const QString& title, QWidget* trailingIcon = nullptr);
  // The favourite star on the bottom-right corner of `icon`, for the entry at `address` (its
  // app:// address, also its key in the starred list); `compact` for list rows. Defined in
  // ui_game, which reaches the user data.
  static QWidget* buildStarIcon(QWidget* icon, bool compact, const QString& address);

  // --- Detail-page blocks (defined in ui_game, ui/game/wiki/wiki_blocks.h) -----------------
  // A collapsible group whose collapsed flag is the preferences store's bool under `key`
  // (absent: open). A tap writes the negated flag, then calls `onChanged` with it; the caller
  // rebuilds. The children stand in a left-aligned column at most `columnWidth` wide (the width
  // of the detail pages' drawer), narrower where the group has less room; 0 lets them take the
  // group's whole width (a full-window page).
  static QWidget* buildDetailGroup(const QString& caption, const std::vector<QWidget*>& children,
                                   const std::string& key, std::function<void(bool)> onChanged,
                                   int columnWidth = 420);
  static QWidget* buildCollapseGroup(const QString& caption, std::function<void()> onTap, bool collapsed);
  static QWidget* buildDetailSubGroup(const QString& text);
  static QWidget* buildProperty(const QString& caption, const PropertyOptions& options);
  static QWidget* buildRarityProperty(int rarity);
  static QWidget* buildPropertyRubyText(const QString& html,
                                        const std::optional<QString>& style = std::nullopt);
  // Empty view (and one log line) when the table or row is missing; the views of `options`
  // (name suffix, value) are deleted then.
  static QWidget* buildRelatedEntry(std::int64_t id, const std::string& table,
                                    const RelatedEntryOptions& options);
  static QWidget* buildRelatedQuest(std::int64_t questId, QWidget* value = nullptr);
  static QWidget* buildRelatedMission(std::int64_t activityId, std::int64_t missionId,
                                      QWidget* value = nullptr);
  static QWidget* buildUnlockGroup(std::int64_t itemId, std::int64_t monsterId, std::int64_t questId);
  static QWidget* buildItemMix(const std::vector<std::int64_t>& inputIds,
                               const std::vector<std::int64_t>& inputNums,
                               const std::vector<std::int64_t>& outputIds,
                               const std::vector<std::int64_t>& outputNums, const ItemMixOptions& options);
  static QWidget* buildSimpleTable(int rows, int columns, const std::function<SimpleCell(int, int)>& cell);
  static QWidget* buildCell(QWidget* child, int width, bool contrast = false);
  static QWidget* buildHeaderCell(const QString& text, int width = 60);
  static QWidget* buildRate(int rate, std::function<QString(const QString&)> nameMod = nullptr);
  static QWidget* buildStars(int count);
  static QWidget* buildTips(const QString& html, QWidget* icon);
  // The position (1-based) of a mission among the distinct consecutive mission ids of the
  // activity's objectives; the number of distinct ids when it never occurs.
  static int missionPosition(const DataTDRow& activity, std::int64_t missionId);

  // Table lookups behind the icon builders, for tests and tools.
  static QString elementIconName(int element, bool isWeapon);
  static int artianPartIconNumber(qint64 partKind);
};
