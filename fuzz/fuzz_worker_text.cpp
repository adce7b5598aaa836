// The texts that pass between the interface thread and the search workers, read back as either
// side reads them. Modes: 0 a search job, 1 a progress report, 2 the extra skills found, 3 a
// results reply with its builds, 4 the stored search conditions.
#include <exception>

#include "base/buildsim/records/gear_build.h"
#include "base/buildsim/records/simulator_preset.h"
#include "base/sdk/core/json_io.h"
#include "domain/buildsim/engine/worker_load.h"
#include "domain/buildsim/workers/sync_params.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quietLogs();
  const FuzzInput in = splitMode(data, size, 5);
  try {
    switch (in.mode) {
      case 0:
        WorkerLoad::fromJsonText(in.text());
        break;
      case 1:
        SyncProgressParam::fromJsonText(in.text());
        break;
      case 2:
        SyncExtraSkillsParam::fromJsonText(in.text());
        break;
      case 3: {
        const auto reply = json_io::parse(in.text());
        if (!reply.is_object()) break;
        const auto it = reply.find("builds");
        if (it == reply.end() || !it->is_array()) break;
        for (const auto& build : *it) GearBuild::fromJson(build);
        break;
      }
      default:
        SimulatorPreset::fromStoredText(in.text());
        break;
    }
  } catch (const std::exception&) {
    // An unreadable job fails its search; an unreadable reply or build is logged and left out.
  }
  return 0;
}
