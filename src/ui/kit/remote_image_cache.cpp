/*
 * Fetches PNG pictures from the configured remote folder and keeps up to 512 decoded copies in
 * memory, keyed by the fully encoded URL. A fetch is answered from the kept copies, joins a
 * request already under way for that URL, or starts one. When a request ends, its reply is turned
 * into an image and handed to every waiter whose context still lives. The single instance lives
 * for the whole process, and its network client can be torn down and later rebuilt.
 */
#include "ui/kit/remote_image_cache.h"

#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <set>
#include <utility>

#include "base/sdk/core/logger.h"
#include "base/sdk/core/thread_stop.h"
#include "base/sdk/service/stall_watch.h"
#include "build_settings.h"

namespace {

// Once a 513th picture is kept, the oldest one in order_ is dropped.
constexpr int kKeptPictures = 512;
// A reply that passes this many bytes is aborted, so its waiters get a null image.
constexpr qint64 kMaxBytes = 8 * 1024 * 1024;  // an icon is a few kilobytes

// A function-local static, so the build setting is read on the first call and setFolder then
// overwrites that one value.
QString& folderSetting() {
  static QString folder = QString::fromUtf8(build_settings::remoteImageFolder.data(),
                                            static_cast<qsizetype>(build_settings::remoteImageFolder.size()));
  return folder;
}

const Logger& remoteLog() {
  return Logger::get("kit.remote_images");
}

bool usableFolder(const QUrl& url) {
  if (!url.isValid() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == "https") return true;
  if (scheme != "http") return false;
  if (url.host().compare("localhost", Qt::CaseInsensitive) == 0) return true;
  const QHostAddress address(url.host());
  return !address.isNull() && address.isLoopback();
}

}  // namespace

RemoteImageCache& RemoteImageCache::instance() {
  static RemoteImageCache* cache = [] {
    auto* made = new RemoteImageCache();  // lives for the process
    // Registers stopFetching with a ThreadStop, so the network client is deleted at the program's
    // end.
    static ThreadStop listed("remote pictures", {}, [made] { made->stopFetching(); });
    return made;
  }();
  return *cache;
}

void RemoteImageCache::stopFetching() {
  // The replies are the client's children: they go with it, before they could finish.
  delete std::exchange(network_, nullptr);
  pending_.clear();
}

RemoteImageCache::RemoteImageCache() : network_(new QNetworkAccessManager(this)) {}

void RemoteImageCache::setFolder(const QString& folder) {
  folderSetting() = folder;
}

QString RemoteImageCache::folder() {
  return folderSetting();
}

std::optional<QUrl> RemoteImageCache::urlFor(const QString& name) {
  QString base = folderSetting().trimmed();
  if (base.isEmpty()) return std::nullopt;
  while (base.endsWith('/')) base.chop(1);
  const QUrl baseUrl(base, QUrl::StrictMode);
  if (!usableFolder(baseUrl)) {
    // Keyed by folder, so each refused folder is logged only once.
    static std::set<QString> refused;
    if (refused.insert(base).second) {
      remoteLog().warning("remote image folder refused (https, or http on loopback only): " +
                          baseUrl.scheme().toStdString());
    }
    return std::nullopt;
  }
  const QString file = name.section('/', -1);
  const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(file + ".png"));
  return QUrl(base + "/" + encoded, QUrl::StrictMode);
}

void RemoteImageCache::evict(const QUrl& url) {
  const QString key = url.toString(QUrl::FullyEncoded);
  if (kept_.remove(key) > 0) order_.removeOne(key);
}

void RemoteImageCache::fetch(const QUrl& url, QObject* context, std::function<void(const QImage&)> done) {
  const QString key = url.toString(QUrl::FullyEncoded);
  if (auto it = kept_.constFind(key); it != kept_.constEnd()) {
    done(*it);
    return;
  }
  // An overlapping fetch only adds a waiter: no second request is sent and requests_ stays the
  // same.
  auto existing = pending_.find(key);
  if (existing != pending_.end()) {
    existing->push_back({context, std::move(done)});
    return;
  }
  pending_[key].push_back({context, std::move(done)});
  QNetworkRequest request(url);
  StallWatch::prepare(request);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  ++requests_;
  // stopFetching leaves network_ null, and this builds a new client.
  if (!network_) network_ = new QNetworkAccessManager(this);
  QNetworkReply* reply = network_->get(request);
  // A host that goes silent leaves the picture's place empty once nothing has moved for the limit.
  StallWatch::watch(reply, "picture " + url.path().toStdString());
  connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
    if (received > kMaxBytes) reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this, [this, key, reply] { finished(key, reply); });
}

void RemoteImageCache::finished(const QString& key, QNetworkReply* reply) {
  reply->deleteLater();
  QImage image;
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // An error, a status other than 200, or data that fails to decode leaves the image null; it is
  // still delivered, but never kept.
  if (reply->error() == QNetworkReply::NoError && status == 200) {
    image.loadFromData(reply->readAll());
  }
  if (image.isNull()) {
    remoteLog().fine("remote picture not loaded: " + reply->url().path().toStdString());
  } else {
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    kept_.insert(key, image);
    order_.append(key);
    while (order_.size() > kKeptPictures) kept_.remove(order_.takeFirst());
  }
  // The waiters are taken out before any callback runs, so a callback that fetches the same URL
  // again starts a new request.
  const std::vector<Waiter> waiters = pending_.take(key);
  for (const Waiter& w : waiters) {
    // A waiter whose context was destroyed holds a null QPointer and is skipped.
    if (w.context) w.done(image);
  }
}

// Drops only the kept copies; requests under way still finish and may add their pictures again.
void RemoteImageCache::clear() {
  kept_.clear();
  order_.clear();
}
