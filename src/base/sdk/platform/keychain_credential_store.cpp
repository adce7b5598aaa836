/*
 * Each of read, write and remove first checks the shared flag and, once it is set, hands the call
 * straight to the fallback store. Otherwise it starts a qtkeychain job for the service and key.
 * When the job finishes, a lambda reports success, or reports failure. On an error that noStore
 * counts as no store, the lambda instead sets the flag and repeats the same call on the fallback.
 * The flag is shared by the object and every pending lambda, so the first such error moves every
 * later call to the fallback.
 */
#include "base/sdk/platform/keychain_credential_store.h"

#include <qt6keychain/keychain.h>

#include "base/sdk/core/logger.h"

namespace {

Logger& log() {
  return Logger::get("Credentials");
}

// Errors after which the protected store is given up for the rest of the run.
bool noStore(QKeychain::Error e) {
  // OtherError counts as well, so any unclassified failure also moves the rest of the run to the
  // fallback, not just a missing backend.
  return e == QKeychain::NoBackendAvailable || e == QKeychain::NotImplemented || e == QKeychain::OtherError;
}

}  // namespace

KeychainCredentialStore::KeychainCredentialStore(std::string service,
                                                 std::unique_ptr<CredentialStore> fallback)
    : service_(std::move(service)),
      fallback_(std::move(fallback)),
      useFallback_(std::make_shared<bool>(false)) {}

KeychainCredentialStore::~KeychainCredentialStore() = default;

void KeychainCredentialStore::read(const std::string& key, ReadCallback done) {
  // The flag may have been set by any earlier job of read, write or remove; from then on the
  // protected store is never asked again.
  if (*useFallback_) return fallback_->read(key, std::move(done));
  auto* job = new QKeychain::ReadPasswordJob(QString::fromStdString(service_));
  job->setKey(QString::fromStdString(key));
  // The callback holds the fallback and flag by shared pointer: a job may finish after this
  // object is gone.
  QObject::connect(
      job, &QKeychain::Job::finished,
      [fallback = fallback_, flag = useFallback_, key, done = std::move(done)](QKeychain::Job* j) {
        auto* read = static_cast<QKeychain::ReadPasswordJob*>(j);
        if (read->error() == QKeychain::NoError) return done(read->textData().toStdString());
        if (noStore(read->error())) {
          log().fine("no protected credential store, using the owner-only file");
          *flag = true;
          // The same key and callback go to the fallback, so the caller gets one answer, from the
          // file instead of the store.
          return fallback->read(key, done);
        }
        done(std::nullopt);  // EntryNotFound, or the user refused access
      });
  job->start();
}

void KeychainCredentialStore::write(const std::string& key, const std::string& secret, DoneCallback done) {
  if (*useFallback_) return fallback_->write(key, secret, std::move(done));
  auto* job = new QKeychain::WritePasswordJob(QString::fromStdString(service_));
  job->setKey(QString::fromStdString(key));
  job->setTextData(QString::fromStdString(secret));
  QObject::connect(
      job, &QKeychain::Job::finished,
      [fallback = fallback_, flag = useFallback_, key, secret, done = std::move(done)](QKeychain::Job* j) {
        if (j->error() == QKeychain::NoError) {
          // The callback may be empty here and in remove, so it is tested before each call.
          if (done) done(true);
          return;
        }
        if (noStore(j->error())) {
          log().fine("no protected credential store, using the owner-only file");
          *flag = true;
          return fallback->write(key, secret, done);
        }
        if (done) done(false);
      });
  job->start();
}

void KeychainCredentialStore::remove(const std::string& key, DoneCallback done) {
  if (*useFallback_) return fallback_->remove(key, std::move(done));
  auto* job = new QKeychain::DeletePasswordJob(QString::fromStdString(service_));
  job->setKey(QString::fromStdString(key));
  QObject::connect(
      job, &QKeychain::Job::finished,
      [fallback = fallback_, flag = useFallback_, key, done = std::move(done)](QKeychain::Job* j) {
        // A key that is not there counts as removed, so removing it twice reports success both
        // times.
        if (j->error() == QKeychain::NoError || j->error() == QKeychain::EntryNotFound) {
          if (done) done(true);
          return;
        }
        if (noStore(j->error())) {
          *flag = true;
          return fallback->remove(key, done);
        }
        if (done) done(false);
      });
  job->start();
}
