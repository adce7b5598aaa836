#include "features/pages/build/results/result_card.h"

#include <QtCore/QUrl>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/kit_models/grid_cells.h"
#include "base/sdk/service/dizezo.h"
#include "domain/buildsim/coordinator/cache_simulator.h"
#include "domain/buildsim/summaries/summary_rows.h"
#include "domain/gamedata/amulet_row.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/armor_row.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/skill_row.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/user_data.h"
#include "domain/gamedata/weapon_row.h"
#include "domain/gamedata/weapon_type.h"
#include "features/pages/build/options/build_option.h"
#include "features/pages/build/options/option_texts.h"
#include "features/pages/build/results/card_layout_item.h"
#include "features/pages/build/results/card_pictures.h"
#include "features/pages/build/results/page_build_results.h"
#include "features/pages/build/results/result_card_view.h"
#include "features/pages/build/results/skill_entry_picture.h"
#include "features/pages/build/results/stat_cell_picture.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_page_metrics.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/wiki_assets.h"
#include "ui/shell/global_state.h"
#include "ui/shell/nav.h"
#include "ui/shell/view_registry.h"

namespace {

// Free slots: deeper shades of the tints of the card's weapon-side (red) and other (blue) boxes.
constexpr double kEntryExtent = 120;

QColor customNameColor() {
  QColor hsl = palette::afflicted.toHsl();
  hsl.setHslF(hsl.hslHueF(), hsl.hslSaturationF(), std::min<float>(1.0F, hsl.lightnessF() + 0.2F),
              hsl.alphaF());
  return hsl.toRgb();
}

// The key exclusions and locks hold: a piece of the user's own collection by its negated id.
std::int64_t gearKey(const GearData& gear) {
  return gear.custom ? -gear.userId : gear.gearId;
}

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
  return QStringLiteral("%1.%2.%3.%4")
      .arg(SharedColor::backgroundColor.rgba(), 0, 16)
      .arg(SharedColor::primaryColor.rgba(), 0, 16)
      .arg(SharedColor::primaryColorActive.rgba(), 0, 16)
      .arg(SharedColor::contrastColor.rgba(), 0, 16);
}

// The picture of `icon()` framed as `framed` frames it.
QImage framedPicture(const QString& key, const std::function<QWidget*()>& icon, QWidget* (*background)(),
                     int frame, int inner) {
  return card_pictures::picture(key + "|" + themeKey(), QSize(frame, frame),
                                [&] { return framed(icon(), background(), frame, inner); });
}

QString keyText(const char* key, const char* def) {
  return option_texts::tr(key, def);
}

QString skillCaption(std::int64_t skillId, std::int64_t level) {
  return QString::fromStdString(Local::getSkillName(skillId)) + " " + QString::number(level);
}

void openUrl(const std::string& url) {
  if (!url.empty()) Nav::navigate(url);
}

QImage skillIcon(const DataTDRow* row) {
  QString key = QStringLiteral("skill|none");
  if (row) {
    const AssetImageRef ref = SkillRow::icon(*row);
    key = QStringLiteral("skill|%1|%2|%3")
              .arg(QString::fromStdString(ref.name))
              .arg(static_cast<int>(ref.tint.kind))
              .arg(ref.tint.value);
  }
  return card_pictures::picture(key, QSize(st::resultCard.cell, st::resultCard.cell), [row]() -> QWidget* {
    return row ? shared_wiki_widgets::assetRefImage(SkillRow::icon(*row))
               : shared_wiki_widgets::getAssetImage(QString());
  });
}

// --- Building the painted card ---------------------------------------------------------------

using Piece = ResultCardView::Piece;
using Hints = CardLayoutItem::Hints;

// What a layout sees of a view wrapped in a tap area or a tooltip: the view's hints, and room to
// grow (the wrapper has no maximum of its own).
Hints wrapped(const Hints& inner) {
  return CardLayoutItem::ofView(inner.hint, inner.minimum,
                                QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred), inner.minimum);
}

// The card being built: its view, pieces and the leaves that place them.
class CardParts {
 public:
  explicit CardParts(ResultCardView& view) : view_(view) {}

  int add(Piece piece) { return view_.addPiece(std::move(piece)); }
  Piece& operator[](int index) { return view_.piece(index); }
  ResultCardView& view() { return view_; }

