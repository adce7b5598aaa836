#include "base/sdk/service/tav_requests.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtCore/QPromise>
#include <QtCore/QTimeZone>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/sdk/core/bounded_json.h"
#include "base/sdk/core/decode_error.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/core/thread_stop.h"
#include "base/sdk/service/client_channel.h"
#include "base/sdk/service/dizezo.h"
#include "base/sdk/service/stall_watch.h"
#include "base/sdk/service/wire_mask.h"

namespace tav_requests {
namespace {

enum class Host { Account, App };

// The handlers of the requests in flight. Never destroyed: see `shutdown`.
std::unordered_map<QNetworkReply*, std::shared_ptr<ResponseHandler>>& inFlight() {
  static auto* handlers = new std::unordered_map<QNetworkReply*, std::shared_ptr<ResponseHandler>>();
  return *handlers;
}

Logger& log() {
  return Dizezo::log();
}

// Plain http is accepted only where nobody can listen in: the loopback interface.
bool transportAllowed(const QUrl& url) {
  if (url.scheme() == "https") return true;
  if (url.scheme() != "http") return false;
  const QString host = url.host();
  if (host == "localhost") return true;
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

std::string headerText(const QList<QNetworkReply::RawHeaderPair>& headers) {
  std::string out;
  for (const auto& [name, value] : headers) {
    if (!out.empty()) out += "\n";
    out += name.toLower().toStdString() + ": ";
    out += wire_mask::isSecretHeader(std::string_view(name.constData(), name.size())) ? std::string(kMask)
                                                                                      : value.toStdString();
  }
  return out;
}

std::string tokenMask() {
  return Dizezo::accessToken.empty() ? std::string() : std::string(kMask);
}

void addHeaders(QNetworkRequest& request, bool auth) {
  const auto& c = Dizezo::config;
  request.setRawHeader("content-type", "application/json");
  request.setRawHeader("appkey", QByteArray::fromStdString(c.appKey));
  request.setRawHeader("cc", QByteArray::number(static_cast<int>(clientChannelOf(c.channel))));
  request.setRawHeader("ver", QByteArray::fromStdString(c.clientVersion));
  request.setRawHeader("lang", QByteArray::fromStdString(Dizezo::appLang));
  if (auth) {
    request.setRawHeader("token", QByteArray::fromStdString(Dizezo::accessToken));
    request.setRawHeader("userid", QByteArray::number(static_cast<qlonglong>(Dizezo::ptid)));
  }
}

// Failures the caller answers itself; nobody is signed out and the general error notice stays
// away. Refusals that concern what the request names, not the sign-in or the service as a whole:
// the service holds a newer version than the one a save or a delete was based on (409), or the
// item a save replaces is gone (404, deleted on another device); the caller tells the user and
// reloads. A 413 (a full account, or a body larger than the service takes): the caller knows
// which, and says so. And every failure of a critical request (the debounced saves) but a refused
// sign-in (401): a server error or a lost reply is not the user's doing, and the save keeps its
// changes, says so and tries again.
bool answeredByCaller(Host host, bool critical, std::string_view path, int status) {
  if (host != Host::App) return false;
  if (status == 409 || status == 413) return true;
  if (critical && status != 401) return true;
  return status == 404 && (path == "/user/builds/save" || path == "/user/talismans/save");
}

// Whether a failure ends the sign-in: only the service's refusal (401) of the sign-in that the
// request carried, and only while that is still the one held. Nothing else says anything about the
// sign-in: no reply, a server error (5xx), a refusal of what the request asked (403: a wrong old
// password, another account's id, a page for administrators; 404, 429, 409, 413), and a 401 to a
// request that carried no sign-in (a wrong password at "/login") or an older one (signed out and in
// again meanwhile). Signing out on those dropped a good sign-in, its stored token and what the
// saves had not sent yet, on any passing failure of the service.
bool refusesSignIn(int status, const std::string& sentToken) {
  return status == 401 && !sentToken.empty() && sentToken == Dizezo::accessToken;
}

// Ends a sign-in the service refused: cleared and stored, and the interface told (which keeps
// what the saves had not sent for the account's next sign-in).
void signOutRefused(const std::string& path) {
  if (!Dizezo::isLogin()) return;
  log().info(path + ": the service refused the sign-in, signed out");
  Dizezo::logoutAccount();
}

// The error step: log, record, tell the hook, and sign out where the service refused the sign-in.
void fail(Host host, bool critical, const std::string& path, int status, const std::string& message,
          const std::string& sentToken, ResponseData& rd) {
  rd.error = message;
  rd.url = path;
  rd.status = status;
  rd.data = Json::object();
  if (answeredByCaller(host, critical, path, status)) {
    log().info(path + " [" + std::to_string(status) + "] " + message);
    return;
  }
  log().severe(path + " [" + std::to_string(status) + "] \n\t\t" + message);
  Dizezo::handleError(path, message, status);
  if (refusesSignIn(status, sentToken)) signOutRefused(path);
}

void send(Host host, const std::string& path, const Json& body, bool auth, bool critical,
          ResponseHandler done) {
  const char* kind = host == Host::Account ? "apiRequest: " : "appRequest: ";
  log().finest(kind + path + "\nparameters:\n" + maskedBody(path, body));

  const auto& base = host == Host::Account ? Dizezo::config.loginHost : Dizezo::config.appHost;
  const QUrl url(QString::fromStdString(base + path));
  ResponseData rd;
  if (!transportAllowed(url)) {
    fail(host, critical, path, -1,
         "refused: " + url.scheme().toStdString() + " to a host that is not loopback", std::string(), rd);
    // Completes on the next turn, like every other request.
    QTimer::singleShot(0, QCoreApplication::instance(), [rd, done] { done(rd); });
    return;
  }

  QNetworkRequest request(url);
  addHeaders(request, auth);
  StallWatch::prepare(request);
  // The sign-in this request carries: only a refusal of that one signs out.
  std::string sentToken = auth ? Dizezo::accessToken : std::string();
  QNetworkReply* reply = httpClient().post(request, QByteArray::fromStdString(body.dump()));
  const auto watch = StallWatch::watch(reply, path);

  auto handler = std::make_shared<ResponseHandler>(std::move(done));
  inFlight()[reply] = handler;
  QObject::connect(reply, &QNetworkReply::finished, reply,
                   [host, path, critical, reply, handler, watch, sentToken = std::move(sentToken)] {
    reply->deleteLater();
    inFlight().erase(reply);
    const ResponseHandler done = *handler;
    ResponseData rd;
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttribute.isValid() ? statusAttribute.toInt() : -1;
    // A reply given up is closed: nothing of it is read.
    const QByteArray bytes = watch->stalled() ? QByteArray() : reply->readAll();

    if (watch->stalled() || status == -1) {
      // No reply: refused connection, no progress, network down. A reply given up part-way
      // counts the same: what came of it cannot be used.
      fail(host, critical, path, -1, "null", sentToken, rd);
      return done(rd);
    }
    if (status < 200 || status >= 300) {
      std::string message;
      if (host == Host::Account) {
        message = bytes.toStdString();
      } else {
        const QVariant reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute);
        message = reason.isValid() ? reason.toString().toStdString() : std::string("null");
      }
      fail(host, critical, path, status, message, sentToken, rd);
      rd.retryAfter = retryAfterOf(*reply);
      if (host == Host::App && status == 409) {
        // A refusal may name what it concerns (the item a retried create stored): kept for the
        // caller when it is a JSON object.
        try {
          Json named = bounded_json::parseOrdered(std::string_view(bytes.constData(), bytes.size()));
          if (named.is_object()) rd.data = std::move(named);
        } catch (const DecodeError&) {
        }
      }
      return done(rd);
    }
    if (reply->error() != QNetworkReply::NoError) {
      // A success status whose body broke off: the reply cannot be trusted, so it counts as no
      // reply rather than as an empty success.
      fail(host, critical, path, -1, reply->errorString().toStdString(), sentToken, rd);
      return done(rd);
    }

    log().finer("Request succeed: " + path);
    if (!bytes.isEmpty()) {
      Json parsed;
      try {
        parsed = bounded_json::parseOrdered(std::string_view(bytes.constData(), bytes.size()));
      } catch (const DecodeError& e) {
        fail(host, critical, path, -1, std::string("the reply is ") + e.what(), sentToken, rd);
        return done(rd);
      }
      if (parsed.is_object()) {
        rd.data = std::move(parsed);
      } else if (host == Host::App) {
        fail(host, critical, path, -1, "the reply is not a JSON object", sentToken, rd);
        return done(rd);
      }
    }
    rd.status = status;

    log().finest("response headers: " + headerText(reply->rawHeaderPairs()));
    if (reply->hasRawHeader("token")) Dizezo::accessToken = reply->rawHeader("token").toStdString();
    if (reply->hasRawHeader("userid")) {
      bool isNumber = false;
      const qlonglong id = reply->rawHeader("userid").trimmed().toLongLong(&isNumber);
      Dizezo::ptid = isNumber ? id : 0;
    }
    log().finest("accessToken: " + tokenMask() + " ptid: " + std::to_string(Dizezo::ptid));
    Dizezo::savePrefs();
    done(std::move(rd));
  });
}

QFuture<ResponseData> toFuture(const std::function<void(ResponseHandler)>& start) {
  auto promise = std::make_shared<QPromise<ResponseData>>();
  promise->start();
  auto future = promise->future();
  start([promise](ResponseData rd) {
    promise->addResult(std::move(rd));
    promise->finish();
  });
  return future;
}

}  // namespace

namespace {
// Created on the interface thread at the first request; lives until `shutdown`.
QNetworkAccessManager* sharedClient = nullptr;
// The clients of the uploads under way with their results, each deleted when its upload ends, or
// by `shutdown`.
using UploadClients = std::map<QNetworkAccessManager*, std::shared_ptr<QPromise<ResponseData>>>;
UploadClients& uploadClients() {
  static auto* clients = new UploadClients();
  return *clients;
}
// The program's end (ThreadStop::stopAll) shuts the clients down.
void listForTheEnd() {
  static ThreadStop listed("service requests", {}, &shutdown);
}
}  // namespace

QNetworkAccessManager& httpClient() {
  if (!sharedClient) {
    listForTheEnd();
    sharedClient = new QNetworkAccessManager();
  }
  return *sharedClient;
}

void shutdown() {
  // Deleting the client drops its replies and joins its HTTP thread. Left running, that thread
  // could still be connecting while the process's exit handlers destroy the network library's
  // globals, and crash the exit.
  // The handlers of dropped requests are kept alive, never called: destroying one would finish
  // its future as cancelled and run continuations whose pages may already be gone.
  static auto* dropped = new std::vector<std::shared_ptr<ResponseHandler>>();
  for (auto& [reply, handler] : inFlight()) dropped->push_back(std::move(handler));
  inFlight().clear();
  delete sharedClient;
  sharedClient = nullptr;
  // The uploads' clients likewise, their results kept unfinished for the same reason.
  static auto* unfinished = new std::vector<std::shared_ptr<QPromise<ResponseData>>>();
  for (auto& [client, result] : std::exchange(uploadClients(), {})) {
    unfinished->push_back(std::move(result));
    delete client;
  }
}

std::chrono::milliseconds retryAfterOf(const QNetworkReply& reply) {
  const QByteArray value = reply.rawHeader("Retry-After").trimmed();
  if (value.isEmpty()) return std::chrono::milliseconds(0);
  bool isNumber = false;
  const qlonglong seconds = value.toLongLong(&isNumber);
  if (isNumber) {
    // Beyond what any retry honours, and far from an overflow.
    const qlonglong bounded = std::clamp<qlonglong>(seconds, 0, 366LL * 24 * 3600);
    return std::chrono::seconds(bounded);
  }
  // "Sun, 06 Nov 1994 08:49:37 GMT": the one date form HTTP sends.
  QDateTime at = QLocale::c().toDateTime(QString::fromLatin1(value), "ddd, dd MMM yyyy HH:mm:ss 'GMT'");
  if (!at.isValid()) return std::chrono::milliseconds(0);
  at.setTimeZone(QTimeZone::utc());
  const qint64 ms = QDateTime::currentDateTimeUtc().msecsTo(at);
  return std::chrono::milliseconds(std::clamp<qint64>(ms, 0, 366LL * 24 * 3600 * 1000));
}

std::string maskedBody(std::string_view path, const Json& body) {
  return wire_mask::maskedBody(path, body).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void apiRequest(const std::string& path, bool auth, Json body, ResponseHandler done) {
  send(Host::Account, path, body, auth, false, std::move(done));
}

void appRequest(const std::string& path, Json body, bool critical, ResponseHandler done) {
  send(Host::App, path, body, true, critical, std::move(done));
}

QFuture<ResponseData> apiRequest(const std::string& path, bool auth, Json body) {
  return toFuture([&](ResponseHandler done) { apiRequest(path, auth, std::move(body), std::move(done)); });
}

QFuture<ResponseData> appRequest(const std::string& path, Json body, bool critical) {
  return toFuture(
      [&](ResponseHandler done) { appRequest(path, std::move(body), critical, std::move(done)); });
}

QFuture<ResponseData> uploadRequest(const std::vector<std::string>& paths,
                                    const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string list = "[";
  for (std::size_t i = 0; i < paths.size(); ++i) list += (i ? ", " : "") + paths[i];
  log().fine("uploading files: " + list + "]");

  auto promise = std::make_shared<QPromise<ResponseData>>();
  promise->start();
  auto future = promise->future();
  auto finish = [promise](const std::optional<std::string>& failure) {
    ResponseData rd;
    if (failure) {
      log().severe("Unknown Error: \n" + *failure);
      rd.error = *failure;
    }
    promise->addResult(std::move(rd));
    promise->finish();
  };

  auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
  for (const auto& path : paths) {
    auto* file = new QFile(QString::fromStdString(path), form);
    if (!file->open(QIODevice::ReadOnly)) {
      delete form;
      finish("cannot read " + path);
      return future;
    }
    QHttpPart part;
    const QString name = QFileInfo(*file).fileName().replace('"', '_');
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QString("form-data; name=\"files[]\"; filename=\"%1\"").arg(name));
    part.setBodyDevice(file);
    form->append(part);
  }
  for (const auto& [name, value] : fields) {
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QString("form-data; name=\"%1\"").arg(QString::fromStdString(name)));
    part.setBody(QByteArray::fromStdString(value));
    form->append(part);
  }

