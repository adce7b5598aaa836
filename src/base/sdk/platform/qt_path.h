// Path conversion between the standard library and Qt, in the file system's own encoding.
#pragma once

#include <filesystem>

#include <QtCore/QFile>
#include <QtCore/QString>

inline QString toQtPath(const std::filesystem::path& p) {
  return QFile::decodeName(p.string().c_str());
}
