// datagen: writes the synthetic game data set (see options.cpp for the options).
#include <cstdio>
#include <exception>

#include "dataset.h"

int main(int argc, char** argv) {
  std::string error;
  const auto options = parseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "datagen: %s\n%s", error.c_str(), usage().c_str());
    return 2;
  }
  try {
    Report report;
    runDataGen(*options, report);
    if (options->report) std::fputs(report.text().c_str(), stdout);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "datagen: %s\n", e.what());
    return 1;
  }
  return 0;
}