  const std::string target = Dizezo::config.loginHost + "/fileUpload";
  consolePrint("request: " + target);
  const QUrl url(QString::fromStdString(target));
  if (!transportAllowed(url)) {
    delete form;
    finish("refused: " + url.scheme().toStdString() + " to a host that is not loopback");
    return future;
  }
  // A client of its own per upload, so a long upload never holds up the JSON requests.
  listForTheEnd();
  auto* client = new QNetworkAccessManager();
  // Listed until it is gone: one deleted later (its upload over) may still be there at the end.
  uploadClients()[client] = promise;
  QObject::connect(client, &QObject::destroyed, [client] { uploadClients().erase(client); });
  QNetworkRequest request(url);
  StallWatch::prepare(request);
  // A signed-in user's upload names the account, so the service counts it against the account's
  // own quota rather than the one that every client without a sign-in at the address shares, which
  // anyone (a web page on the same machine) can use up.
  std::string sentToken = Dizezo::accessToken;
  if (!sentToken.empty()) {
    request.setRawHeader("token", QByteArray::fromStdString(sentToken));
    request.setRawHeader("userid", QByteArray::number(static_cast<qlonglong>(Dizezo::ptid)));
  }
  QNetworkReply* reply = client->post(request, form);
  form->setParent(reply);
  const auto watch = StallWatch::watch(reply, "/fileUpload");
  QObject::connect(reply, &QNetworkReply::finished, reply,
                   [reply, client, finish, watch, sentToken = std::move(sentToken)] {
    reply->deleteLater();
    client->deleteLater();
    if (watch->stalled()) return finish("no reply: nothing moved for " + std::to_string(StallWatch::kLimit.count() / 1000) + " s");
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!statusAttribute.isValid()) return finish(reply->errorString().toStdString());
    const int status = statusAttribute.toInt();
    // Every status outside 2xx is a failed upload (the log files did not arrive); the reply body
    // is not read. The caller tells the user, not the error hook. A refusal of the sign-in the
    // upload carried ends it, as on every other request.
    if (status < 200 || status >= 300) {
      const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
      finish("HTTP status " + std::to_string(status) + " " + reason.toStdString());
      if (refusesSignIn(status, sentToken)) signOutRefused("/fileUpload");
      return;
    }
    finish(std::nullopt);
  });
  return future;
}

}  // namespace tav_requests
