#include "base/sdk/service/stall_watch.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include "base/sdk/core/logger.h"
#include "base/sdk/core/scheduler.h"
#include "base/sdk/platform/qt_scheduler.h"

namespace {

// Never destroyed: a reply may still be watched while the process's exit handlers run.
std::shared_ptr<Scheduler>& stallScheduler() {
  static auto* scheduler = new std::shared_ptr<Scheduler>();
  return *scheduler;
}

std::function<void(QNetworkReply*)>& observer() {
  static auto* watching = new std::function<void(QNetworkReply*)>();
  return *watching;
}

Scheduler& stallClock() {
  auto& scheduler = stallScheduler();
  if (!scheduler) scheduler = std::make_shared<QtScheduler>();
  return *scheduler;
}

// Holds the watch for as long as its reply lives.
class WatchKeeper : public QObject {
 public:
  WatchKeeper(QNetworkReply* reply, std::shared_ptr<StallWatch> watch) : QObject(reply), watch_(std::move(watch)) {}

 private:
  std::shared_ptr<StallWatch> watch_;
};

}  // namespace

StallWatch::~StallWatch() = default;

void StallWatch::setScheduler(std::shared_ptr<Scheduler> scheduler) {
  stallScheduler() = std::move(scheduler);
}

void StallWatch::setObserver(std::function<void(QNetworkReply*)> watching) {
  observer() = std::move(watching);
}

void StallWatch::prepare(QNetworkRequest& request) {
  // Each piece of the body sent is progress, however close to the one before.
  request.setAttribute(QNetworkRequest::EmitAllUploadProgressSignalsAttribute, true);
  request.setTransferTimeout(0);
}

std::shared_ptr<const StallWatch> StallWatch::watch(QNetworkReply* reply, std::string what) {
  auto watch = std::make_shared<StallWatch>();
  new WatchKeeper(reply, watch);
  const QPointer<QNetworkReply> guarded(reply);
  const std::weak_ptr<StallWatch> weak = watch;
  auto arm = [guarded, weak, what = std::move(what)] {
    const auto w = weak.lock();
    if (!w || w->stalled_ || !guarded || guarded->isFinished()) return;
    w->timer_ = stallClock().singleShot(kLimit, [guarded, weak, what] {
      const auto w = weak.lock();
      if (!w || !guarded || guarded->isFinished()) return;
      Logger::get("StallWatch").info(what + ": nothing moved for " + std::to_string(kLimit.count() / 1000) +
                                     " s, given up as no reply");
      w->stalled_ = true;
      guarded->abort();
    });
  };
  arm();
  QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [arm](qint64, qint64) { arm(); });
  QObject::connect(reply, &QNetworkReply::requestSent, reply, arm);
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, arm);
  // Every piece of the reply's body: downloadProgress is held back to one signal in 100 ms.
  QObject::connect(reply, &QNetworkReply::readyRead, reply, arm);
  // Ended: nothing is left to give up.
  QObject::connect(reply, &QNetworkReply::finished, reply, [weak] {
    if (const auto w = weak.lock()) w->timer_.reset();
  });
  if (observer()) observer()(reply);
  return watch;
}
