// The wiki's building blocks: detail-page groups, property rows, linked entries, item
// combinations, small tables, rates and stars; the list row and the cards of the wiki pages;
// parameter chips, headings, the footer button and the separator. Stateless: every call builds a
// new view. The detail-page members of SharedGame are declared in app/kit/shared_game.h and
// defined here, in the layer that can reach the game data and the navigation.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/kit/text_style.h"
#include "gamedata/asset_image_ref.h"

class QWidget;
class DataTDRow;

// Named options of SharedGame::buildProperty.
struct PropertyOptions {
  std::function<void()> callback;
  std::optional<QString> value;
  std::optional<QColor> valueColor;  // primary
  QWidget* valueWidget = nullptr;
};

// Named options of SharedGame::buildRelatedEntry.
struct RelatedEntryOptions {
  std::optional<QString> iconNum;
  std::function<QString(const QString&)> nameMod;
  QWidget* nameSuffix = nullptr;
  std::function<QWidget*(QWidget*)> nameWidgetMod;
  QWidget* value = nullptr;
  std::optional<QString> valueText;
};

// Named options of SharedGame::buildItemMix.
struct ItemMixOptions {
  QWidget* arrowExt = nullptr;
  QWidget* groupTitle = nullptr;
  // (is input, index) to a value view, or null for none.
  std::function<QWidget*(bool, int)> valueBuilder;
};

// A cell of SharedGame::buildSimpleTable: a text, or a view placed unchanged.
struct SimpleCell {
  QString text;
  QWidget* view = nullptr;
  SimpleCell(QString t) : text(std::move(t)) {}              // NOLINT: a text converts
  SimpleCell(const char* t) : text(QString::fromUtf8(t)) {}  // NOLINT
  SimpleCell(QWidget* v) : view(v) {}                        // NOLINT: a view converts
};

class SharedColors {
 public:
  // Blue up to level 3, orange from 4.
  static QColor getQuestLevelColor(std::int64_t level);
};

namespace shared_wiki_widgets {

// The kit's picture of an asset named by the game data, with its tint resolved.
QWidget* assetRefImage(const AssetImageRef& ref);

// The translucent panel colour of detail pages: contrast at alpha 96.
QColor panelColor();

// Outlined text in `style`, stroke 3 in primary, left and vertically centred.
QWidget* buildCommonText(const QString& text, const TextStyle& style, int maxLines = 2);
// `count` stars of size × size; those below `filled` in `color`, the rest grey.
QWidget* buildWikiStars(int count, int filled, const QColor& color, int size = 10);

// --- Rows, headings, sheet -----------------------------------------------------------------
QWidget* buildParamValue(QWidget* icon, const QString& text,
                         const QColor& color = QColor::fromRgba(0xFFFFFFFF),
                         std::optional<int> length = std::nullopt);
QWidget* buildParamWidget(QWidget* icon, QWidget* value);
QWidget* buildEmptyValue();
QWidget* buildSubItem(QWidget* icon = nullptr, const QString& text = QString(),
                      const std::optional<QColor>& color = std::nullopt);
QWidget* buildWikiGroupWidget(const QString& title);
QWidget* buildWikiSubGroupWidget(const QString& title, QWidget* child = nullptr);
QWidget* buildFooterButton(QWidget* label, std::function<void()> onPressed, const QColor& color,
                           QWidget* icon);
QWidget* buildHorizonSeparator();

}  // namespace shared_wiki_widgets
