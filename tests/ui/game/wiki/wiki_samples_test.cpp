/*
 * Builds the three wiki screenshot samples on the installed data set, and skips when its bundle
 * file is absent. Entry factories for the linked tables are registered first. Each sample is then
 * shown at 480x1600 and checked never to show the no-data label. Every sample except wiki.rows
 * must also hold at least one detail link.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QLabel>

#include <filesystem>

#include "domain/gamedata/cache_startup.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/game/wiki/wiki_samples.h"
#include "ui/shell/ui_samples.h"
#include "wiki_test_support.h"

namespace {

class WikiSamples : public KitTest {};

// The screenshot samples load the installed data set themselves and show rows of it.
TEST_F(WikiSamples, EverySampleBuildsOnTheInstalledSet) {
  if (!std::filesystem::exists(std::filesystem::path(OLLARO_BUILD_ROOT) / "assets" / "data" / "bundle.bd"))
    GTEST_SKIP() << "no installed data set: build the dataset_default target";
  CacheClassFactories entries;
  for (const auto& [key, cls] : kNamedEntryTables) {
    const QString table = QString::fromLatin1(key);
    // Each registered class name gets a factory making a NamedEntry for its table; the table name
    // is copied into the lambda because the loop variable ends.
    entries.entries[cls] = [table]() -> std::shared_ptr<DataEntryBase> {
      return std::make_shared<NamedEntry>(table);
    };
  }
  addWikiSamples(entries);
  for (const char* name : {"wiki.blocks", "wiki.panels", "wiki.rows"}) {
    QWidget* view = UiSamples::build(QLatin1String(name));
    ASSERT_NE(view, nullptr) << name;
    auto owner = shown(view, QSize(480, 1600));
    for (const QLabel* label : view->findChildren<QLabel*>())
      EXPECT_NE(label->text(), QStringLiteral("no installed data set")) << name;
    // Rows of the set reached the panels: linked entries are there.
    bool linked = false;
    for (const QWidget* w : view->findChildren<QWidget*>())
      linked =
          linked || w->property("entryUrl").toString().startsWith(QLatin1String("app://enddrawer/detail/"));
    // wiki.rows is left out of the link check.
    if (QLatin1String(name) != QLatin1String("wiki.rows")) {
      EXPECT_TRUE(linked) << name;
    }
  }
}

}  // namespace
