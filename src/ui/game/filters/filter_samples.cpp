#include "ui/game/filters/filter_samples.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>

#include <memory>

#include "domain/filters/equipment_filters.h"
#include "domain/filters/monster_filters.h"
#include "domain/filters/star_filter.h"
#include "domain/filters/weapon_filter_sets.h"
#include "domain/gamedata/app_persist.h"
#include "ui/game/filters/dialog_filters.h"
#include "ui/game/wiki/wiki_samples.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/ui_samples.h"

namespace {

// A plain page behind the dialog, in the page colours, holding the filters it shows.
class SamplePage : public QWidget {
 public:
  explicit SamplePage(FilterList filters) : filters_(std::move(filters)) {}
  const FilterList& filters() const { return filters_; }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0x5A, 0x4A, 0x3A)); }

 private:
  FilterList filters_;
};

// Opens the dialog over a new page on row `row` of `filters`, remembered under `key`.
QWidget* dialogSample(const char* key, FilterList filters, int row) {
  SharedColor::assignDefaults();
  if (!loadWikiSampleData()) return new QLabel("no installed data set");
  AppPersist::initPersist(PersistType::Int, key, std::int64_t{0});
  AppPersist::write(key, std::int64_t{row});
  auto* page = new SamplePage(filters);
  showDialogFilters(page, key, std::move(filters), [](const FilterList&) {});
  return page;
}

}  // namespace

QWidget* buildWeaponFilterDialogSample(int weaponType) {
  WeaponFilterSets sets = buildWeaponFilterSets();
  FilterList list = sets[static_cast<std::size_t>(weaponType)];
  // The type's last filter is its own (the coatings of the bow), so the sample shows that editor.
  return dialogSample("weapon_dialog_filter_cur_index", list, static_cast<int>(list.size()) - 1);
}

void addFilterSamples() {
  UiSamples::add("filters.armor", [] {
    FilterList filters = {SlotsFilter::armor(), std::make_shared<ArmorPartFilter>(), RarityFilter::armor(),
                          SkillNumFilter::armor()};
    filters[0]->values = {2, 2, 1, 0};
    filters[0]->checkFilter(true);
    return dialogSample("armor_dialog_filter_cur_index", filters, 0);
  });
  UiSamples::add("filters.weapon_bow", [] {
    FilterList list = buildWeaponFilterSets()[13];
    // Two coatings chosen, as after two taps; the dialog opens on the coatings.
    list.back()->values = {1, 4};
    list.back()->checkFilter(true);
    return dialogSample("weapon_dialog_filter_cur_index", list, static_cast<int>(list.size()) - 1);
  });
  UiSamples::add("filters.monster", [] {
    FilterList filters = {std::make_shared<StarFilter>("monsters"), std::make_shared<DlcFilter>(),
                          std::make_shared<MonsterSizeFilter>(), std::make_shared<MonsterRaceFilter>()};
    filters[3]->values = {4};
    filters[3]->checkFilter(true);
    return dialogSample("monster_dialog_filter_cur_index", filters, 3);
  });
}
