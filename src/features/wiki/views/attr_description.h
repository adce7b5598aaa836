// A localised description as rich text: reference tags expanded, links and wiki links active.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/game/wiki/data_attribute.h"

// The description text of a row id (Local::getItemInfo, getMedalInfo, getTitleWordInfo).
using DescOf = std::function<std::string(std::int64_t id)>;

class AttrDescription : public DataAttribute {
 public:
  explicit AttrDescription(DescOf descOf);
  // descOf of the row's id.
  std::string fetchDesc(const EntryRow& row) const;
  QWidget* widgetBuilder(const EntryRow& row) const override;

  DescOf descOf;
};
