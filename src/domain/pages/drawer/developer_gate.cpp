/*
 * Opens the gate for a developer build, or when the signed-in id equals the configured developer
 * id.
 */
#include "domain/pages/drawer/developer_gate.h"

bool developerGateOpen(bool devMode, std::int64_t ptid, std::int64_t developerUserId) {
  return devMode || (developerUserId != 0 && ptid != 0 && ptid == developerUserId);
}
