#include "pages/build/results/result_card.h"

#include <QtCore/QUrl>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <map>
#include <vector>

#include "app/kit/controls_check_box.h"
#include "app/kit/controls_tap_area.h"
#include "app/kit/decorated_box.h"
#include "app/kit/kit_helpers.h"
#include "app/kit/outlined_text.h"
#include "app/kit/shared_game.h"
#include "app/kit/shared_widgets.h"
#include "app/kit/stack_box.h"
#include "app/kit/standard_icons.h"
#include "app/kit/theme.h"
#include "app/kit/theme_colors.h"
#include "app/kit/wiki/wiki_blocks.h"
#include "app/kit/wiki_assets.h"
#include "app/shell/global_state.h"
#include "app/shell/nav.h"
#include "app/shell/view_registry.h"
#include "buildsim/coordinator/cache_simulator.h"
#include "buildsim/summaries/summary_rows.h"
#include "gamedata/amulet_row.h"
#include "gamedata/app_persist.h"
#include "gamedata/armor_row.h"
#include "gamedata/local.h"
#include "gamedata/skill_row.h"
#include "gamedata/user_build.h"
#include "gamedata/user_data.h"
#include "gamedata/weapon_row.h"
#include "gamedata/weapon_type.h"
#include "pages/build/options/build_option.h"
#include "pages/build/options/option_texts.h"
#include "pages/build/results/card_pictures.h"
#include "pages/build/results/entry_table.h"
#include "pages/build/results/page_build_results.h"
#include "pages/build/results/skill_entry_view.h"
#include "pages/build/results/stat_cell_view.h"
#include "sdk/service/dizezo.h"

