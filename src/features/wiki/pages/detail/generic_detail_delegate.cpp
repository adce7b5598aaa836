/*
 * Implements the fallback detail page. The header comes from the table's entry descriptor when one
 * is registered, else from the table key and the id. The body lists the row's cells under their
 * column names. addGenericDetailDelegates fills the cache's factories without replacing
 * constructors already there.
 */
#include "features/wiki/pages/detail/generic_detail_delegate.h"

#include <QtCore/QMargins>
#include <QtWidgets/QVBoxLayout>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/data/data_set_inputs.h"
#include "base/sdk/formats/data_td.h"
#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/cache_startup.h"
#include "ui/game/wiki/data_entry.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/wiki_assets.h"

namespace {

// A table without a page of its own shows its raw fields, with room under the last one for the
// floating back button.
constexpr QMargins kGenericDetailPadding{tok::gap, tok::gap, tok::gap, 60};
constexpr int kGenericDetailGap = 2;

}  // namespace

QWidget* GenericDetailDelegate::buildIcon(const DataTDRow& row) {
  if (const std::shared_ptr<DataEntry> descriptor = entry()) return descriptor->icon(row);
  return shared_wiki_widgets::getAssetImage(QString());
}

QString GenericDetailDelegate::title(const DataTDRow& row) {
  const std::shared_ptr<DataEntry> descriptor = entry();
  // Without a descriptor the title is the key and the id cell as text, for example "items 12" when
  // the id reads 12.
  if (!descriptor) return QString::fromStdString(type + " " + tdValueToString(row.id()));
  QString text = descriptor->entryName(row);
  // Quests, NPC missions, melodies and maps show their name alone, as their own pages will.
  const bool plain = type == "quests" || type == "activities" || type == "hornskills" || type == "maps";
  const DataSetInputs& languages = ConfigManager::inputs;
  // The languages are read on every call, so a language change shows at the next rebuild without a
  // new delegate.
  if (!plain && languages.dataLang != languages.secondDataLang) {
    text += " [" + descriptor->entryName(row, true) + "]";
  }
  return text;
}

QWidget* GenericDetailDelegate::buildDetail(QWidget*, const DataTDRow& row) {
  QWidget* column = kit_detail::plainBox();
  column->setObjectName("genericDetail");
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(kGenericDetailPadding);
  layout->setSpacing(kGenericDetailGap);
  // A row without its table has no column names, so the body is only padding and stretch.
  if (row.td != nullptr) {
    const std::vector<std::string>& names = row.td->colNames();
    // The loop stops at the shorter of the names and the values. A row with fewer cells than
    // columns shows only its leading columns, and cells beyond the last name are not shown.
    for (std::size_t i = 0; i < names.size() && i < row.values.size(); ++i) {
      PropertyOptions value;
      value.value = QString::fromStdString(tdValueToString(row.values[i]));
      layout->addWidget(SharedGame::buildProperty(QString::fromStdString(names[i]), value));
    }
  }
  // The stretch keeps the property lines packed at the top when the body is shorter than the view.
  layout->addStretch(1);
  return column;
}

std::string GenericDetailDelegate::toString() const {
  return "GenericDetailDelegate(type: " + type + ", id: " + std::to_string(id) + ")";
}

void addGenericDetailDelegates(CacheClassFactories& classes) {
  for (const Cache::ClassRegistration& registration : Cache::detailDelegateClasses()) {
    // try_emplace keeps a constructor already present, which is why a table's own delegate must be
    // registered before this runs.
    classes.detailDelegates.try_emplace(
        std::string(registration.className),
        []() -> std::shared_ptr<DetailDelegateBase> { return std::make_shared<GenericDetailDelegate>(); });
  }
}
