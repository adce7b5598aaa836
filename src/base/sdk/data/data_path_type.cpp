/*
 * Names a DataPathType for logs. A value outside the three enumerators prints its number, so 7
 * gives "DataPathType.7".
 */
#include "base/sdk/data/data_path_type.h"

std::string toString(DataPathType type) {
  switch (type) {
    case DataPathType::BUNDLE:
      return "DataPathType.BUNDLE";
    case DataPathType::STABLE:
      return "DataPathType.STABLE";
    case DataPathType::DOWNLOAD:
      return "DataPathType.DOWNLOAD";
  }
  return "DataPathType." + std::to_string(static_cast<int>(type));
}