namespace {

constexpr QRgb kTemplateGreen = 0xFF7DD545;
constexpr QRgb kCustomPink = 0xFFEB5687;
// Nominal entry width given to every EntryTable, from which it picks its column count.
constexpr double kEntryExtent = 120;

QColor customNameColor() {
  // Keeps hue, saturation and alpha and raises the lightness by 0.2, capped at 1.
  QColor hsl = QColor::fromRgba(kCustomPink).toHsl();
  hsl.setHslF(hsl.hslHueF(), hsl.hslSaturationF(), std::min<float>(1.0F, hsl.lightnessF() + 0.2F),
              hsl.alphaF());
  return hsl.toRgb();
}

// The key exclusions and locks hold: a piece of the user's own collection by its negated id.
std::int64_t gearKey(const GearData& gear) {
  return gear.custom ? -gear.userId : gear.gearId;
}

// Stacks the icon, centred at `inner` pixels, over the background inside a `frame`-sized box; a
// null icon leaves the bare background.
QWidget* framed(QWidget* icon, QWidget* background, int frame, int inner) {
  auto* box = new StackBox();
  box->addLayer(background);
  if (icon) {
    icon->setFixedSize(inner, inner);
    box->addLayer(icon, Qt::AlignCenter);
  }
  box->setFixedSize(frame, frame);
  return box;
}

// The theme colours the kit's frames and icons are drawn in: part of every picture's key.
QString themeKey() {
  // Each colour is written in hex. After a theme change the keys differ, so fresh pictures are
  // drawn instead of stale ones being returned.
  return QStringLiteral("%1.%2.%3.%4")
      .arg(SharedColor::backgroundColor.rgba(), 0, 16)
      .arg(SharedColor::primaryColor.rgba(), 0, 16)
      .arg(SharedColor::primaryColorActive.rgba(), 0, 16)
      .arg(SharedColor::contrastColor.rgba(), 0, 16);
}

// The picture of `icon()` framed as `framed` frames it.
QWidget* framedPicture(const QString& key, std::function<QWidget*()> icon, QWidget* (*background)(),
                       int frame, int inner) {
  // The builder runs only inside this call, on a cache miss, so capturing the arguments by
  // reference reaches objects that are still alive.
  return card_pictures::view(key + "|" + themeKey(), QSize(frame, frame),
                             [&] { return framed(icon(), background(), frame, inner); });
}

QString keyText(const char* key, const char* def) {
  return option_texts::tr(key, def);
}

QString skillCaption(std::int64_t skillId, std::int64_t level) {
  return QString::fromStdString(Local::getSkillName(skillId)) + " " + QString::number(level);
}

QWidget* boldText(const QString& text, const QColor& color = SharedColor::primaryColor) {
  OutlinedText::Options o;
  o.strokeWidth = 0;
  o.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  o.style = AppTheme::cur().body.withColor(color).withWeight(700);
  auto* label = new OutlinedText(text, o);
  // An ignored horizontal policy lets the label take whatever width the row gives it, so long text
  // does not widen the card.
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  return label;
}

void openUrl(const std::string& url) {
  // Rows without gear pass an empty URL, which makes their tap do nothing.
  if (!url.empty()) Nav::navigate(url);
}

// --- Gear rows --------------------------------------------------------------------------------

struct GearLook {
  QString name;
  int rarity = 2;
  int weaponType = 0;
  bool empty = true;
  bool isTemplate = false;
  bool custom = false;
};

// A null gear gives the empty-slot caption. Templates need both the dynamic type and the kTemplate
// tag, and they are named by position (6 weapon, 5 amulet, others armor). Other gear is resolved
// by its part: 6 weapon, 0 to 4 armor, 5 either a catalogue amulet or, when custom, a talisman
// from the current user's data. A missing data row leaves the name blank and the rarity at 2.
GearLook lookOf(const GearData* gear, std::size_t position) {
  GearLook look;
  if (!gear) {
    look.name = keyText("loc_qyrn_empty_slot", "[空位]");
    return look;
  }
  look.empty = false;
  look.custom = gear->custom;
  if (const auto* t = dynamic_cast<const GearTemplateData*>(gear);
      t && gear->gearDataType == GearData::kTemplate) {
    look.isTemplate = true;
    if (position == 6) {
      // A negative weapon type is treated as 0.
      look.weaponType = static_cast<int>(std::max<std::int64_t>(0, t->weaponType));
      look.name = QString::fromStdString(
          Local::tr("loc_qyrn_weapontype_template",
                    {.args = FormatArgs{Local::getWeaponTypeName(t->weaponType)}, .def = "%s 武器通用模板"}));
    } else if (position == 5) {
      look.name = keyText("loc_qyrn_amulet_templates", "护石通用模板");
    } else {
      look.name = keyText("loc_qyrn_armor_templates", "防具通用模板");
    }
    return look;
  }
  if (gear->part == 6) {
    // An id of 0 returns with no name, and the look is still marked as not empty.
    if (gear->gearId == 0) return look;
    if (const DataTDRow* row = summary_rows::weaponRow(gear->gearId)) {
      look.weaponType = static_cast<int>(WeaponRow::weaponType(*row));
      look.rarity = static_cast<int>(WeaponRow::rarity(*row));
      look.name = QString::fromStdString(Local::getWeaponName(gear->gearId, look.weaponType));
    }
  } else if (gear->part >= 0 && gear->part <= 4) {
    if (gear->gearId == 0) return look;
    if (const DataTDRow* row = summary_rows::armorRow(gear->gearId)) {
      look.rarity = static_cast<int>(ArmorRow::rarity(*row));
      look.name = QString::fromStdString(Local::getArmorName(gear->gearId));
    }
  } else if (gear->part == 5 && !gear->custom) {
    if (const DataTDRow* row = summary_rows::amuletRow(gear->gearId)) {
      look.rarity = static_cast<int>(AmuletRow::rarity(*row));
      look.name = QString::fromStdString(Local::getAmuletName(gear->gearId));
    }
  } else if (gear->part == 5) {
    const std::shared_ptr<UserData> user = UserData::current();
    // Without a current user, or with user id 0, the look keeps its defaults.
    const auto talisman = user && gear->userId != 0 ? user->getTalisman(gear->userId) : nullptr;
    if (talisman) {
      look.rarity = static_cast<int>(talisman->rarity);
      look.name = QString::fromStdString(Local::getTalismanName(talisman->rarity));
    }
  }
  return look;
}

// Chooses by position, not by the gear's part. Empty armor slots and armor templates both show
// their position's placeholder, while amulet templates draw an amulet at rarity 2.
QWidget* gearIcon(std::size_t position, const GearLook& look) {
  using namespace shared_wiki_widgets;
  if (position == 6) {
    if (look.empty) return getAssetImage(getEmptyGearImageName(6));
    if (look.isTemplate) return getAssetImage(getEmptyWeaponImageName(look.weaponType));
    return buildWeaponIcon(look.weaponType, look.rarity);
  }
  if (position == 5) {
    if (look.empty) return getAssetImage(getEmptyGearImageName(7));
    return buildAmuletIcon(look.isTemplate ? 2 : look.rarity);
  }
  if (look.empty || look.isTemplate) return getAssetImage(getEmptyGearImageName(static_cast<int>(position)));
  return buildArmorIcon(static_cast<int>(position), look.rarity, look.custom);
}

// After `onTap` has changed the preset, refreshAll is rebuilt so every card redraws with the new
// state. The icon's colour follows the box's current value.
QWidget* toggleIcon(StandardIcon icon, bool ticked, std::function<void()> onTap) {
  auto* box = new SharedImageCheckbox(
      ticked,
      [icon](QWidget*, bool value) -> QWidget* {
        auto* view = new StandardIconView(
            icon, 16, value ? SharedColor::primaryColorActive : SharedColor::inactiveColor);
        view->setFixedSize(16, 16);
        return view;
      },
      [onTap = std::move(onTap)] {
        onTap();
        GlobalState::instance().refreshAll.rebuild();
      });
  box->setFixedSize(24, 24);
  return box;
}

// Removes the first occurrence of `key`, or appends it when absent.
void toggleIn(std::vector<std::int64_t>& list, std::int64_t key) {
  // For example, {3, 7} toggled with 7 becomes {3}; toggled with 9 it becomes {3, 7, 9}.
  const auto it = std::find(list.begin(), list.end(), key);
  if (it != list.end()) {
    list.erase(it);
  } else {
    list.push_back(key);
  }
}

// Exclusions go to excludeTalisman for position 5 and to excludeArmor for the others. lockGear
// holds, per position, the locked key or 0, and a tap switches between the two. A position past
// the end of lockGear shows as unlocked and its tap does nothing.
QWidget* gearControls(const GearData& gear, std::size_t position) {
  SimulatorPreset& preset = BuildOption::preset();
  const std::int64_t key = gearKey(gear);
  auto* box = new QWidget();
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  std::vector<std::int64_t>& excluded = position == 5 ? *preset.excludeTalisman : *preset.excludeArmor;
  const bool isExcluded = std::find(excluded.begin(), excluded.end(), key) != excluded.end();
  // The callbacks fetch the preset again when tapped rather than holding the reference taken here.
  QWidget* exclude = toggleIcon(StandardIcon::removeCircle, isExcluded, [position, key] {
    SimulatorPreset& p = BuildOption::preset();
    toggleIn(position == 5 ? *p.excludeTalisman : *p.excludeArmor, key);
  });
  exclude->setObjectName("exclude");
  row->addWidget(exclude);
  const bool locked = position < preset.lockGear->size() && (*preset.lockGear)[position] == key;
  QWidget* lock = toggleIcon(StandardIcon::pushPin, locked, [position, key] {
    std::vector<std::int64_t>& locks = *BuildOption::preset().lockGear;
    if (position >= locks.size()) return;
    locks[position] = locks[position] == key ? 0 : key;
  });
  lock->setObjectName("lock");
  row->addWidget(lock);
  return box;
}

QWidget* weaponControls(PageBuildResults& page, const std::shared_ptr<GearBuildSummary>& result,
                        const GearData& gear, bool isTemplate) {
  SimulatorPreset& preset = BuildOption::preset();
  auto* box = new QWidget();
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  QWidget* pin = toggleIcon(StandardIcon::syncAlt, page.syncWeapon(),
                            [page = QPointer<PageBuildResults>(&page), result] {
                              if (page) page->togglePin(result);
                            });
  pin->setObjectName("pin");
  row->addWidget(pin);
  if (!isTemplate) {
    const std::int64_t id = gear.gearId;
    const auto& excluded = *preset.excludeWeapon;
    QWidget* exclude = toggleIcon(StandardIcon::removeCircle,
                                  std::find(excluded.begin(), excluded.end(), id) != excluded.end(),
                                  [id] { toggleIn(*BuildOption::preset().excludeWeapon, id); });
    exclude->setObjectName("exclude");
    row->addWidget(exclude);
    const auto& weapon = *preset.weapon;
    const bool locked = weapon.size() >= 2 && weapon[0] == 0 && weapon[1] == id;
    QWidget* lock = toggleIcon(StandardIcon::pushPin, locked, [id] {
      std::vector<std::int64_t>& w = *BuildOption::preset().weapon;
      if (w.size() < 2) return;
      w[0] = 0;
      w[1] = w[1] == id ? 0 : id;
    });
    lock->setObjectName("lock");
    row->addWidget(lock);
  }
  return box;
}

// "1,a,b,c": the slot filter's switch and the template's three slot sizes.
std::string slotList(const GearData& gear) {
  // For example, slot levels {3, 1, 0} give "1,3,1,0".
  std::string list = "1";
  for (const std::int64_t size : gear.slotLevel) list += "," + std::to_string(size);
  return list;
}

// --- Skills, decorations and figures ------------------------------------------------------------

QWidget* entryView(QWidget* icon, QWidget* caption, QWidget* under, std::function<void()> onTap) {
  auto* content = new QWidget();
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(4);
  row->addWidget(icon);
  auto* text = new QVBoxLayout();
  text->setContentsMargins(0, 0, 0, 0);
  text->setSpacing(1);
  text->addWidget(caption);
  if (under) text->addWidget(under);
  row->addLayout(text, 1);
  return new TapArea(content, std::move(onTap));
}

// The tint is drawn at half alpha (128) behind an EntryTable, which takes the entries over; `name`
// becomes the box's object name.
QWidget* tintedBox(QList<QWidget*> entries, QRgb tint, const char* name) {
  QColor fill = QColor::fromRgba(tint);
  fill.setAlpha(128);
  BoxDecoration d;
  d.fill = fill;
  d.radii = BoxDecoration::all(2);
  auto* box = new DecoratedBox(new EntryTable(entries, kEntryExtent), d, {}, QMargins(2, 2, 2, 2));
  box->setObjectName(name);
  return box;
}

// Only the first condition for each skill id sets the wanted level; later duplicates are ignored.
// Entries with id 0 are skipped. Skills with the same asset name and tint share one 24x24 picture,
// and a skill without a data row uses "skill|none" and an empty asset image.
QWidget* skillsBox(const GearBuildSummary& summary, bool weapon) {
  IdMap<std::int64_t> wanted;
  for (const SkillConditionPtr& c : BuildOption::preset().skill) {
    if (c && !wanted.contains(c->skillId)) wanted.insert_or_assign(c->skillId, c->level);
  }
  QList<QWidget*> entries;
  for (const GemNumberSelection& entry : summary.getSkillDetails(weapon)) {
    if (entry.defineId == 0) continue;
    const DataTDRow* row = summary_rows::skillRow(entry.defineId);
    QString iconKey = QStringLiteral("skill|none");
    if (row) {
      const AssetImageRef ref = SkillRow::icon(*row);
      iconKey = QStringLiteral("skill|%1|%2|%3")
                    .arg(QString::fromStdString(ref.name))
                    .arg(static_cast<int>(ref.tint.kind))
                    .arg(ref.tint.value);
    }
    // The builder captures the row pointer by value and runs only inside this call.
    const QImage icon = card_pictures::picture(iconKey, QSize(24, 24), [row]() -> QWidget* {
      return row ? shared_wiki_widgets::assetRefImage(SkillRow::icon(*row))
                 : shared_wiki_widgets::getAssetImage(QString());
    });
    const auto wantedIt = wanted.find(entry.defineId);
    SkillEntryView::Levels levels;
    levels.reached = static_cast<int>(entry.number);
    // A skill that no condition asks for has a wanted level of 0. Without a data row both caps
    // fall back to the reached level.
    levels.wanted = static_cast<int>(wantedIt == wanted.end() ? 0 : wantedIt->second);
    levels.normalCap = static_cast<int>(row ? SkillRow::levelCapMin(*row) : entry.number);
    levels.extendedCap = static_cast<int>(row ? SkillRow::levelCapMax(*row) : entry.number);
    const std::int64_t id = entry.defineId;
    auto* view = new SkillEntryView(icon, QString::fromStdString(Local::getSkillName(id)), levels);
    entries << new TapArea(view, [id] {
      openUrl("app://sub/choose/simulator/skillcommondata?highlight=" + std::to_string(id));
    });
  }
  return tintedBox(entries, weapon ? 0xFFFFEBEE : 0xFFE3F2FD, weapon ? "weaponSkills" : "otherSkills");
}

// A background, the icon centred at 16 pixels and the count at the bottom right, in a 24x24 box.
QWidget* decorIconWidget(QWidget* icon, std::int64_t count) {
  auto* box = new StackBox();
  box->addLayer(SharedGame::strokeSubIconBg());
  icon->setFixedSize(16, 16);
  box->addLayer(icon, Qt::AlignCenter);
  OutlinedText::Options o;
  o.strokeWidth = 0;
  o.alignment = Qt::AlignRight | Qt::AlignBottom;
  o.style = TextStyle().withColor(SharedColor::contrastColor).withSize(9).withWeight(800);
  box->addLayer(new OutlinedText(QString::number(count), o));
  box->setFixedSize(24, 24);
  return box;
}

// The picture of a decoration's icon (`icon()`, keyed by `key`) with its count.
QWidget* decorIconWithCount(const QString& key, const std::function<QWidget*()>& icon, std::int64_t count) {
  // The count is part of the key, so each count of the same decoration is its own picture, e.g.
  // slot 3, colour 1 and count 2 give "decor|decor|3|1|2|" followed by the theme key.
  return card_pictures::view(QStringLiteral("decor|%1|%2|%3").arg(key).arg(count).arg(themeKey()),
                             QSize(24, 24), [&] { return decorIconWidget(icon(), count); });
}

QWidget* decorsBox(const GearBuild& build, bool weapon) {
  const IdMap<std::int64_t> gems = build.getGems(weapon);
  std::vector<std::pair<std::int64_t, std::int64_t>> sorted(gems.begin(), gems.end());
  // Sorting by id puts the negative template ids first.
  std::sort(sorted.begin(), sorted.end());
  QList<QWidget*> entries;
  for (const auto& [id, count] : sorted) {
    if (id < 0) {
      // A negative id carries a skill and a level: -1234 gives skill 123 and level 4.
      const std::int64_t skill = -id / 10;
      const std::int64_t level = -id % 10;
      const auto source = GearBuildSummary::templateSourceDecor(id);
      // Without a source decoration the size falls back to 1.
      const int size = source ? static_cast<int>(source->gemSize) : 1;
      OutlinedText::Options o;
      o.strokeWidth = 2;
      o.strokeColor = SharedColor::primaryColor;
      o.alignment = Qt::AlignLeft | Qt::AlignVCenter;
      o.style = AppTheme::cur().body.withColor(QColor::fromRgba(kTemplateGreen)).withWeight(700);
      auto* name = new OutlinedText(skillCaption(skill, level), o);
      name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      QWidget* icon = decorIconWithCount(
          QStringLiteral("template|%1").arg(size),
          [size] { return shared_wiki_widgets::buildDecorIcon(size, QColor::fromRgba(kTemplateGreen)); },
          count);
      entries << entryView(icon, name, nullptr, [id] { openUrl(result_card::templateDecorUrl(id)); });
      continue;
    }
    const DataTDRow* row = summary_rows::decorRow(id);
    // A missing row gives slot and colour 0 under the key "missing"; a present row without these
    // fields falls back to slot 1 and colour 0.
    const int slot = row ? static_cast<int>(summary_rows::intOr(*row, "_SlotLevelAcc", 1)) : 0;
    const int colour = row ? static_cast<int>(summary_rows::intOr(*row, "_IconColor", 0)) : 0;
    QWidget* icon = decorIconWithCount(
        row ? QStringLiteral("decor|%1|%2").arg(slot).arg(colour) : QStringLiteral("missing"),
        [row, slot, colour]() -> QWidget* {
          return row ? shared_wiki_widgets::buildDecorIcon(slot, shared_widgets::getGameColorById(colour))
                     : shared_wiki_widgets::getAssetImage(QString());
        },
        count);
    entries << entryView(icon, boldText(QString::fromStdString(Local::getDecorName(id))), nullptr, [id] {
      openUrl("app://sub/choose/my/accessorydata?highlight=" + std::to_string(id));
    });
  }
  return tintedBox(entries, weapon ? 0xFFFFEBEE : 0xFFE3F2FD, weapon ? "weaponDecors" : "otherDecors");
}

// A figure with its framed icon (none: `icon` is empty), its tooltip and its tap, when given.
QWidget* statCell(const QString& iconKey, const std::function<QWidget*()>& icon, const QString& value,
                  const QString& tooltip, std::function<void()> onTap) {
  // With no icon function the picture stays null and the cell shows only its value.
  QImage picture;
  if (icon) {
    picture = card_pictures::picture(iconKey + "|" + themeKey(), QSize(24, 24),
                                     [&] { return framed(icon(), SharedGame::strokeSubIconBg(), 24, 16); });
  }
  QWidget* view = new StatCellView(picture, value);
  if (!tooltip.isEmpty()) view = SharedGame::buildTooltip(view, tooltip);
  // The tap area wraps the tooltip, so a cell with both is tapped on the outermost layer.
  if (onTap) view = new TapArea(view, std::move(onTap));
  return view;
}

QWidget* statsBlock(const GearBuildSummary& summary) {
  auto* block = new QWidget();
  block->setObjectName("stats");
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto* resists = new QHBoxLayout();
  // Element icons are numbered 1 to 5, while resists and names are indexed 0 to 4.
  for (int i = 0; i < 5; ++i) {
    resists->addWidget(statCell(QStringLiteral("element|%1").arg(i + 1),
                                [i] { return SharedGame::buildElementIcon(i + 1); },
                                QString::number(summary.resists[static_cast<std::size_t>(i)]),
                                QString::fromStdString(Local::getElementResistName(i)), {}));
  }
  column->addLayout(resists);
  for (int kind = 0; kind < 2; ++kind) {
    auto* line = new QHBoxLayout();
    for (int size = 1; size <= 4; ++size) {
      // Kind 0 covers cells 1 to 4 and kind 1 covers cells 5 to 8; for example, size 2 of kind 1
      // is cell 6, which indexes emptySlots and names the icon.
      const int cell = size + kind * 4;
      const std::string url = "app://sub/choose/simulator/skillcommondata?skillSlots=0," +
                              std::to_string(size) + "&skillType=" + (kind == 0 ? "0" : "3");
      line->addWidget(statCell(
          QStringLiteral("emptyslot|%1").arg(cell),
          [cell] { return shared_widgets::buildEmptySlotIcon(cell); },
          QString::number(summary.emptySlots[static_cast<std::size_t>(cell)]), {}, [url] { openUrl(url); }));
    }
    if (kind == 0) {
      line->addWidget(statCell(QStringLiteral("defence"),
                               [] { return shared_wiki_widgets::getAssetImage("ui/icon_defense"); },
                               QString::number(summary.defence), keyText("StatusUI_Head_02", "防御力"), {}));
    } else {
      // An empty cell keeps the second line at five cells, like the first line with its defence
      // cell.
      line->addWidget(statCell(QString(), {}, QString(), {}, {}));
    }
    column->addLayout(line);
  }
  return block;
}

// A group whose folding is stored and shared by every card: the header's tap folds them all.
QWidget* collapseGroup(const QString& caption, const std::string& key,
                       const std::function<QWidget*()>& content) {
  const bool open = AppPersist::readBool(key);
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(3);
  // The header (the caption and its arrow between two lines) is the same on every card.
  const QString pictureKey = QStringLiteral("fold|%1|%2|%3").arg(caption).arg(open).arg(themeKey());
  auto* tap = new TapArea(
      card_pictures::wideView(pictureKey,
                              [caption, open] {
                                auto* header = new QWidget();
                                auto* headerRow = new QHBoxLayout(header);
                                headerRow->setContentsMargins(0, 0, 0, 0);
                                headerRow->setSpacing(4);
                                OutlinedText::Options o;
                                o.strokeWidth = 0;
                                o.style =
                                    AppTheme::cur().body.withColor(SharedColor::primaryColor).withSize(10);
                                headerRow->addWidget(new OutlinedText(caption, o));
                                auto* arrow =
                                    new StandardIconView(open ? StandardIcon::dropDown : StandardIcon::dropUp,
                                                         16, SharedColor::primaryColorActive);
                                arrow->setFixedSize(16, 16);
                                headerRow->addWidget(arrow);
                                return shared_widgets::buildHorizontalDivider(header);
                              }),
      [key, open] {
        AppPersist::write(key, !open);
        CacheSimulator::instance().simUpdate().rebuild();
      });
  tap->setObjectName(QString::fromStdString(key));
  column->addWidget(tap);
  if (open) column->addWidget(content());
  return box;
}

QWidget* roundButton(StandardIcon icon, const char* name, std::function<void()> onTap) {
  BoxDecoration d;
  d.fill = SharedColor::primaryColor;
  d.radii = BoxDecoration::all(12);
  auto* glyph = new StandardIconView(icon, 16, SharedColor::contrastColor);
  glyph->setFixedSize(16, 16);
  // A radius of 12 on a 24x24 box makes the button a circle.
  auto* circle = new DecoratedBox(glyph, d, {}, QMargins(4, 4, 4, 4));
  circle->setFixedSize(24, 24);
  auto* button = new TapArea(circle, std::move(onTap));
  button->setObjectName(name);
  return button;
}

}  // namespace

