// Pictures fetched from the remote image folder, kept in memory by URL.
//
// A view that needs a picture evicts its URL first and then fetches it, so every failure of an
// installed picture fetches anew (nothing remembers that a picture was missing). Fetches of one
// URL that overlap share one request.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtGui/QImage>

#include <functional>
#include <optional>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

class RemoteImageCache : public QObject {
 public:
  static RemoteImageCache& instance();

  // The folder, from the build settings unless set. Only https, or http to a loopback host, is
  // used; an empty or refused folder means no remote copies (refusals are logged once).
  static void setFolder(const QString& folder);
  static QString folder();
  // The URL of the remote copy of picture `name`: folder + "/" + the name's last path part,
  // percent-encoded, + ".png"; none without a usable folder.
  static std::optional<QUrl> urlFor(const QString& name);

  // Drops the kept copy of `url`; a fetch already under way goes on.
  void evict(const QUrl& url);
  // Calls `done` with the picture (null when the fetch failed): at once when a copy is kept,
  // otherwise when the request ends. Nothing is called once `context` is gone.
  void fetch(const QUrl& url, QObject* context, std::function<void(const QImage&)> done);

  // Deletes the network client, which drops the fetches under way (nothing is called for them)
  // and joins its thread; a later fetch makes a new client. The program's end calls it
  // (ThreadStop).
  void stopFetching();

  // Requests sent so far (diagnostics and tests).
  int requestCount() const { return requests_; }
  void clear();

 private:
  RemoteImageCache();
  struct Waiter {
    QPointer<QObject> context;
    std::function<void(const QImage&)> done;
  };
  void finished(const QString& key, QNetworkReply* reply);

  QNetworkAccessManager* network_;
  QHash<QString, QImage> kept_;
  QList<QString> order_;  // oldest first, for the size bound
  QHash<QString, std::vector<Waiter>> pending_;
  int requests_ = 0;
};
