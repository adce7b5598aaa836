#include "base/sdk/service/tav_requests.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QPromise>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/sdk/core/bounded_json.h"
#include "base/sdk/core/decode_error.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/core/scheduler.h"
#include "base/sdk/core/thread_stop.h"
#include "base/sdk/platform/qt_scheduler.h"
#include "base/sdk/service/client_channel.h"
#include "base/sdk/service/dizezo.h"
#include "base/sdk/service/wire_mask.h"

namespace tav_requests {
namespace {

// Upload send and receive limits (inactivity on either direction).
constexpr int kUploadTimeoutMs = 15000;

enum class Host { Account, App };

// The handlers of the requests in flight. Never destroyed: see `shutdown`.
std::unordered_map<QNetworkReply*, std::shared_ptr<ResponseHandler>>& inFlight() {
  static auto* handlers = new std::unordered_map<QNetworkReply*, std::shared_ptr<ResponseHandler>>();
  return *handlers;
}

Logger& log() {
  return Dizezo::log();
}

// The scheduler of the stall limits; never destroyed, like the requests' handlers.
std::shared_ptr<Scheduler>& stallScheduler() {
  static auto* scheduler = new std::shared_ptr<Scheduler>();
  return *scheduler;
}

Scheduler& stallClock() {
  auto& scheduler = stallScheduler();
  if (!scheduler) scheduler = std::make_shared<QtScheduler>();
  return *scheduler;
}

// A request's stall limit: the timer that gives it up, rearmed at every sign of progress.
struct StallWatch {
  std::unique_ptr<ScheduledTimer> timer;
  bool stalled = false;
};

// Gives `reply` up (aborts it, marking `watch` stalled) once kStallLimit passes without progress:
// from now, and again from every piece of the body sent (the request asks for every upload
// signal), the reply's head and every piece of its body received. QNetworkRequest's transfer
// time-out would do the same on the event loop's clock alone; this one runs on the scheduler that
// the program's other waits run on.
void watchProgress(QNetworkReply* reply, const std::shared_ptr<StallWatch>& watch, const std::string& path) {
  const QPointer<QNetworkReply> guarded(reply);
  const std::weak_ptr<StallWatch> weak = watch;
  auto arm = [guarded, weak, path] {
    const auto w = weak.lock();
    if (!w || w->stalled || !guarded || guarded->isFinished()) return;
    w->timer = stallClock().singleShot(kStallLimit, [guarded, weak, path] {
      const auto w = weak.lock();
      if (!w || !guarded || guarded->isFinished()) return;
      log().info(path + ": nothing moved for " + std::to_string(kStallLimit.count() / 1000) +
                 " s, given up as no reply");
      w->stalled = true;
      guarded->abort();
    });
  };
  arm();
  QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [arm](qint64, qint64) { arm(); });
  QObject::connect(reply, &QNetworkReply::requestSent, reply, arm);
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, arm);
  // Every piece of the reply's body: downloadProgress is held back to one signal in 100 ms.
  QObject::connect(reply, &QNetworkReply::readyRead, reply, arm);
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
// which, and says so. And every failure
// of a critical request (the debounced saves) but a refused sign-in (401): a server error or a lost
// reply is not the user's doing, and the save keeps its changes, says so and tries again.
bool answeredByCaller(Host host, bool critical, std::string_view path, int status) {
  if (host != Host::App) return false;
  if (status == 409 || status == 413) return true;
  if (critical && status != 401) return true;
  return status == 404 && (path == "/user/builds/save" || path == "/user/talismans/save");
}

// The error step: log, record, tell the hook, and sign out where the rules say so.
void fail(Host host, bool critical, const std::string& path, int status, const std::string& message,
          ResponseData& rd) {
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
  // No reply at all (status -1) says nothing about the sign-in: keep it, so a network outage
  // does not sign the user out. A critical request gets here only with a refused sign-in. The
  // check of the stored sign-in ends it only when the service refuses it: a failing service is
  // asked again (Dizezo::keepTryingAutoLogin).
  bool signsOut = status != -1 && (host == Host::Account || critical);
  if (host == Host::Account && path == "/user/autoLogin") signsOut = status == 401;
  if (signsOut && Dizezo::isLogin()) Dizezo::logoutAccount();
  if (status == 401) {
    Dizezo::accessToken.clear();
    Dizezo::ptid = 0;
    // Keep the stored sign-in in step with memory: a refused token must not come back at the
    // next start.
    Dizezo::savePrefs();
  }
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
         "refused: " + url.scheme().toStdString() + " to a host that is not loopback", rd);
    // Completes on the next turn, like every other request.
    QTimer::singleShot(0, QCoreApplication::instance(), [rd, done] { done(rd); });
    return;
  }

  QNetworkRequest request(url);
  addHeaders(request, auth);
  // Each piece of the body sent is progress, however close to the one before.
  request.setAttribute(QNetworkRequest::EmitAllUploadProgressSignalsAttribute, true);
  QNetworkReply* reply = httpClient().post(request, QByteArray::fromStdString(body.dump()));
  auto watch = std::make_shared<StallWatch>();
  watchProgress(reply, watch, path);

  auto handler = std::make_shared<ResponseHandler>(std::move(done));
  inFlight()[reply] = handler;
  QObject::connect(reply, &QNetworkReply::finished, reply, [host, path, critical, reply, handler, watch] {
    reply->deleteLater();
    inFlight().erase(reply);
    watch->timer.reset();
    const ResponseHandler done = *handler;
    ResponseData rd;
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttribute.isValid() ? statusAttribute.toInt() : -1;
    // A reply given up is closed: nothing of it is read.
    const QByteArray bytes = watch->stalled ? QByteArray() : reply->readAll();

    if (watch->stalled || status == -1) {
      // No reply: refused connection, no progress, network down. A reply given up part-way
      // counts the same: what came of it cannot be used.
      fail(host, critical, path, -1, "null", rd);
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
      fail(host, critical, path, status, message, rd);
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
      fail(host, critical, path, -1, reply->errorString().toStdString(), rd);
      return done(rd);
    }

    log().finer("Request succeed: " + path);
    if (!bytes.isEmpty()) {
      Json parsed;
      try {
        parsed = bounded_json::parseOrdered(std::string_view(bytes.constData(), bytes.size()));
      } catch (const DecodeError& e) {
        fail(host, critical, path, -1, std::string("the reply is ") + e.what(), rd);
        return done(rd);
      }
      if (parsed.is_object()) {
        rd.data = std::move(parsed);
      } else if (host == Host::App) {
        fail(host, critical, path, -1, "the reply is not a JSON object", rd);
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

void setScheduler(std::shared_ptr<Scheduler> scheduler) {
  stallScheduler() = std::move(scheduler);
}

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
  request.setTransferTimeout(kUploadTimeoutMs);
  // A signed-in user's upload names the account, so the service counts it against the account's
  // own quota rather than the one that every client without a sign-in at the address shares, which
  // anyone (a web page on the same machine) can use up.
  if (!Dizezo::accessToken.empty()) {
    request.setRawHeader("token", QByteArray::fromStdString(Dizezo::accessToken));
    request.setRawHeader("userid", QByteArray::number(static_cast<qlonglong>(Dizezo::ptid)));
  }
  QNetworkReply* reply = client->post(request, form);
  form->setParent(reply);
  QObject::connect(reply, &QNetworkReply::finished, reply, [reply, client, finish] {
    reply->deleteLater();
    client->deleteLater();
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!statusAttribute.isValid()) return finish(reply->errorString().toStdString());
    const int status = statusAttribute.toInt();
    // Every status outside 2xx is a failed upload (the log files did not arrive), 401 and 500
    // included; the reply body is not read.
    if (status < 200 || status >= 300) {
      const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
      return finish("HTTP status " + std::to_string(status) + " " + reason.toStdString());
    }
    finish(std::nullopt);
  });
  return future;
}

}  // namespace tav_requests