  // A leaf whose rectangle becomes `piece`'s.
  CardLayoutItem* leaf(const Hints& hints, int piece) {
    return new CardLayoutItem(hints, [v = &view_, piece](const QRect& r) { v->piece(piece).rect = r; });
  }
  CardLayoutItem* leaf(const Hints& hints, std::function<void(const QRect&)> place) {
    return new CardLayoutItem(hints, std::move(place));
  }
  // A column in `parent` (no margins), whose rectangle becomes `piece`'s when one is given.
  QVBoxLayout* column(QBoxLayout& parent, int spacing, int piece = -1) {
    auto* column = new QVBoxLayout();
    kit_detail::noMargins(column);
    column->setSpacing(spacing);
    parent.addLayout(column);
    if (piece >= 0) view_.bindToLayout(piece, column);
    return column;
  }
  // A piece showing `image` at its own size.
  int picture(const QImage& image, QString name = {}) {
    Piece p;
    p.name = std::move(name);
    p.paint = [image](QPainter& painter, const QRect& r) { painter.drawImage(r.topLeft(), image); };
    return add(std::move(p));
  }
  // A piece showing a kit picture at the size the piece gets (dividers, fold headers).
  int widePicture(const QString& key, std::function<QWidget*()> make) {
    Piece p;
    p.paint = [key, make = std::move(make)](QPainter& painter, const QRect& r) {
      painter.drawImage(r.topLeft(), card_pictures::picture(key, r.size(), make));
    };
    return add(std::move(p));
  }
  // An outlined text, and what a layout sees of it (as wide as it is given, as high as its line).
  int text(const QString& text, const OutlinedText::Options& o, QString name = {}) {
    const auto [font, fill] = OutlinedText::resolve(o);
    Piece p;
    p.name = std::move(name);
    p.text = text;
    p.paint = [text, o, font = font, fill = fill](QPainter& painter, const QRect& r) {
      OutlinedText::paint(painter, r, text, o, font, fill);
    };
    return add(std::move(p));
  }
  static Hints textHints(const QString& text, const OutlinedText::Options& o) {
    const QFont font = OutlinedText::resolve(o).first;
    return CardLayoutItem::ofView(OutlinedText::measure(text, o, font),
                                  QSize(0, static_cast<int>(std::ceil(QFontMetricsF(font).height()))),
                                  QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred));
  }

 private:
  ResultCardView& view_;
};

OutlinedText::Options boldOptions(const QColor& color = SharedColor::primaryColor) {
  OutlinedText::Options o;
  o.strokeWidth = 0;
  o.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  o.style = AppTheme::cur().body.withColor(color).withWeight(700);
  return o;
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
    const auto talisman = user && gear->userId != 0 ? user->getTalisman(gear->userId) : nullptr;
    if (talisman) {
      look.rarity = static_cast<int>(talisman->rarity);
      look.name = QString::fromStdString(Local::getTalismanName(talisman->rarity));
    }
  }
  return look;
}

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

// Removes the first occurrence of `key`, or appends it when absent.
void toggleIn(std::vector<std::int64_t>& list, std::int64_t key) {
  const auto it = std::find(list.begin(), list.end(), key);
  if (it != list.end()) {
    list.erase(it);
  } else {
    list.push_back(key);
  }
}

// "1,a,b,c": the slot filter's switch and the template's three slot sizes.
std::string slotList(const GearData& gear) {
  std::string list = "1";
  for (const std::int64_t size : gear.slotLevel) list += "," + std::to_string(size);
  return list;
}

QWidget* decorIconWidget(QWidget* icon, std::int64_t count) {
  const ResultCardStyle& st = st::resultCard;
  auto* box = new StackBox();
  box->addLayer(SharedGame::strokeSubIconBg());
  icon->setFixedSize(st.glyph, st.glyph);
  box->addLayer(icon, Qt::AlignCenter);
  OutlinedText::Options o;
  o.strokeWidth = 0;
  o.alignment = Qt::AlignRight | Qt::AlignBottom;
  o.style =
      TextStyle().withColor(SharedColor::contrastColor).withSize(st.countTextPx).withWeight(st.countWeight);
  box->addLayer(new OutlinedText(QString::number(count), o));
  box->setFixedSize(st.cell, st.cell);
  return box;
}

// The picture of a decoration's icon (`icon()`, keyed by `key`) with its count.
QImage decorIconWithCount(const QString& key, const std::function<QWidget*()>& icon, std::int64_t count) {
  return card_pictures::picture(QStringLiteral("decor|%1|%2|%3").arg(key).arg(count).arg(themeKey()),
                                QSize(st::resultCard.cell, st::resultCard.cell),
                                [&] { return decorIconWidget(icon(), count); });
}

// A toggle of a gear row (24 × 24, its 16-pixel glyph at the left, in the middle from top to bottom): its tap
// changes the conditions, then every card is built again.
int toggle(CardParts& parts, StandardIcon icon, bool ticked, const QString& name,
           std::function<void()> onTap) {
  Piece p;
  p.name = name;
  p.level = ticked ? 1 : 0;
  const QColor color = ticked ? SharedColor::primaryColorActive : SharedColor::inactiveColor;
  const QString key = QStringLiteral("toggle|%1|%2").arg(static_cast<int>(icon)).arg(color.rgba(), 0, 16);
  p.paint = [icon, color, key](QPainter& painter, const QRect& r) {
    card_pictures::paintShared(painter, QRect(r.x(), r.y() + 4, 16, 16), key, [icon, color](QPainter& q) {
      paintStandardIcon(q, QRectF(0, 0, 16, 16), icon, color);
    });
  };
  p.action = [onTap = std::move(onTap)] {
    onTap();
    GlobalState::instance().refreshAll.rebuild();
  };
  return parts.add(std::move(p));
}

