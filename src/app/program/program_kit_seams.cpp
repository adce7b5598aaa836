#include "app/program/program_kit_seams.h"

#include <QtWidgets/QWidget>

#include <limits>
#include <memory>

#include "base/sdk/core/errors.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/formats/data_td_row.h"
#include "base/sdk/formats/td_value.h"
#include "domain/gamedata/asset_image_ref.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "ui/game/wiki/data_entry.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/kit_seams.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme_colors.h"

namespace {

class CacheKitGameData : public KitGameData {
 public:
  std::optional<std::string> gameColourText(int position) const override {
    const TableRows& rows = Cache::getTableRows("colors");
    if (position < 0 || static_cast<std::size_t>(position) >= rows.size()) return std::nullopt;
    const TdValue* cell = rows[static_cast<std::size_t>(position)]->getField("Colour 1");
    if (!cell) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(cell)) return *text;
    return tdValueToString(*cell);
  }

  bool checkBelowVersion() const override { return Cache::checkBelowVersion(); }

  std::optional<KitWikiEntry> wikiEntry(const QString& type, qint64 id) const override {
    // The key comes from outside text: only a registered one is looked up.
    const std::string table = type.toStdString();
    const std::shared_ptr<DataEntry> entry = DataEntry::of(table);
    if (!entry) return std::nullopt;
    const DataTDRow* row = Cache::getTableRowByIDSafely(table, id);
    if (!row) return std::nullopt;
    try {
      KitWikiEntry out{entry->url(*row), entry->entryName(*row), {}};
      // The picture as data: a link builds no icon view.
      const AssetImageRef icon = entry->iconRef(*row);
      out.iconName = QString::fromStdString(icon.name);
      out.iconTint = shared_wiki_widgets::assetRefTint(icon.tint);
      return out;
    } catch (const DataError& e) {
      // A row that breaks what its entry reads (downloaded data): the text shows no link.
      Logger::get("kit.wiki")
          .warning("no wiki link to " + table + " " + std::to_string(id) + ": " + e.what());
      return std::nullopt;
    }
  }
};

class LocalKitTexts : public KitLocal {
 public:
  QString tr(const QString& key, const QString& defaultText) const override {
    const std::string def = defaultText.toStdString();
    return QString::fromStdString(Local::tr(key.toStdString(), Local::TrOptions{.def = def}));
  }
  QString replaceRef(const QString& text) const override {
    return QString::fromStdString(Local::replaceRef(text.toStdString()));
  }
};

class KitGameColors : public GameColorResolver {
 public:
  GameColor gameColorById(std::int64_t id) const override {
    // An id no int holds is beyond every table: the kit's colour for a missing row.
    const bool fits = id >= 0 && id <= std::numeric_limits<int>::max();
    return GameColor{shared_widgets::getGameColorById(fits ? static_cast<int>(id) : -1).rgba()};
  }
};

}  // namespace

void installProgramKitSeams() {
  KitGameData::install(std::make_shared<CacheKitGameData>());
  KitLocal::install(std::make_shared<LocalKitTexts>());
  GameColorResolver::install(std::make_shared<KitGameColors>());
  // The localised texts write monster links in the theme's active colour: they follow the
  // palette editor's changes too, not only the root's builds. Subscribed once, for the process
  // (never destroyed, so it outlives the notifier's channel at exit).
  static const FlowSubscription* followActiveColour =
      new FlowSubscription(SharedGame::colorState().controller().listen([] {
        if (SharedColor::assigned())
          Local::setActivePrimaryColor(SharedColor::primaryColorActive.rgb() & 0xFFFFFFu);
      }));
  (void)followActiveColour;
}
