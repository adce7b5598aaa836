// The detail page of a weapon of any of the fourteen types ("weapons"): the basic group with the
// rows of its type (melodies, shelling, phial, kinsect level, sharpness, bowgun ammunition, bow
// coatings), its place in the upgrade tree, its crafting and its first support-ship offer. A
// craftable (artian) base weapon shows the configuration of the eleven digits in its address.
//
// Three signals rebuild parts of the page: `flow` the whole body (group toggles); `statFlow` the
// attack rows and what the bowgun's parts change (the fitted parts' lines and the ammunition rows);
// `sharpnessFlow` the sharpness gauge, the sharpness table and the handicraft label. The sliders
// themselves are not inside the regions their moves rebuild, so a drag is never cut short and the
// page follows it step by step.
//
// The instance is shared by every weapon page; a builder therefore captures the weapon it shows
// (id and prepared row), and a covered page that rebuilds a region on another page's move still
// shows its own weapon.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/flow/flow_state.h"
#include "features/wiki/pages/detail/detail_delegate.h"

class WeaponsDetailDelegate : public DetailDelegate {
 public:
  FlowVoid statFlow;
  // The handicraft level (0–5) of the sharpness rows.
  std::int64_t handicraftLevel = 5;
  // For each bowgun part slot, the index of the chosen part in the slot's order.
  std::array<std::int64_t, 2> bowgunPartChoices{0, 0};
  FlowVoid sharpnessFlow;
  // The artian digits of the weapon shown, most significant first (eleven once prepared).
  std::vector<std::int64_t> artianDigits;
  // The page was opened from the artian weapon editor: its artian bar only returns there.
  bool fromEditor = false;

  // Also starts at handicraft level 5 with the first part in both bowgun slots.
  void parseTypeID(const std::string& table, std::int64_t entryId) override;
  // "artian": the artian number (missing or not a number reads 0) decoded into eleven digits;
  // "fromeditor": 1 marks a page opened from the editor.
  void parseDelegateParams(const DetailParams& query) override;

  QWidget* buildIcon(const DataTDRow& row) override;
  QString title(const DataTDRow& row) override;
  QWidget* buildDetail(QWidget* context, const DataTDRow& row) override;
  std::string toString() const override;

  // The row the page reads: for an artian base weapon the row combined with `artianDigits`
  // (filled with eleven zeros when shorter), else `row` itself (not owned).
  std::shared_ptr<const DataTDRow> prepareRow(const DataTDRow& row);

  // What the sliders do: a new handicraft level fires `sharpnessFlow`, a new part choice
  // `statFlow`; an unchanged value fires nothing.
  void setHandicraftLevel(std::int64_t level);
  void setBowgunPartChoice(int slot, std::int64_t choice);

  // What a tap on the artian bar does: closes the page above `context`, then, unless the page came
  // from the editor, opens the editor on this configuration of `weaponId`.
  void openArtianEditor(QWidget* context, std::int64_t weaponId) const;

 private:
  QWidget* artianRow(QWidget* context, std::int64_t weaponId);
  QWidget* buildBasicGroup(QWidget* context, const std::shared_ptr<const DataTDRow>& row,
                           std::int64_t weaponId);
};