// The toggles of a row side by side in a box as high as the row, each in its middle. The box may
// get more than their width: the room left is shared out around them as a box layout of fixed
// views shares it.
void addToggles(CardParts& parts, QHBoxLayout& line, const std::vector<int>& toggles) {
  const QSize size(24 * static_cast<int>(toggles.size()), 24);
  const QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  line.addItem(parts.leaf(CardLayoutItem::ofView(size, size, policy, size), [&view = parts.view(), toggles,
                                                                             size](const QRect& r) {
    const int extra = std::max(0, r.width() - size.width()) / (static_cast<int>(toggles.size()) + 1);
    int x = r.x() + extra;
    for (const int t : toggles) {
      view.piece(t).rect = QRect(x, r.y() + (r.height() - 24) / 2, 24, 24);
      x += 24 + extra;
    }
  }));
}

void gearToggles(CardParts& parts, QHBoxLayout& line, const GearData& gear, std::size_t position) {
  SimulatorPreset& preset = BuildOption::preset();
  const std::int64_t key = gearKey(gear);
  const QString row = QStringLiteral("gear%1/").arg(position);
  std::vector<std::int64_t>& excluded = position == 5 ? *preset.excludeTalisman : *preset.excludeArmor;
  const bool isExcluded = std::find(excluded.begin(), excluded.end(), key) != excluded.end();
  const int exclude = toggle(parts, StandardIcon::removeCircle, isExcluded, row + "exclude", [position, key] {
    SimulatorPreset& p = BuildOption::preset();
    toggleIn(position == 5 ? *p.excludeTalisman : *p.excludeArmor, key);
  });
  const bool locked = position < preset.lockGear->size() && (*preset.lockGear)[position] == key;
  const int lock = toggle(parts, StandardIcon::pushPin, locked, row + "lock", [position, key] {
    std::vector<std::int64_t>& locks = *BuildOption::preset().lockGear;
    if (position >= locks.size()) return;
    locks[position] = locks[position] == key ? 0 : key;
  });
  addToggles(parts, line, {exclude, lock});
}

void weaponToggles(CardParts& parts, QHBoxLayout& line, PageBuildResults& page,
                   const std::shared_ptr<GearBuildSummary>& result, const GearData& gear, bool isTemplate) {
  SimulatorPreset& preset = BuildOption::preset();
  std::vector<int> toggles;
  toggles.push_back(toggle(parts, StandardIcon::syncAlt, page.syncWeapon(), "gear6/pin",
                           [page = QPointer<PageBuildResults>(&page), result] {
                             if (page) page->togglePin(result);
                           }));
  if (!isTemplate) {
    const std::int64_t id = gear.gearId;
    const auto& excluded = *preset.excludeWeapon;
    toggles.push_back(toggle(parts, StandardIcon::removeCircle,
                             std::find(excluded.begin(), excluded.end(), id) != excluded.end(),
                             "gear6/exclude", [id] { toggleIn(*BuildOption::preset().excludeWeapon, id); }));
    const auto& weapon = *preset.weapon;
    const bool locked = weapon.size() >= 2 && weapon[0] == 0 && weapon[1] == id;
    toggles.push_back(toggle(parts, StandardIcon::pushPin, locked, "gear6/lock", [id] {
      std::vector<std::int64_t>& w = *BuildOption::preset().weapon;
      if (w.size() < 2) return;
      w[0] = 0;
      w[1] = w[1] == id ? 0 : id;
    }));
  }
  addToggles(parts, line, toggles);
}

