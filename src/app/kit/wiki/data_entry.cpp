/*
 * Gives the wiki blocks a name, an icon and a detail address for rows of six tables.
 * addStubDataEntries registers one factory per entry class name, and each factory builds a
 * StubDataEntry. A stub holds the table key and two plain functions: one turns a row id into a
 * localized name through Local, the other builds the icon view from the row's columns.
 * DataEntry::of later hands out the handler the cache made for a table, but only when it is a
 * DataEntry.
 */
#include "app/kit/wiki/data_entry.h"

#include <QtWidgets/QWidget>

#include "app/kit/wiki/wiki_blocks.h"
#include "app/kit/wiki_assets.h"
#include "gamedata/armor_row.h"
#include "gamedata/cache.h"
#include "gamedata/cache_startup.h"
#include "gamedata/item_row.h"
#include "gamedata/local.h"
#include "gamedata/monster_row.h"
#include "gamedata/quest_row.h"
#include "gamedata/row_values.h"
#include "gamedata/skill_row.h"
#include "sdk/core/errors.h"
#include "sdk/formats/data_td_row.h"

namespace {

// A row whose id holds anything other than a 64-bit integer gets id 0, so the name function is
// asked for entry 0 rather than failing.
std::int64_t entryRowId(const DataTDRow& row) {
  const auto* id = std::get_if<std::int64_t>(&row.id());
  return id == nullptr ? 0 : *id;
}

// One stub per table: how the name and the icon are read; the address is the common one.
class StubDataEntry : public DataEntry {
 public:
  using NameFn = std::string (*)(std::int64_t);
  using IconFn = QWidget* (*)(const DataTDRow&);
  // The key is used only to build addresses; name and icon are plain function pointers, so a stub
  // holds nothing beyond these three fields.
  StubDataEntry(QString key, NameFn name, IconFn icon) : key_(std::move(key)), name_(name), icon_(icon) {}
  QString entryName(const DataTDRow& row) const override {
    return QString::fromStdString(name_(entryRowId(row)));
  }
  QWidget* icon(const DataTDRow& row) const override {
    try {
      return icon_(row);
    } catch (const std::exception&) {
      // A row without the icon columns shows the placeholder rather than nothing.
      return shared_wiki_widgets::getAssetImage(QString());
    }
  }
  QString url(const DataTDRow& row) const override { return detailUrl(key_, row); }

 private:
  QString key_;
  NameFn name_;
  IconFn icon_;
};

std::string questEntryName(std::int64_t id) {
  return Local::getQuestName(id);
}
std::string missionEntryName(std::int64_t id) {
  return Local::getNPCMissionName(id);
}
std::string itemEntryName(std::int64_t id) {
  return Local::getItemName(id);
}
std::string monsterEntryName(std::int64_t id) {
  return Local::getMonsterName(id);
}
std::string armorEntryName(std::int64_t id) {
  return Local::getArmorName(id);
}
std::string skillEntryName(std::int64_t id) {
  return Local::getSkillName(id);
}

QWidget* itemEntryIcon(const DataTDRow& row) {
  return shared_wiki_widgets::assetRefImage(ItemRow::icon(row));
}
QWidget* monsterEntryIcon(const DataTDRow& row) {
  return shared_wiki_widgets::assetRefImage(MonsterRow::icon(row));
}
QWidget* skillEntryIcon(const DataTDRow& row) {
  return shared_wiki_widgets::assetRefImage(SkillRow::icon(row));
}
// Armor builds its icon from the armor type and rarity columns, cast to int, rather than from an
// asset reference.
QWidget* armorEntryIcon(const DataTDRow& row) {
  return shared_wiki_widgets::buildArmorIcon(static_cast<int>(ArmorRow::armorType(row)),
                                             static_cast<int>(ArmorRow::rarity(row)));
}
QWidget* questEntryIcon(const DataTDRow& row) {
  return shared_wiki_widgets::buildQuestIcon(QuestRow::type(row));
}
// No column is read here: every activity row gets the quest icon of type 0.
QWidget* missionEntryIcon(const DataTDRow&) {
  return shared_wiki_widgets::buildQuestIcon(0);
}

}  // namespace

QString DataEntry::detailUrl(const QString& tableKey, const DataTDRow& row) {
  return QStringLiteral("app://enddrawer/detail/") + tableKey + QStringLiteral("?id=") +
         QString::fromStdString(tdValueToString(row.id()));
}

std::shared_ptr<DataEntry> DataEntry::of(std::string_view table) {
  // Checking hasEntryHandler first means getEntryHandler is asked only for a table the cache
  // knows.
  if (!Cache::hasEntryHandler(table)) return nullptr;
  return std::dynamic_pointer_cast<DataEntry>(Cache::getEntryHandler(table));
}

void addStubDataEntries(CacheClassFactories& classes) {
  // The keys passed below are literals, so the captured pointer stays valid; each factory call
  // converts the key anew and makes a fresh stub.
  const auto add = [&](const char* cls, const char* key, StubDataEntry::NameFn name,
                       StubDataEntry::IconFn icon) {
    classes.entries.try_emplace(cls, [key, name, icon]() -> std::shared_ptr<DataEntryBase> {
      return std::make_shared<StubDataEntry>(QString::fromLatin1(key), name, icon);
    });
  };
  add("DataEntryItems", "itemdata", itemEntryName, itemEntryIcon);
  add("DataEntryMonsters", "monsters", monsterEntryName, monsterEntryIcon);
  add("DataEntryQuests", "quests", questEntryName, questEntryIcon);
  // Activities take their names from the NPC mission texts.
  add("DataEntryNpcMissions", "activities", missionEntryName, missionEntryIcon);
  add("DataEntryArmor", "armordata", armorEntryName, armorEntryIcon);
  add("DataEntrySkill", "skillcommondata", skillEntryName, skillEntryIcon);
}
