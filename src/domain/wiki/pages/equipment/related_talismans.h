// The talismans related to one talisman: every row of the talisman table, in table order, whose
// "_AmuletType" equals this one's (compared as cells), except the talisman itself. A talisman
// without a kind has no related ones. Plain C++.
#pragma once

#include <cstdint>
#include <vector>

class DataTDRow;

std::vector<std::int64_t> relatedTalismans(const std::vector<DataTDRow*>& table, const DataTDRow& talisman);
