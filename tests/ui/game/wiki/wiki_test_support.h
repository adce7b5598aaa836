// Shared set-up of the wiki block tests: the kit's fixture, an in-memory preferences store, small
// game tables served to the cache, and a test entry descriptor with names by id.
#pragma once

#include <map>
#include <memory>

#include "base/sdk/core/memory_preferences_store.h"
#include "base/sdk/formats/data_td_row.h"
#include "base/sdk/formats/td_op.h"
#include "base/sdk/formats/td_relation.h"
#include "base/sdk/service/dizezo.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/game_tables.h"
#include "domain/gamedata/persist.h"
#include "ui/game/wiki/data_entry.h"
#include "ui/kit/ink_well.h"
#include "ui/kit/kit_test_support.h"
#include "ui/kit/wiki_assets.h"
#include "ui/shell/init.h"
#include "ui/shell/shell_data.h"

class NamedEntry : public DataEntry {
 public:
  explicit NamedEntry(QString key) : key_(std::move(key)) {}
  QString typeName() const override { return key_; }
  DataTD* dataTable(std::optional<std::string_view>) const override {
    return Cache::loadedTable(key_.toStdString());
  }
  QString entryName(const EntryRow& row, bool) const override {
    return QStringLiteral("name") + QString::number(row.id());
  }
  AssetImageRef iconRef(const EntryRow&) const override { return {}; }
  QString url(const EntryRow& row) const override {
    return QStringLiteral("app://enddrawer/detail/") + key_ + QStringLiteral("?id=") +
           QString::number(row.id());
  }

 private:
  QString key_;
};

// The tables the wiki blocks link to, with the class names the cache registers them under.
inline const std::pair<const char*, const char*> kNamedEntryTables[] = {
    {"itemdata", "DataEntryItems"},  {"monsters", "DataEntryMonsters"},
    {"quests", "DataEntryQuests"},   {"activities", "DataEntryNpcMissions"},
    {"armordata", "DataEntryArmor"}, {"skillcommondata", "DataEntrySkill"}};

class WikiTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // Put back at the end: tests that loaded the default set once per process keep its store.
    previousStore = persist::sp;
    persist::sp = std::make_shared<MemoryPreferencesStore>();
    // The developer-mode switch is read and written through the service client's store: an
    // in-memory one, so parallel test processes never meet in a shared settings file.
    Dizezo::setPreferencesStore(persist::sp);
    // The program's neutral shell data, which writes the switch to that store: a shell test
    // earlier in the process leaves its fake one installed.
    ShellData::install(nullptr);
    Init::resetForTests();
    Cache::handlers = {};
    for (const auto& [key, cls] : kNamedEntryTables) {
      Cache::handlers[key] = DataEntryHandler{std::make_shared<NamedEntry>(QString::fromLatin1(key))};
    }
  }
  void TearDown() override {
    Cache::handlers = {};
    persist::sp = previousStore;
    Init::resetForTests();
    KitTest::TearDown();
  }
  void link(const std::string& source, const std::vector<std::pair<std::string, std::string>>& columns) {
    TdOp::loadRelations({TDRelation(source, columns, Cache::tableSource())}, Cache::tableSource());
  }
  GameTables data;
  std::shared_ptr<PreferencesStore> previousStore;
};

// The views of type T below `root` in creation order.
template <class T>
QList<T*> all(const QWidget* root) {
  return root->findChildren<T*>();
}