// One gear row (position 0-4 armour, 5 talisman, 6 weapon): the framed icon, the outlined name
// (on the pin's band for a pinned weapon), a template's slots, the toggles, and for a talisman of
// the user's own its skills; a tap anywhere else on it opens the gear.
void buildGear(CardParts& parts, QVBoxLayout& column, PageBuildResults& page,
               const std::shared_ptr<GearBuildSummary>& result, std::size_t position) {
  const bool pinned = position == 6 && page.syncWeapon();
  const GearBuildSummary& shown = pinned ? *page.syncSummary() : *result;
  const GearData* gear = shown.build.gears[position].get();
  const GearLook look = lookOf(gear, position);
  const QString row = QStringLiteral("gear%1").arg(position);

  Piece tap;
  tap.name = row;
  tap.action = [url = gear ? result_card::gearUrl(*gear, position) : std::string()] { openUrl(url); };
  const int tapPiece = parts.add(std::move(tap));

  const ResultCardStyle& st = st::resultCard;
  QVBoxLayout* rowColumn = parts.column(column, st.rowLineGap, tapPiece);
  auto* line = new QHBoxLayout();
  kit_detail::noMargins(line);
  line->setSpacing(st.rowGap);
  rowColumn->addLayout(line);
  const QImage icon = framedPicture(
      QStringLiteral("gear|%1|%2|%3|%4|%5|%6")
          .arg(position)
          .arg(look.empty)
          .arg(look.isTemplate)
          .arg(look.weaponType)
          .arg(look.rarity)
          .arg(look.custom),
      [&] { return gearIcon(position, look); }, &SharedGame::strokeIconBg, st.gearIcon, st.cell);
  line->addItem(parts.leaf(CardLayoutItem::fixed({st.gearIcon, st.gearIcon}), parts.picture(icon)));

  QColor nameColor = SharedColor::contrastColor;
  if (look.isTemplate) {
    nameColor = palette::templateGreen;
  } else if (look.custom) {
    nameColor = customNameColor();
  }
  OutlinedText::Options o;
  o.strokeWidth = st.nameStroke;
  o.strokeColor = SharedColor::primaryColor;
  o.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  o.style = AppTheme::cur().name.withColor(nameColor);
  Hints nameHints = CardParts::textHints(look.name, o);
  if (pinned) {
    // The pin's band (across the name's room) under the name.
    const QString bandKey = QStringLiteral("band|") + themeKey();
    Piece band;
    band.name = "pinnedBand";
    band.paint = [bandKey](QPainter& painter, const QRect& r) {
      painter.drawImage(r.topLeft(), card_pictures::picture(bandKey, r.size(), [] {
                          auto* box = new StackBox();
                          QWidget* bg = SharedGame::strokeLineBgSync();
                          bg->setFixedHeight(st::resultCard.pinnedBand);
                          box->addLayer(bg, Qt::AlignVCenter);
                          return box;
                        }));
    };
    const int bandPiece = parts.add(std::move(band));
    const int name = parts.text(look.name, o, row + "/gearName");
    nameHints.hint.setHeight(std::max(nameHints.hint.height(), st.pinnedBand));
    nameHints.minimum.setHeight(std::max(nameHints.minimum.height(), st.pinnedBand));
    line->addItem(parts.leaf(nameHints, [&view = parts.view(), bandPiece, name](const QRect& r) {
      view.piece(bandPiece).rect = r;
      view.piece(name).rect = r;
    }));
  } else {
    line->addItem(parts.leaf(nameHints, parts.text(look.name, o, row + "/gearName")));
  }
  line->setStretch(1, 1);

  if (gear && look.isTemplate) {
    for (std::size_t i = 0; i < 3; ++i) {
      const auto size = static_cast<int>(gear->slotLevel[i]);
      const int shownSize = size + (gear->slotType[i] == 1 && size > 0 ? 4 : 0);
      const QImage slot = framedPicture(
          QStringLiteral("slot|%1").arg(shownSize),
          [&] { return shared_widgets::buildFilledSlot(shownSize, std::nullopt, 0, st.glyph); },
          &SharedGame::strokeIconBg, st.cell, st.glyph);
      line->addItem(parts.leaf(CardLayoutItem::fixed({st.cell, st.cell}), parts.picture(slot)));
    }
  }
  if (gear) {
    if (position == 6) {
      weaponToggles(parts, *line, page, pinned ? page.syncSummary() : result, *gear, look.isTemplate);
    } else if (look.isTemplate) {
      line->addSpacing(st.templateRoom);
    } else {
      gearToggles(parts, *line, *gear, position);
    }
  }

  if (gear && position == 5 && gear->custom) {
    for (const auto& [skill, level] : gear->skills) {
      if (skill == 0) continue;
      auto* skillLine = new QHBoxLayout();
      skillLine->setContentsMargins(st.templateRoom, 0, 0, 0);
      skillLine->setSpacing(st.rowGap);
      const DataTDRow* skillRow = summary_rows::skillRow(skill);
      skillLine->addItem(
          parts.leaf(CardLayoutItem::fixed({st.cell, st.cell}), parts.picture(skillIcon(skillRow))));
      const QString caption = skillCaption(skill, level);
      skillLine->addItem(
          parts.leaf(CardParts::textHints(caption, boldOptions()), parts.text(caption, boldOptions())));
      skillLine->setStretch(1, 1);
      rowColumn->addLayout(skillLine);
    }
  }
}

// --- Skills, decorations and figures ------------------------------------------------------------

// Where the entries of a box go at `width`: as many columns as the width allows for the nominal
// entry width (at least one), the entries of a line sharing it as the kit's grid rounds it, each
// line as high as its tallest entry. Returns the total height.
int arrangeEntries(int width, const std::vector<int>& heights, std::vector<QRect>* cells) {
  const int columns = GridCells::columnsFor(width, kEntryExtent);
  const double share = std::max(0, width) / double(columns);
  int top = 0;
  for (std::size_t first = 0; first < heights.size(); first += static_cast<std::size_t>(columns)) {
    int lineHeight = 0;
    double pos = 0;
    for (int j = 0; j < columns; ++j, pos += share) {
      const std::size_t i = first + static_cast<std::size_t>(j);
      if (i >= heights.size()) continue;
      const int x = static_cast<int>(std::lround(pos));
      const int w = static_cast<int>(std::lround(pos + share)) - x;
      lineHeight = std::max(lineHeight, heights[i]);
      if (cells) cells->emplace_back(x, top, w, heights[i]);
    }
    top += lineHeight;
  }
  return top;
}

