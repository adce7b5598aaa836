/*
 * Adds the "wiki.entries" UI sample: one card per wiki entry handler, shown in a grid under a line
 * of rich-text wiki links. Each card shows the first row of its entry's table, except that weapons
 * use the first switch axe and items the first with a recipe. The custom-talisman entry gets a
 * fixed sample talisman instead. Cards are built on demand by the grid from a shared list that its
 * builder keeps alive.
 */
#include "features/wiki/entries/entry_samples.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <vector>

#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/user_talisman.h"
#include "domain/gamedata/weapon_type.h"
#include "domain/wiki/values/item_mix_values.h"
#include "ui/game/wiki/data_entry.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/game/wiki/wiki_layout.h"
#include "ui/game/wiki/wiki_samples.h"
#include "ui/kit/dynamic_grid.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/nav.h"
#include "ui/shell/ui_samples.h"

namespace {

// The width given to the sample grid for each card.
constexpr int kCardWidth = 260;
// Fixed width of the column holding the entry's icon suffix.
constexpr int kSuffixColumn = 56;

// One card of the sample: a table row, or the sample talisman.
struct EntryCardSample {
  std::shared_ptr<DataEntry> entry;
  const DataTDRow* row = nullptr;
  const UserTalisman* talisman = nullptr;
};

// A saved talisman to show the custom-talisman card with: two skills, a weapon-type slot.
const UserTalisman& sampleTalisman() {
  // Built once, on the first call, from the cache's skill rows, so the first call must come after
  // the data is loaded. With fewer than two skill rows the skills keep their defaults. The third
  // skill pair is {0, 0}, and the slots are 3, 5 and 0.
  static const UserTalisman talisman = [] {
    UserTalisman t;
    t.id = 1;
    t.rarity = 5;
    const TableRows& skills = Cache::getTableRows("skillcommondata");
    if (skills.size() >= 2) {
      t.skills = {{EntryRow(*skills[0]).id(), 2}, {EntryRow(*skills[1]).id(), 1}, {0, 0}};
    }
    t.slots = {3, 5, 0};
    return t;
  }();
  return talisman;
}

// The first row of the entry's table; for weapons a switch axe, which shows every kind of chip,
// and for items the first one with a recipe.
const DataTDRow* firstRow(std::string_view key, const DataEntry& entry) {
  // Weapons read the switch axe's table; every other key reads the entry's default table. An item
  // table with no recipe row falls back to its first row.
  const TableRows* rows = key == "weapons" ? entry.data(weaponTypeName(WeaponType::slashaxe)) : entry.data();
  if (rows == nullptr || rows->empty()) return nullptr;
  if (key == "itemdata") {
    for (const DataTDRow* row : *rows)
      if (ItemMixValues::pick(*row).kind == ItemMixPick::Kind::recipe) return row;
  }
  return rows->front();
}

QWidget* richTextSample(const std::vector<EntryCardSample>& cards) {
  QString html = QStringLiteral("<p>Wiki links:");
  for (const EntryCardSample& card : cards) {
    // The talisman card has no row and gets no generated link.
    if (card.row == nullptr) continue;
    for (const auto& [key, handler] : Cache::handlers) {
      // Every handler key whose entry is this card's entry adds a tag, so an entry registered
      // under two keys gives two links.
      if (handler.entry == card.entry) {
        html += QStringLiteral(" <wiki type=\"%1\" id=\"%2\"></wiki>")
                    .arg(QString::fromStdString(key))
                    .arg(EntryRow(*card.row).id());
      }
    }
  }
  // A fixed custom-talisman tag with id 1, the same id as sampleTalisman.
  html += QStringLiteral(" <wiki type=\"customamulet\" id=\"1\">(no link)</wiki></p>");
  auto* text = SharedGame::buildRubyText(html);
  return wiki_detail::panelBox(text, shared_wiki_widgets::panelColor(), 0, QColor(), QMargins(8, 6, 8, 6),
                               QMargins(2, 2, 2, 2));
}

QWidget* entriesSample() {
  // Without a loaded data set the sample is only this label.
  if (!loadWikiSampleData()) return new QLabel(QStringLiteral("no installed data set"));
  // Held by a shared_ptr so the grid's builder lambda keeps the list alive for as long as it keeps
  // the builder.
  auto cards = std::make_shared<std::vector<EntryCardSample>>();
  for (const auto& [key, handler] : Cache::handlers) {
    const auto entry = std::dynamic_pointer_cast<DataEntry>(handler.entry);
    // Handlers whose entry is not a DataEntry get no card.
    if (entry == nullptr) continue;
    if (key == "customamulet") {
      cards->push_back({entry, nullptr, &sampleTalisman()});
      continue;
    }
    // An entry with no usable row gets no card.
    if (const DataTDRow* row = firstRow(key, *entry)) cards->push_back({entry, row, nullptr});
  }

  auto* stack = new StackBox();
  stack->addBackground(SharedImage::imgTableBGPremium());
  auto* content = kit_detail::plainBox();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(8, 8, 8, 8);
  column->setSpacing(6);
  column->addWidget(richTextSample(*cards));
  DynamicGrid::Options options;
  options.width = kCardWidth;
  auto* grid = new DynamicGrid(
      static_cast<int>(cards->size()),
      [cards](int code) -> QWidget* {
        // `code` is the card's index in the list; talisman cards take the talisman overload.
        const EntryCardSample& card = (*cards)[static_cast<std::size_t>(code)];
        return card.talisman != nullptr ? buildEntrySampleCard(*card.entry, *card.talisman)
                                        : buildEntrySampleCard(*card.entry, *card.row);
      },
      options);
  column->addWidget(grid, 1);
  stack->addLayer(content);
  return stack;
}

}  // namespace

