// The order in which a detail page's previous/next buttons walk a table: the order of the table's
// list page. For weapons only the weapons of the id's type take part, so a weapon's neighbours
// are always of its own type.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DataTDRow;

// The rows of `table` (for "weapons" the table of the id's type) in list order; empty when the
// table is not loaded.
std::vector<const DataTDRow*> detailOrder(const std::string& table, std::int64_t id);