// A tinted box of entries (its pieces, added after the box's, placed by `place` in each entry's
// rectangle); `heights` are the entries' own.
struct BoxEntries {
  std::vector<int> heights;
  std::vector<std::function<void(const QRect&)>> place;
};

int tintedBox(CardParts& parts, QRgb tint, const char* name) {
  QColor fill = QColor::fromRgba(tint);
  fill.setAlpha(st::resultCard.boxTintAlpha);
  BoxDecoration d;
  d.fill = fill;
  d.radii = BoxDecoration::all(st::resultCard.boxRadius);
  Piece box;
  box.name = name;
  // The tint leaves 2 pixels of the box's room around it, where the entries start.
  // The same few sizes come back on card after card: drawn once per size.
  const QString key = QStringLiteral("tint|%1").arg(tint, 0, 16);
  box.paint = [d, key](QPainter& painter, const QRect& r) {
    card_pictures::paintShared(painter, r, key, [d, r](QPainter& p) {
      DecoratedBox::paint(p, QRectF(0, 0, r.width(), r.height()).adjusted(2, 2, -2, -2), d);
    });
  };
  return parts.add(std::move(box));
}

void addBox(CardParts& parts, QVBoxLayout& column, int box, BoxEntries entries) {
  const auto shared = std::make_shared<BoxEntries>(std::move(entries));
  Hints hints =
      CardLayoutItem::ofView(QSize(124, 4 + arrangeEntries(120, shared->heights, nullptr)), QSize(5, 4),
                             QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
  hints.heightForWidth = [shared](int width) {
    return 4 + arrangeEntries(width - 4, shared->heights, nullptr);
  };
  column.addItem(parts.leaf(hints, [&view = parts.view(), box, shared](const QRect& r) {
    view.piece(box).rect = r;
    std::vector<QRect> cells;
    arrangeEntries(r.width() - 4, shared->heights, &cells);
    for (std::size_t i = 0; i < cells.size(); ++i)
      shared->place[i](cells[i].translated(r.x() + 2, r.y() + 2));
  }));
}

void skillsBox(CardParts& parts, QVBoxLayout& column, const GearBuildSummary& summary, bool weapon) {
  IdMap<std::int64_t> wanted;
  for (const SkillConditionPtr& c : BuildOption::preset().skill) {
    if (c && !wanted.contains(c->skillId)) wanted.insert_or_assign(c->skillId, c->level);
  }
  const char* name = weapon ? "weaponSkills" : "otherSkills";
  const int box = tintedBox(parts, weapon ? 0xFFFFEBEE : 0xFFE3F2FD, name);
  BoxEntries entries;
  for (const GemNumberSelection& entry : summary.getSkillDetails(weapon)) {
    if (entry.defineId == 0) continue;
    const DataTDRow* row = summary_rows::skillRow(entry.defineId);
    const auto wantedIt = wanted.find(entry.defineId);
    SkillEntryPicture::Levels levels;
    levels.reached = static_cast<int>(entry.number);
    levels.wanted = static_cast<int>(wantedIt == wanted.end() ? 0 : wantedIt->second);
    levels.normalCap = static_cast<int>(row ? SkillRow::levelCapMin(*row) : entry.number);
    levels.extendedCap = static_cast<int>(row ? SkillRow::levelCapMax(*row) : entry.number);
    const std::int64_t id = entry.defineId;
    const SkillEntryPicture picture(skillIcon(row), QString::fromStdString(Local::getSkillName(id)), levels);
    Piece p;
    p.name = QString(name) + "/entry";
    p.text = picture.name();
    p.level = levels.reached;
    p.action = [id] {
      openUrl("app://sub/choose/simulator/skillcommondata?highlight=" + std::to_string(id));
    };
    p.paint = [picture](QPainter& painter, const QRect& r) { picture.paint(painter, r); };
    const int piece = parts.add(std::move(p));
    entries.heights.push_back(picture.sizeHint().height());
    entries.place.emplace_back([&view = parts.view(), piece](const QRect& r) { view.piece(piece).rect = r; });
  }
  addBox(parts, column, box, std::move(entries));
}

// A decoration of a decorations box: its icon with the count, its name; a tap opens `url`'s chooser.
void decorEntry(CardParts& parts, BoxEntries& entries, const QString& box, const QImage& icon,
                const QString& caption, const OutlinedText::Options& o, std::int64_t count,
                std::function<void()> onTap) {
  Piece tap;
  tap.name = box + "/entry";
  tap.text = caption;
  tap.level = static_cast<int>(count);
  tap.action = std::move(onTap);
  const int entry = parts.add(std::move(tap));
  const int iconPiece = parts.picture(icon);
  const int text = parts.text(caption, o);
  // As a row of the icon and the name, 2 pixels inside the entry, 4 apart.
  entries.heights.push_back(4 + std::max(24, CardParts::textHints(caption, o).hint.height()));
  entries.place.emplace_back([&view = parts.view(), entry, iconPiece, text](const QRect& r) {
    view.piece(entry).rect = r;
    const QRect inner = r.adjusted(2, 2, -2, -2);
    view.piece(iconPiece).rect = QRect(inner.x(), inner.y() + (inner.height() - 24) / 2, 24, 24);
    view.piece(text).rect = QRect(inner.x() + 28, inner.y(), std::max(0, inner.width() - 28), inner.height());
  });
}

void decorsBox(CardParts& parts, QVBoxLayout& column, const GearBuild& build, bool weapon) {
  const IdMap<std::int64_t> gems = build.getGems(weapon);
  std::vector<std::pair<std::int64_t, std::int64_t>> sorted(gems.begin(), gems.end());
  std::sort(sorted.begin(), sorted.end());
  const char* name = weapon ? "weaponDecors" : "otherDecors";
  const int box = tintedBox(parts, weapon ? 0xFFFFEBEE : 0xFFE3F2FD, name);
  BoxEntries entries;
  for (const auto& [id, count] : sorted) {
    if (id < 0) {
      const std::int64_t skill = -id / 10;
      const std::int64_t level = -id % 10;
      const auto source = GearBuildSummary::templateSourceDecor(id);
      const int size = source ? static_cast<int>(source->gemSize) : 1;
      OutlinedText::Options o;
      o.strokeWidth = st::resultCard.templateDecorStroke;
      o.strokeColor = SharedColor::primaryColor;
      o.alignment = Qt::AlignLeft | Qt::AlignVCenter;
      o.style = AppTheme::cur().body.withColor(palette::templateGreen).withWeight(700);
      const QImage icon = decorIconWithCount(
          QStringLiteral("template|%1").arg(size),
          [size] { return shared_wiki_widgets::buildDecorIcon(size, palette::templateGreen); }, count);
      decorEntry(parts, entries, name, icon, skillCaption(skill, level), o, count,
                 [id] { openUrl(result_card::templateDecorUrl(id)); });
      continue;
    }
    const DataTDRow* row = summary_rows::decorRow(id);
    const int slot = row ? static_cast<int>(summary_rows::intOr(*row, "_SlotLevelAcc", 1)) : 0;
    const int colour = row ? static_cast<int>(summary_rows::intOr(*row, "_IconColor", 0)) : 0;
    const QImage icon = decorIconWithCount(
        row ? QStringLiteral("decor|%1|%2").arg(slot).arg(colour) : QStringLiteral("missing"),
        [row, slot, colour]() -> QWidget* {
          return row ? shared_wiki_widgets::buildDecorIcon(slot, shared_widgets::getGameColorById(colour))
                     : shared_wiki_widgets::getAssetImage(QString());
        },
        count);
    decorEntry(parts, entries, name, icon, QString::fromStdString(Local::getDecorName(id)), boldOptions(),
               count, [id] { openUrl("app://sub/choose/my/accessorydata?highlight=" + std::to_string(id)); });
  }
  addBox(parts, column, box, std::move(entries));
}

// A figure with its framed icon (none: `icon` is empty; `inner` its size in the frame), its
// tooltip and its tap, when given.
void statCell(CardParts& parts, QHBoxLayout& line, const QString& iconKey,
              const std::function<QWidget*()>& icon, const QString& value, const QString& tooltip,
              std::function<void()> onTap, int inner = 16) {
  QImage picture;
  if (icon) {
    const int cell = st::resultCard.cell;
    picture = card_pictures::picture(iconKey + "|" + themeKey(), QSize(cell, cell), [&] {
      return framed(icon(), SharedGame::strokeSubIconBg(), cell, inner);
    });
  }
  const StatCellPicture cell(picture, value);
  Piece shown;
  shown.paint = [cell](QPainter& painter, const QRect& r) { cell.paint(painter, r); };
  const int shownPiece = parts.add(std::move(shown));
  Piece figure;
  figure.name = "stats/figure";
  figure.text = value;
  figure.tooltip = tooltip;
  figure.action = std::move(onTap);
  const bool wraps = !figure.tooltip.isEmpty() || figure.action;
  const int figurePiece = parts.add(std::move(figure));
  // At least as wide as the value: a figure is never shortened, the icon gives way.
  Hints hints = CardLayoutItem::ofView(
      cell.sizeHint(), cell.minimumSizeHint(), QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred),
      QSize(cell.minimumWidth(), 0), QSize(cell.maximumWidth(), QWIDGETSIZE_MAX));
  // A tap or tooltip takes the whole room the cell's wrapper gets; the cell sits at its left.
  if (wraps) hints = wrapped(hints);
  line.addItem(parts.leaf(
      hints, [&view = parts.view(), shownPiece, figurePiece, widest = cell.maximumWidth()](const QRect& r) {
        const QRect cellRect(r.x(), r.y(), std::min(r.width(), widest), r.height());
        view.piece(shownPiece).rect = cellRect;
        view.piece(figurePiece).rect = r;
        view.piece(figurePiece).anchor = cellRect;
      }));
}