// A title line opens the entry's address on a tap. Below it, the icon suffix sits top-centred in a
// fixed column, with the attributes filling the rest of the width.
QWidget* buildEntrySampleCard(const DataEntry& entry, const EntryRow& row) {
  QWidget* icon = entry.icon(row);
  const QString name = entry.entryName(row);
  const QString url = entry.url(row);
  ListTitleOptions titleOptions;
  titleOptions.nameBuilder = entry.buildNameSuffix(row);
  const auto open = [url] { Nav::navigate(url); };
  QWidget* title =
      shared_wiki_widgets::buildListTitle(icon, name, url, open, nullptr, false, false, titleOptions);

  auto* body = kit_detail::plainBox();
  auto* bodyLayout = new QHBoxLayout(body);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  bodyLayout->setSpacing(4);
  auto* suffixColumn = kit_detail::plainBox();
  auto* suffixLayout = new QVBoxLayout(suffixColumn);
  suffixLayout->setContentsMargins(0, 0, 0, 0);
  suffixLayout->addWidget(entry.buildIconSuffix(row), 0, Qt::AlignHCenter | Qt::AlignTop);
  suffixLayout->addStretch(1);
  suffixColumn->setFixedWidth(kSuffixColumn);
  bodyLayout->addWidget(suffixColumn);
  bodyLayout->addWidget(entry.buildAttributes(row, entry.attributes(row)), 1);

  auto* card = kit_detail::plainBox();
  auto* cardLayout = new QVBoxLayout(card);
  cardLayout->setContentsMargins(0, 0, 0, 0);
  cardLayout->setSpacing(0);
  cardLayout->addWidget(title);
  cardLayout->addWidget(body);

  BoxDecoration decoration;
  // Half-transparent contrast fill (alpha 128) with a 1-pixel primary border and a 2-pixel margin
  // outside it.
  decoration.fill = kit_detail::withAlpha(SharedColor::contrastColor, 128);
  decoration.borderColor = SharedColor::primaryColor;
  decoration.radii = BoxDecoration::all(1);
  auto* framed = new DecoratedBox(card, decoration, QMargins(1, 1, 1, 1), QMargins(2, 2, 2, 2));
  framed->setObjectName(QStringLiteral("entryCard"));
  return framed;
}

void addEntrySamples(std::function<void()> installSeams) {
  // Runs each time the sample is built. Default colours are assigned if none are set, and the
  // seams are installed before the sample is created.
  UiSamples::add(QStringLiteral("wiki.entries"), [installSeams = std::move(installSeams)] {
    if (!SharedColor::assigned()) SharedColor::assignDefaults();
    if (installSeams) installSeams();
    return entriesSample();
  });
}
