#include "base/sdk/platform/json_preferences_store.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>

#include <nlohmann/json.hpp>

#include "base/sdk/core/bounded_json.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/platform/qt_path.h"

namespace {

using PrefsJson = nlohmann::ordered_json;

Logger& prefsLog() {
  return Logger::get("Preferences");
}

std::optional<PreferenceValue> fromJson(const PrefsJson& v) {
  if (v.is_boolean()) return PreferenceValue(v.get<bool>());
  if (v.is_number_integer()) return PreferenceValue(v.get<std::int64_t>());
  if (v.is_number_float()) return PreferenceValue(v.get<double>());
  if (v.is_string()) return PreferenceValue(v.get<std::string>());
  if (v.is_array()) {
    std::vector<std::string> list;
    for (const auto& item : v) {
      if (!item.is_string()) return std::nullopt;
      list.push_back(item.get<std::string>());
    }
    return PreferenceValue(std::move(list));
  }
  return std::nullopt;
}

PrefsJson toJson(const PreferenceValue& v) {
  return std::visit([](const auto& x) { return PrefsJson(x); }, v);
}

}  // namespace

struct JsonPreferencesStore::Data {
  PrefsJson values = PrefsJson::object();
};

JsonPreferencesStore::JsonPreferencesStore(std::filesystem::path file)
    : file_(std::move(file)), data_(std::make_unique<Data>()) {
  QFile in(toQtPath(file_));
  if (!in.exists()) return;
  std::string reason;
  if (!in.open(QIODevice::ReadOnly)) {
    reason = "unreadable: " + in.errorString().toStdString();
  } else {
    const QByteArray bytes = in.readAll();
    bounded_json::Salvaged read =
        bounded_json::salvageObject(std::string_view(bytes.constData(), bytes.size()));
    data_->values = std::move(read.members);
    if (read.error.empty()) return;
    reason = std::move(read.error);
  }
  in.close();
  PreferencesDamage damage{file_.string(), reason, {}, data_->values.size()};
  if (const auto copy = keepDamagedCopy()) {
    damage.copy = copy->string();
    // The file holds what could be read from now on; the copy keeps the rest.
    save();
  } else {
    writable_ = false;
  }
  damage_ = std::move(damage);
}

std::optional<std::filesystem::path> JsonPreferencesStore::keepDamagedCopy() const {
  const std::string stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss").toStdString();
  const std::string stem = file_.stem().string() + ".damaged-" + stamp;
  for (int n = 1; n < 100; ++n) {
    const auto copy =
        file_.parent_path() / (stem + (n > 1 ? "-" + std::to_string(n) : "") + file_.extension().string());
    if (QFile::exists(toQtPath(copy))) continue;
    if (QFile::copy(toQtPath(file_), toQtPath(copy))) return copy;
    return std::nullopt;
  }
  return std::nullopt;
}

JsonPreferencesStore::~JsonPreferencesStore() = default;

std::filesystem::path JsonPreferencesStore::defaultFile() {
  const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  return std::filesystem::path(QFile::encodeName(dir).toStdString()) / "preferences.json";
}

std::optional<PreferenceValue> JsonPreferencesStore::value(const std::string& key) const {
  const auto it = data_->values.find(key);
  if (it == data_->values.end()) return std::nullopt;
  return fromJson(*it);
}

void JsonPreferencesStore::setValues(const std::vector<std::pair<std::string, PreferenceValue>>& values) {
  bool changed = false;
  for (const auto& [key, v] : values) {
    PrefsJson j = toJson(v);
    const auto it = data_->values.find(key);
    if (it != data_->values.end() && *it == j && it->type() == j.type()) continue;
    data_->values[key] = std::move(j);
    changed = true;
  }
  if (changed) save();
}

void JsonPreferencesStore::remove(const std::string& key) {
  if (data_->values.erase(key) > 0) save();
}

void JsonPreferencesStore::clear() {
  data_->values = PrefsJson::object();
  save();
}

std::vector<std::string> JsonPreferencesStore::keys() const {
  std::vector<std::string> out;
  for (const auto& [key, v] : data_->values.items()) out.push_back(key);
  return out;
}

void JsonPreferencesStore::save() {
  if (!writable_) {
    if (!unwritableLogged_) {
      prefsLog().warning(
          "preferences not saved this run: the damaged file could not be copied, so it is kept");
      unwritableLogged_ = true;
    }
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  // QSaveFile writes a temporary file and renames it over the old one only when complete, so a
  // crash mid-write never leaves a half-written file.
  QSaveFile out(toQtPath(file_));
  if (!out.open(QIODevice::WriteOnly)) {
    prefsLog().warning("preferences not saved: " + out.errorString().toStdString());
    return;
  }
  const std::string text = data_->values.dump(2);
  out.write(text.data(), static_cast<qint64>(text.size()));
  if (!out.commit()) prefsLog().warning("preferences not saved: " + out.errorString().toStdString());
}