// The icon of a count of free slots: the slot size in white on a disc of the slot kind's colour,
// ringed in white, so the eight sizes and two kinds read apart at a glance.
QWidget* freeSlotIcon(int cell) {
  const bool weapon = cell > 4;
  BoxDecoration d;
  d.fill = weapon ? palette::slotWeapon : palette::slotArmour;
  d.borderWidth = st::resultCard.freeSlotRing;
  d.borderColor = palette::textOnDark;
  d.circle = true;
  OutlinedText::Options o;
  o.strokeWidth = 0;
  o.style = TextStyle()
                .withColor(palette::textOnDark)
                .withSize(st::resultCard.freeSlotTextPx)
                .withWeight(st::resultCard.freeSlotWeight);
  return new DecoratedBox(new OutlinedText(QString::number(weapon ? cell - 4 : cell), o), d);
}

// The name of free slots of one cell: "Armour slots" or "Weapon slots" and the size.
QString freeSlotName(int cell) {
  return QString::fromStdString(Local::getEmptySlotName(cell) + Local::getDecorSizeName(cell));
}

void statsBlock(CardParts& parts, QVBoxLayout& column, const GearBuildSummary& summary) {
  Piece block;
  block.name = "stats";
  const int blockPiece = parts.add(std::move(block));
  QVBoxLayout* rows = parts.column(column, 2, blockPiece);
  auto* resists = new QHBoxLayout();
  rows->addLayout(resists);
  for (int i = 0; i < 5; ++i) {
    statCell(parts, *resists, QStringLiteral("element|%1").arg(i + 1),
             [i] { return SharedGame::buildElementIcon(i + 1); },
             QString::number(summary.resists[static_cast<std::size_t>(i)]),
             QString::fromStdString(Local::getElementResistName(i)), {});
  }
  for (int kind = 0; kind < 2; ++kind) {
    auto* line = new QHBoxLayout();
    rows->addLayout(line);
    for (int size = 1; size <= 4; ++size) {
      const int cell = size + kind * 4;
      // A figure like the others: a press names it. (The skill chooser a tap used to open has no
      // filter for slots, so it only ever showed every skill.)
      statCell(
          parts, *line, QStringLiteral("freeslot|%1").arg(cell), [cell] { return freeSlotIcon(cell); },
          QString::number(summary.emptySlots[static_cast<std::size_t>(cell)]), freeSlotName(cell), {}, 20);
    }
    if (kind == 0) {
      statCell(parts, *line, QStringLiteral("defence"),
               [] { return shared_wiki_widgets::getAssetImage("ui/icon_defense"); },
               QString::number(summary.defence), keyText("StatusUI_Head_02", "防御力"), {});
    } else {
      statCell(parts, *line, QString(), {}, QString(), {}, {});
    }
  }
}

