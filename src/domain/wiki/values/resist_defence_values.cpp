/*
 * Builds an armour piece's defence and five resistances through accessors the caller supplies, and
 * totals a series by summing one ArmorRow accessor over its related "armordata" rows.
 */
#include "domain/wiki/values/resist_defence_values.h"

#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/armor_row.h"

namespace {

template <class Read>
std::int64_t sumOverPieces(const DataTDRow& series, Read read) {
  const std::vector<DataTDRow*>* pieces = series.related("armordata");
  if (pieces == nullptr) return 0;
  std::int64_t sum = 0;
  for (const DataTDRow* piece : *pieces) sum += read(*piece);
  return sum;
}

}  // namespace

ResistDefence ResistDefenceValues::of(const DataTDRow& row, const ResistAt& resistAt,
                                      const DefenceOf& defenceOf) {
  ResistDefence out;
  out.defence = defenceOf(row);
  // Indices 0 to 4 fill the array in order, so resist[i] holds whatever resistAt returns for index
  // i.
  for (int i = 0; i < 5; ++i) out.resist[static_cast<std::size_t>(i)] = resistAt(row, i);
  return out;
}

std::int64_t ResistDefenceValues::seriesResist(const DataTDRow& series, int index) {
  // The index is captured by value and handed unchanged to ArmorRow::resist for each piece.
  return sumOverPieces(series, [index](const DataTDRow& piece) { return ArmorRow::resist(piece, index); });
}

std::int64_t ResistDefenceValues::seriesDefence(const DataTDRow& series) {
  return sumOverPieces(series, [](const DataTDRow& piece) { return ArmorRow::defence(piece); });
}
