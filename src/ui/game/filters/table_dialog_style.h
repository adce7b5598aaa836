// The chrome the table-picture dialogs share: the filter dialog here and the results page's sorting
// and result-filter dialogs. Each lays out its own panel from its own file's sizes; where the title
// sits is the one size the three have in common.
#pragma once

#include "ui/kit/theme_tokens.h"

struct TableDialogStyle {
  int titleTop = tok::gap;  // the title, from the panel's top
};

namespace st {
inline constexpr TableDialogStyle tableDialog{};
}  // namespace st