// A group whose folding is stored and shared by every card: the header's tap folds them all.
void collapseGroup(CardParts& parts, QVBoxLayout& column, const QString& caption, const std::string& key,
                   const std::function<void(QVBoxLayout&)>& content) {
  const bool open = AppPersist::readBool(key);
  QVBoxLayout* group = parts.column(column, 3);
  // The header (the caption and its arrow between two lines) is the same on every card.
  const QString pictureKey = QStringLiteral("fold|%1|%2|%3").arg(caption).arg(open).arg(themeKey());
  const std::function<QWidget*()> make = [caption, open] {
    auto* header = new QWidget();
    auto* headerRow = new QHBoxLayout(header);
    const ResultCardStyle& st = st::resultCard;
    kit_detail::noMargins(headerRow);
    headerRow->setSpacing(st.rowGap);
    OutlinedText::Options o;
    o.strokeWidth = 0;
    o.style = AppTheme::cur().body.withColor(SharedColor::primaryColor).withSize(st.foldTextPx);
    headerRow->addWidget(new OutlinedText(caption, o));
    auto* arrow = new StandardIconView(open ? StandardIcon::dropDown : StandardIcon::dropUp, st.glyph,
                                       SharedColor::primaryColorActive);
    arrow->setFixedSize(st.glyph, st.glyph);

    headerRow->addWidget(arrow);
    return shared_widgets::buildHorizontalDivider(header);
  };
  const card_pictures::Hints hints = card_pictures::wideHints(pictureKey, make);
  const int header = parts.widePicture(pictureKey, make);
  parts[header].name = QString::fromStdString(key);
  parts[header].text = caption;
  parts[header].level = open ? 1 : 0;
  parts[header].action = [key, open] {
    AppPersist::write(key, !open);
    CacheSimulator::instance().simUpdate().rebuild();
  };
  group->addItem(
      parts.leaf(wrapped(CardLayoutItem::ofView(hints.hint, hints.minimum, hints.policy)), header));
  if (!open) return;
  content(*parts.column(*group, 3));
}

