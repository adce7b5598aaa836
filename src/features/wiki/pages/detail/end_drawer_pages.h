// The pages of the end drawer that other parts of the wiki build: the seven facility reference
// pages and the meal simulator. Each is a factory slot, filled once at start-up by the part that
// builds the page:
//
//   EndDrawerPages::facility(FacilityPage::grillItems) = [](std::int64_t highlight, QWidget* parent) {
//     return new PageEndDrawerGrillItems(highlight, parent);
//   };
//
// An empty slot shows a plain page with the facility's name and a back button. The drawer's route
// places whatever a factory returns in the window's responsive host, on the drawer's panel.
// Interface thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "domain/wiki/pages/end_drawer_route.h"

class QWidget;

class EndDrawerPages {
 public:
  // `highlight`: the row to highlight and scroll to, −1 for none.
  using FacilityFactory = std::function<QWidget*(std::int64_t highlight, QWidget* parent)>;
  using PageFactory = std::function<QWidget*(QWidget* parent)>;

  static FacilityFactory& facility(FacilityPage page) { return facilities_[static_cast<std::size_t>(page)]; }
  static inline PageFactory meals;

  // The page for a facility address, or the plain page while the slot is empty.
  static QWidget* buildFacility(FacilityPage page, std::int64_t highlight, QWidget* parent);
  static QWidget* buildMeals(QWidget* parent);

 private:
  static inline std::array<FacilityFactory, kFacilityPageCount> facilities_;
};
