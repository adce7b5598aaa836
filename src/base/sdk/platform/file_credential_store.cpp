/*
 * Keeps secrets as string members of one JSON object in a file. Each write or remove first goes
 * into unwritten_. store() then reads the file afresh, lays all pending changes over it and
 * replaces the whole file owner-only. A disk-full refusal keeps the pending changes, which reads
 * answer from, and schedules store() again, while any other outcome drops them.
 */
#include "base/sdk/platform/file_credential_store.h"

#include <QtCore/QFile>
#include <QtCore/QStandardPaths>

#include <nlohmann/json.hpp>

#include "base/sdk/core/bounded_json.h"
#include "base/sdk/core/decode_error.h"
#include "base/sdk/core/durable_file.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/core/retry_pause.h"
#include "base/sdk/platform/qt_path.h"

namespace {

using CredentialJson = nlohmann::json;

CredentialJson load(const std::filesystem::path& file) {
  QFile in(toQtPath(file));
  // A missing or unreadable file, text that does not parse, or JSON that is not an object all read
  // as the empty object.
  if (!in.open(QIODevice::ReadOnly)) return CredentialJson::object();
  try {
    CredentialJson parsed = bounded_json::parse(in.readAll().toStdString());
    if (parsed.is_object()) return parsed;
  } catch (const DecodeError&) {
  }
  return CredentialJson::object();
}

}  // namespace

FileCredentialStore::FileCredentialStore(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path FileCredentialStore::defaultFile() {
  const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  return std::filesystem::path(QFile::encodeName(dir).toStdString()) / "credentials.json";
}

void FileCredentialStore::read(const std::string& key, ReadCallback done) {
  // A pending change answers first, including a pending removal, which answers nullopt even while
  // the file still holds the key.
  if (const auto unwritten = unwritten_.find(key); unwritten != unwritten_.end())
    return done(unwritten->second);
  const CredentialJson secrets = load(file_);
  const auto it = secrets.find(key);
  // A member that is not a string reads as absent.
  done(it != secrets.end() && it->is_string() ? std::optional<std::string>(it->get<std::string>())
                                              : std::nullopt);
}

void FileCredentialStore::write(const std::string& key, const std::string& secret, DoneCallback done) {
  const bool ok = change(key, secret);
  if (done) done(ok);
}

void FileCredentialStore::remove(const std::string& key, DoneCallback done) {
  const bool ok = change(key, std::nullopt);
  if (done) done(ok);
}

bool FileCredentialStore::change(const std::string& key, const std::optional<std::string>& secret) {
  // Removing a key the file lacks needs no write when nothing is pending. With changes pending it
  // still goes through store so they are tried again.
  if (unwritten_.empty() && !secret && !load(file_).contains(key)) return true;
  unwritten_[key] = secret;
  return store();
}

bool FileCredentialStore::store() {
  CredentialJson secrets = load(file_);
  for (const auto& [key, secret] : unwritten_) {
    if (secret) {
      secrets[key] = *secret;
    } else {
      secrets.erase(key);
    }
  }
  // Owner-only from the temporary file's creation on, before any secret is written into it.
  const durable_file::Result done = durable_file::replace(file_, secrets.dump(), durable_file::Rights::OwnerOnly);
  // Only the first failure of a run is logged, and failing_ stays set until a write succeeds.
  if (!done && !failing_) Logger::get("Credentials").warning("credentials not saved: " + done.message());
  failing_ = !done;
  if (!done.diskFull()) {
    // Written, or refused for a reason time does not mend: the caller hears of it either way.
    unwritten_.clear();
    refusals_ = 0;
    retry_.reset();
    return done.ok();
  }
  ++refusals_;
  Scheduler* scheduler = Scheduler::installed();
  // Only one retry is scheduled at a time. Without an installed scheduler, the pending changes
  // wait for the next write or remove.
  if (scheduler && !(retry_ && retry_->isActive())) {
    retry_ = scheduler->singleShot(fullDiskRetryPause(refusals_), [this] { store(); });
  }
  return false;
}