// A round button (a 24-pixel disc with its glyph) whose tap area takes the room it gets.
void roundButton(CardParts& parts, QHBoxLayout& line, StandardIcon icon, const char* name,
                 std::function<void()> onTap) {
  const QImage disc = card_pictures::picture(
      QStringLiteral("round|%1|%2").arg(static_cast<int>(icon)).arg(themeKey()), QSize(24, 24), [icon] {
        BoxDecoration d;
        d.fill = SharedColor::primaryColor;
        d.radii = BoxDecoration::all(12);
        auto* glyph = new StandardIconView(icon, 16, SharedColor::contrastColor);
        glyph->setFixedSize(16, 16);
        auto* circle = new DecoratedBox(glyph, d, {}, QMargins(4, 4, 4, 4));
        circle->setFixedSize(24, 24);
        return circle;
      });
  const int shown = parts.picture(disc);
  Piece button;
  button.name = name;
  button.action = std::move(onTap);
  const int tap = parts.add(std::move(button));
  line.addItem(parts.leaf(wrapped(CardLayoutItem::fixed({24, 24})),
                          [&view = parts.view(), shown, tap](const QRect& r) {
                            view.piece(tap).rect = r;
                            view.piece(shown).rect = QRect(r.x(), r.y() + (r.height() - 24) / 2, 24, 24);
                          }));
}

}  // namespace

namespace result_card {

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
  const QString keyword = QString::fromStdString(Local::getSkillName(skill)) + QString::number(level);
  return "app://sub/choose/my/accessorydata?keyword=" + QUrl::toPercentEncoding(keyword).toStdString() +
         "&size=" + std::to_string(source ? source->gemSize : 1);
}

QWidget* build(PageBuildResults& page, const std::shared_ptr<GearBuildSummary>& result) {
  if (!result) return nullptr;
  result->summary();
  const GearBuildSummary& weaponSide = page.syncWeapon() ? *page.syncSummary() : *result;

  auto* view = new ResultCardView();
  view->setObjectName("resultCardView");
  CardParts parts(*view);
  auto column = std::make_unique<QVBoxLayout>();
  kit_detail::noMargins(column.get());
  column->setSpacing(4);
  const QString gearsCaption = keyText("loc_qyrn_gears_list", "装备一览");
  const QString gearsKey = QStringLiteral("gears|%1|%2").arg(gearsCaption).arg(themeKey());
  const std::function<QWidget*()> gearsDivider = [gearsCaption] {
    return shared_widgets::buildHorizontalDivider(new OutlinedText(
        gearsCaption, OutlinedText::Options{.strokeWidth = 0, .style = AppTheme::cur().body.withSize(10)}));
  };
  const card_pictures::Hints dividerHints = card_pictures::wideHints(gearsKey, gearsDivider);
  column->addItem(
      parts.leaf(CardLayoutItem::ofView(dividerHints.hint, dividerHints.minimum, dividerHints.policy),
                 parts.widePicture(gearsKey, gearsDivider)));
  for (const std::size_t position : {6, 0, 1, 2, 3, 4, 5}) buildGear(parts, *column, page, result, position);

  collapseGroup(parts, *column, keyText("loc_qyrn_skills_list", "技能一览"),
                "build_result_group_state_skills", [&](QVBoxLayout& box) {
                  skillsBox(parts, box, weaponSide, true);
                  skillsBox(parts, box, *result, false);
                });
  collapseGroup(parts, *column, keyText("loc_qyrn_decors_list", "装饰品一览"),
                "build_result_group_state_decors", [&](QVBoxLayout& box) {
                  decorsBox(parts, box, weaponSide.build, true);
                  decorsBox(parts, box, result->build, false);
                });
  collapseGroup(parts, *column, keyText("loc_qyrn_stats_list", "状态一览"),
                "build_result_group_state_attributes",
                [&](QVBoxLayout& box) { statsBlock(parts, box, *result); });

  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(16);
  buttons->addStretch(1);
  QPointer<PageBuildResults> owner(&page);
  roundButton(parts, *buttons, StandardIcon::share, "share", [owner, result] {
    if (!owner || !ViewRegistry::showDialogShare) return;
    ViewRegistry::showDialogShare(UserBuild::fromBuild(owner->getCombinedBuild(result)->build), true);
  });
  roundButton(parts, *buttons, StandardIcon::save, "save", [owner, result] {
    if (owner) openUrl(saveUrl(*owner->getCombinedBuild(result), Dizezo::ptid));
  });
  buttons->addStretch(1);
  column->addLayout(buttons);
  view->setPieceLayout(std::move(column));

  auto* card = shared_widgets::buildGroupWidget(view, std::nullopt, true, 0);
  card->setObjectName("resultCard");
  return card;
}

}  // namespace result_card
