// Writes the seed corpus of the share-code target: codes of an empty and of a filled build, with
// and without the misc section, as text and inside a link. The share code belongs to the game-data
// layer, above the data-set generator that writes the other targets' seeds, so this small program
// writes these. Usage: fuzz_share_seeds <folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/sdk/core/logger.h"
#include "domain/gamedata/user_build.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_share_seeds <folder>\n");
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  std::filesystem::create_directories(folder);
  setConsoleSink([](std::string_view) {});
  // A fixed time keeps the seeds byte-for-byte the same between builds.
  UserBuild::setClock([] { return std::int64_t{1767225600}; });

  UserBuild filled;
  filled.weapon(UserBuild::kMainWeapon).gearId = 101;
  filled.weapon(UserBuild::kSecondWeapon).gearId = -1;
  for (std::size_t part = 0; part < 5; ++part)
    filled.armor(part).gearId = static_cast<std::int64_t>(200 + part);
  filled.gears[0]->gems[0] = 33554433;
  filled.talisman().gearId = 7;

  auto write = [&](const std::string& name, char mode, const std::string& text) {
    std::ofstream(folder / name, std::ios::binary) << mode << text;
  };
  write("empty", '\0', UserBuild().encode(5));
  write("filled", '\0', filled.encode(12));
  write("filled-unique-keys", '\0', filled.encode(12, false));
  write("link", '\1', "https://example.com/build/?lang=chs&code=" + filled.encode(12));
  return 0;
}
