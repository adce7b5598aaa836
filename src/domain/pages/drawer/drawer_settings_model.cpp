/*
 * Two small row rules: the next stored back-button side, and the hex label of a theme colour.
 */
#include "domain/pages/drawer/drawer_settings_model.h"

#include <cstdio>

namespace drawer_settings {

std::int64_t nextBackPosition(std::int64_t stored) {
  return stored == 0 ? 2 : 0;
}

std::string argbText(std::uint32_t argb) {
  // Sixteen bytes hold "#", eight hex digits and the terminator.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "#%x", static_cast<unsigned>(argb));
  return buffer;
}

}  // namespace drawer_settings
