#include "base/sdk/platform/json_preferences_store.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "base/sdk/core/background_file_writer.h"
#include "base/sdk/core/bounded_json.h"
#include "base/sdk/core/durable_file.h"
#include "base/sdk/core/json_redact.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/platform/qt_path.h"

namespace {

using PrefsJson = nlohmann::ordered_json;

// The name part between a damaged file's stem and its date.
constexpr const char* kDamagedInfix = ".damaged-";
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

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

// One setting. Never changed once made: a change makes a new one, so that the writes under way
// share the settings with the store instead of copying them, and the writer thread reads them with
// no lock the interface thread could ever wait for.
namespace stored_preferences {
struct Setting {
  std::string key;
  PrefsJson value;
};
}  // namespace stored_preferences
using stored_preferences::Setting;
using Settings = std::vector<std::shared_ptr<const Setting>>;

namespace {

PrefsJson objectOf(const Settings& settings) {
  PrefsJson out = PrefsJson::object();
  for (const auto& setting : settings) out[setting->key] = setting->value;
  return out;
}

}  // namespace

// The settings in stored order, as the interface thread sees them; it alone changes them.
struct JsonPreferencesStore::Data {
  Settings settings;

  Settings::iterator find(const std::string& key) {
    return std::find_if(settings.begin(), settings.end(), [&](const auto& s) { return s->key == key; });
  }
};

JsonPreferencesStore::JsonPreferencesStore(std::filesystem::path file, std::vector<std::string> secretKeys)
    : file_(std::move(file)), secretKeys_(std::move(secretKeys)), data_(std::make_unique<Data>()) {
  if (!secretKeys_.empty()) secureEarlierCopies();
  read();
  // Started now, at the program's start, not at the first change: starting a thread is what a
  // change would wait for.
  if (writable_) {
    // The file keeps the rights it has; a new one gets the usual ones.
    writer_ = std::make_unique<BackgroundFileWriter>(
        file_,
        BackgroundFileWriter::Options{durable_file::Rights::Usual, std::chrono::milliseconds(kGatherMs)});
  }
}

void JsonPreferencesStore::read() {
  QFile in(toQtPath(file_));
  if (!in.exists()) return;
  std::string reason;
  std::string text;
  const bool readable = in.open(QIODevice::ReadOnly);
  if (!readable) {
    reason = "unreadable: " + in.errorString().toStdString();
  } else {
    const QByteArray bytes = in.readAll();
    text.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    bounded_json::Salvaged read = bounded_json::salvageObject(text);
    for (auto& [key, value] : read.members.items()) {
      data_->settings.push_back(std::make_shared<const Setting>(Setting{key, std::move(value)}));
    }
    if (read.error.empty()) return;
    reason = std::move(read.error);
  }
  in.close();
  PreferencesDamage damage{file_.string(), reason, {}, data_->settings.size()};
  // A file that cannot be read cannot be copied either.
  const std::optional<std::filesystem::path> copy = readable ? keepDamagedCopy(text) : std::nullopt;
  if (copy) {
    damage.copy = copy->string();
    // The file holds what could be read from now on; the copy keeps the rest. Written before the
    // start goes on, once: a later read of the file finds no damage left.
    const durable_file::Result done = durable_file::replace(file_, objectOf(data_->settings).dump(2));
    if (!done) prefsLog().warning("preferences not repaired: " + done.message());
  } else {
    writable_ = false;
  }
  damage_ = std::move(damage);
}

std::optional<std::filesystem::path> JsonPreferencesStore::keepDamagedCopy(const std::string& text) const {
  const std::string stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss").toStdString();
  const std::string stem = file_.stem().string() + kDamagedInfix + stamp;
  const std::string kept = secretKeys_.empty() ? text : json_redact::redactMembers(text, secretKeys_);
  for (int n = 1; n < 100; ++n) {
    const auto copy =
        file_.parent_path() / (stem + (n > 1 ? "-" + std::to_string(n) : "") + file_.extension().string());
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(copy, ec))) continue;
    // Owner-only from its first byte on, and on the disk before the damaged file is written over.
    const durable_file::Result done = durable_file::replace(copy, kept, durable_file::Rights::OwnerOnly);
    if (done) return copy;
    prefsLog().warning("damaged preferences not copied: " + done.message());
    return std::nullopt;
  }
  return std::nullopt;
}

void JsonPreferencesStore::secureEarlierCopies() const {
  const QDir folder(toQtPath(file_.parent_path()));
  if (!folder.exists()) return;
  const QString pattern =
      QString::fromStdString(file_.stem().string() + kDamagedInfix + "*" + file_.extension().string());
  for (const QFileInfo& info : folder.entryInfoList({pattern}, QDir::Files | QDir::Hidden)) {
    QFile copy(info.absoluteFilePath());
    if (!copy.open(QIODevice::ReadOnly)) continue;
    const QByteArray bytes = copy.readAll();
    copy.close();
    const std::string text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const std::string kept = json_redact::redactMembers(text, secretKeys_);
    bool secured = copy.setPermissions(kOwnerOnly);
    if (kept != text) {
      secured = durable_file::replace(QFile::encodeName(info.absoluteFilePath()).toStdString(), kept,
                                        durable_file::Rights::OwnerOnly) &&
                secured;
    }
    if (!secured) prefsLog().warning("an earlier copy of damaged preferences could not be made private");
  }
}

// The writer's end writes what is left.
JsonPreferencesStore::~JsonPreferencesStore() = default;

std::filesystem::path JsonPreferencesStore::defaultFile() {
  const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  return std::filesystem::path(QFile::encodeName(dir).toStdString()) / "preferences.json";
}

std::optional<PreferenceValue> JsonPreferencesStore::value(const std::string& key) const {
  const auto it = data_->find(key);
  if (it == data_->settings.end()) return std::nullopt;
  return fromJson((*it)->value);
}

void JsonPreferencesStore::setValues(const std::vector<std::pair<std::string, PreferenceValue>>& values) {
  bool changed = false;
  for (const auto& [key, v] : values) {
    PrefsJson j = toJson(v);
    const auto it = data_->find(key);
    if (it != data_->settings.end() && (*it)->value == j && (*it)->value.type() == j.type()) continue;
    auto setting = std::make_shared<const Setting>(Setting{key, std::move(j)});
    if (it != data_->settings.end()) {
      *it = std::move(setting);
    } else {
      data_->settings.push_back(std::move(setting));
    }
    changed = true;
  }
  if (changed) save();
}

void JsonPreferencesStore::remove(const std::string& key) {
  const auto it = data_->find(key);
  if (it == data_->settings.end()) return;
  data_->settings.erase(it);
  save();
}

void JsonPreferencesStore::clear() {
  data_->settings.clear();
  save();
}

bool JsonPreferencesStore::flush(std::chrono::milliseconds limit) {
  if (!writer_) return true;
  writer_->retry();
  return writer_->flush(limit);
}

std::vector<std::string> JsonPreferencesStore::keys() const {
  std::vector<std::string> out;
  for (const auto& setting : data_->settings) out.push_back(setting->key);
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
  // The settings as they are now, shared, not copied: the writer thread turns them into text. A
  // failed write is logged once by the writer, and every later one writes all the settings anew.
  writer_->write(
      [settings = data_->settings]() -> std::optional<std::string> { return objectOf(settings).dump(2); });
}
