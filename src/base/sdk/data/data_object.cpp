/*
 * Typed views over a DataObject's variant. Each returns a pointer into the held alternative, or
 * null when another kind is held.
 */
#include "base/sdk/data/data_object.h"

DataTD* DataObject::table() const {
  const auto* table = std::get_if<std::shared_ptr<DataTD>>(&value);
  return table ? table->get() : nullptr;
}

const std::string* DataObject::text() const {
  return std::get_if<std::string>(&value);
}

const std::vector<std::string>* DataObject::lines() const {
  return std::get_if<std::vector<std::string>>(&value);
}

const ZipEntryNames* DataObject::zipEntries() const {
  return std::get_if<ZipEntryNames>(&value);
}

const std::filesystem::path* DataObject::savedPath() const {
  return std::get_if<std::filesystem::path>(&value);
}
