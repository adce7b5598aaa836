/*
 * Generates a world from the build's dataset seed and returns its "accessorydata" table as TD
 * text, using the small size class for smoke runs.
 */
#include "generated_decoration_table.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "build_settings.h"
#include "schema.h"
#include "world.h"

std::string generatedDecorationTableText() {
  // Any value of the variable counts, even an empty one; only its absence selects the default
  // size.
  const bool smoke = std::getenv("OLLARO_BENCH_SMOKE") != nullptr;
  const auto world = generateWorld(static_cast<std::uint64_t>(build_settings::datasetSeed),
                                   smoke ? SizeClass::Small : SizeClass::Default);
  for (const auto& tableDef : gameTables()) {
    if (tableDef.name == "accessorydata") return tableDef.build(*world).tdText();
  }
  // Reached only when no table definition carries that name.
  throw std::runtime_error("the generated set has no accessorydata table");
}
