// TD table text, as the data set's containers hold it: loaded, then every cell read back.
#include <exception>
#include <string>

#include "base/sdk/formats/data_td.h"
#include "base/sdk/formats/data_td_row.h"
#include "base/sdk/formats/td_value.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quietLogs();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    DataTD table;
    table.load(text);
    std::size_t length = 0;
    for (const DataTDRow* row : table.rows()) {
      for (const TdValue& value : row->values) length += tdValueToString(value).size();
    }
    (void)length;
  } catch (const std::exception&) {
    // The data load logs a table that fails to load and goes on without it.
  }
  return 0;
}