namespace result_card {

// Weapon templates open an exclusion list filtered by weapon type name and slots, with an
// out-of-range type falling back to 0. Amulet templates and custom amulets open the amulet
// exclusion list. Armor templates open the armor list filtered by part and slots. Custom armor
// opens its editor by user id. Other gear opens its detail page by gear id.
std::string gearUrl(const GearData& gear, std::size_t position) {
  const bool isTemplate = gear.gearDataType == GearData::kTemplate;
  if (position == 6) {
    if (isTemplate) {
      const auto* t = dynamic_cast<const GearTemplateData*>(&gear);
      const int type =
          t && t->weaponType >= 0 && t->weaponType < kWeaponTypeCount ? static_cast<int>(t->weaponType) : 0;
      return "app://sub/choose/simulator-exclude/weapons/" + std::string(weaponTypeName(type)) +
             "?slots=" + slotList(gear);
    }
    return "app://enddrawer/detail/weapons?id=" + std::to_string(gear.gearId);
  }
  if (position == 5) {
    if (isTemplate)
      return "app://sub/choose/simulator-exclude/amuletdata?slots=" + slotList(gear) + "&custom=1";
    if (gear.custom) {
      return "app://sub/choose/simulator-exclude/amuletdata?id=" + std::to_string(gear.gearId) + "&custom=1";
    }
    return "app://enddrawer/detail/amuletdata?id=" + std::to_string(gear.gearId);
  }
  if (isTemplate) {
    return "app://sub/choose/simulator-exclude/armordata?part=" + std::to_string(gear.part) +
           "&slots=" + slotList(gear);
  }
  if (gear.custom) return "app://sub/edit/armordata?id=" + std::to_string(gear.userId);
  return "app://enddrawer/detail/armordata?id=" + std::to_string(gear.gearId);
}

// `aid` lists the five armor positions in order, giving the gear id of custom pieces and 0
// otherwise, e.g. "0,17,0,0,0". `tid` is the talisman's gear id, or 0 when there is none.
std::string saveUrl(const GearBuildSummary& combined, std::int64_t authorId) {
  const std::shared_ptr<UserBuild> build = UserBuild::fromBuild(combined.build);
  std::string aid;
  for (std::size_t slot = 0; slot < 5; ++slot) {
    const UserDataProtocol* gear = build->gears[slot].get();
    if (!aid.empty()) aid += ",";
    aid += std::to_string(gear && gear->custom ? gear->gearId : 0);
  }
  const UserDataProtocol* talisman = build->gears[UserBuild::kTalisman].get();
  return "app://sub/edit/build?id=0&code=" + build->encode(authorId) +
         "&tid=" + std::to_string(talisman ? talisman->gearId : 0) + "&aid=" + aid;
}

std::string templateDecorUrl(std::int64_t templateId) {
  const std::int64_t skill = -templateId / 10;
  const std::int64_t level = -templateId % 10;
  const auto source = GearBuildSummary::templateSourceDecor(templateId);
  // The skill name and level are joined without a space and percent-encoded for the query, e.g. a
  // name N at level 4 searches for "N4".
  const QString keyword = QString::fromStdString(Local::getSkillName(skill)) + QString::number(level);
  return "app://sub/choose/my/accessorydata?keyword=" + QUrl::toPercentEncoding(keyword).toStdString() +
         "&size=" + std::to_string(source ? source->gemSize : 1);
}

QWidget* buildGear(PageBuildResults& page, const std::shared_ptr<GearBuildSummary>& result,
                   std::size_t position) {
  // Only the weapon position follows the synced summary.
  const bool pinned = position == 6 && page.syncWeapon();
  const GearBuildSummary& shown = pinned ? *page.syncSummary() : *result;
  const GearData* gear = shown.build.gears[position].get();
  const GearLook look = lookOf(gear, position);

  auto* rowBox = new QWidget();
  auto* column = new QVBoxLayout(rowBox);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto* line = new QHBoxLayout();
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(4);
  // The key holds every look field that changes the icon, so rows with the same kind of gear share
  // one 32x32 picture.
  line->addWidget(framedPicture(
      QStringLiteral("gear|%1|%2|%3|%4|%5|%6")
          .arg(position)
          .arg(look.empty)
          .arg(look.isTemplate)
          .arg(look.weaponType)
          .arg(look.rarity)
          .arg(look.custom),
      [&] { return gearIcon(position, look); }, &SharedGame::strokeIconBg, 32, 24));

  // Template green takes precedence over the custom colour, which takes precedence over the plain
  // contrast colour.
  QColor nameColor = SharedColor::contrastColor;
  if (look.isTemplate) {
    nameColor = QColor::fromRgba(kTemplateGreen);
  } else if (look.custom) {
    nameColor = customNameColor();
  }
  OutlinedText::Options o;
  o.strokeWidth = 3;
  o.strokeColor = SharedColor::primaryColor;
  o.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  o.style = AppTheme::cur().name.withColor(nameColor);
  auto* name = new OutlinedText(look.name, o);
  name->setObjectName("gearName");
  name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  QWidget* nameView = name;
  // A pinned weapon's name is laid over a 24-pixel-high band, centred vertically.
  if (pinned) {
    auto* band = new StackBox();
    QWidget* bg = SharedGame::strokeLineBgSync();
    bg->setFixedHeight(24);
    band->addLayer(bg, Qt::AlignVCenter);
    band->addLayer(name);
    band->setObjectName("pinnedBand");
    band->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    nameView = band;
  }
  line->addWidget(nameView, 1);
  if (gear && look.isTemplate) {
    for (std::size_t i = 0; i < 3; ++i) {
      const auto size = static_cast<int>(gear->slotLevel[i]);
      // A slot of type 1 with a positive size is shown as size + 4, e.g. size 2 becomes picture 6;
      // size 0 stays 0.
      const int shownSize = size + (gear->slotType[i] == 1 && size > 0 ? 4 : 0);
      line->addWidget(framedPicture(
          QStringLiteral("slot|%1").arg(shownSize),
          [&] { return shared_widgets::buildFilledSlot(shownSize, std::nullopt, 0, 16); },
          &SharedGame::strokeIconBg, 24, 16));
    }
  }
  if (gear) {
    if (position == 6) {
      // Passes the synced summary when pinned, so the pin's tap acts on the summary that is shown.
      line->addWidget(weaponControls(page, pinned ? page.syncSummary() : result, *gear, look.isTemplate));
    } else if (look.isTemplate) {
      // Non-weapon templates get a fixed 40-pixel gap where other gear has its exclude and lock
      // icons.
      line->addSpacing(40);
    } else {
      line->addWidget(gearControls(*gear, position));
    }
  }
  column->addLayout(line);

  // Custom talismans also list their skills, skipping id 0, in lines indented by 40 pixels.
  if (gear && position == 5 && gear->custom) {
    for (const auto& [skill, level] : gear->skills) {
      if (skill == 0) continue;
      auto* skillLine = new QHBoxLayout();
      skillLine->setContentsMargins(40, 0, 0, 0);
      skillLine->setSpacing(4);
      const DataTDRow* row = summary_rows::skillRow(skill);
      QWidget* icon = row ? shared_wiki_widgets::assetRefImage(SkillRow::icon(*row))
                          : shared_wiki_widgets::getAssetImage(QString());
      icon->setFixedSize(24, 24);
      skillLine->addWidget(icon);
      skillLine->addWidget(boldText(skillCaption(skill, level)), 1);
      column->addLayout(skillLine);
    }
  }
  // Without gear the URL is empty and the row's tap does nothing.
  const std::string url = gear ? gearUrl(*gear, position) : std::string();
  auto* tap = new TapArea(rowBox, [url] { openUrl(url); });
  tap->setObjectName(QStringLiteral("gear%1").arg(position));
  return tap;
}

QWidget* build(PageBuildResults& page, const std::shared_ptr<GearBuildSummary>& result) {
  if (!result) return nullptr;
  // Runs before anything on the card reads the result.
  result->summary();
  const GearBuildSummary& weaponSide = page.syncWeapon() ? *page.syncSummary() : *result;

  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  const QString gearsCaption = keyText("loc_qyrn_gears_list", "装备一览");
  column->addWidget(card_pictures::wideView(
      QStringLiteral("gears|%1|%2").arg(gearsCaption).arg(themeKey()), [gearsCaption] {
        return shared_widgets::buildHorizontalDivider(new OutlinedText(
            gearsCaption,
            OutlinedText::Options{.strokeWidth = 0, .style = AppTheme::cur().body.withSize(10)}));
      }));
  for (const std::size_t position : {6, 0, 1, 2, 3, 4, 5})
    column->addWidget(buildGear(page, result, position));

  column->addWidget(
      collapseGroup(keyText("loc_qyrn_skills_list", "技能一览"), "build_result_group_state_skills", [&] {
        auto* box = new QWidget();
        auto* c = new QVBoxLayout(box);
        c->setContentsMargins(0, 0, 0, 0);
        c->setSpacing(3);
        c->addWidget(skillsBox(weaponSide, true));
        c->addWidget(skillsBox(*result, false));
        return box;
      }));
  column->addWidget(
      collapseGroup(keyText("loc_qyrn_decors_list", "装饰品一览"), "build_result_group_state_decors", [&] {
        auto* box = new QWidget();
        auto* c = new QVBoxLayout(box);
        c->setContentsMargins(0, 0, 0, 0);
        c->setSpacing(3);
        c->addWidget(decorsBox(weaponSide.build, true));
        c->addWidget(decorsBox(result->build, false));
        return box;
      }));
  column->addWidget(collapseGroup(keyText("loc_qyrn_stats_list", "状态一览"),
                                  "build_result_group_state_attributes",
                                  [&] { return statsBlock(*result); }));

  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(16);
  buttons->addStretch(1);
  QPointer<PageBuildResults> owner(&page);
  // Share and save both act on the page's combined build for this result at tap time, and they do
  // nothing once the page is gone. Share also needs a registered share dialog.
  buttons->addWidget(roundButton(StandardIcon::share, "share", [owner, result] {
    if (!owner || !ViewRegistry::showDialogShare) return;
    ViewRegistry::showDialogShare(UserBuild::fromBuild(owner->getCombinedBuild(result)->build), true);
  }));
  buttons->addWidget(roundButton(StandardIcon::save, "save", [owner, result] {
    if (owner) openUrl(saveUrl(*owner->getCombinedBuild(result), Dizezo::ptid));
  }));
  buttons->addStretch(1);
  column->addLayout(buttons);

  // The finished content is wrapped in the kit's group frame and named for lookup.
  auto* card = shared_widgets::buildGroupWidget(content, std::nullopt, true, 0);
  card->setObjectName("resultCard");
  return card;
}

}  // namespace result_card
