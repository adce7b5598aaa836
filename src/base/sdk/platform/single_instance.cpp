#include "base/sdk/platform/single_instance.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include "base/sdk/core/logger.h"
#include "base/sdk/platform/json_preferences_store.h"

namespace {

Logger& instanceLog() {
  return Logger::get("instance");
}

// The other end of a connected local socket runs as this process's user. Anyone on the machine
// may reach a name in the abstract namespace; only the user's own processes are listened to.
bool peerIsThisUser(qintptr descriptor) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
  return size == sizeof peer && peer.uid == ::geteuid();
}

// The request is one short line; anything longer, or a connection that says nothing, is dropped.
constexpr qsizetype kLongestRequest = 64;
constexpr int kRequestWaitMs = 5000;
// Between two looks at a holder that does not listen yet (it is starting) or any more (ending).
constexpr std::chrono::milliseconds kRetryPause{20};

std::string errnoText(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

SingleInstance::SingleInstance(std::filesystem::path configFolder) : folder_(std::move(configFolder)) {}

SingleInstance::~SingleInstance() {
  server_.reset();
  if (fd_ >= 0) ::close(fd_);
}

std::filesystem::path SingleInstance::defaultFolder() {
  return JsonPreferencesStore::defaultFile().parent_path();
}

std::string SingleInstance::serverName(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::path path = std::filesystem::weakly_canonical(folder, ec);
  if (ec) path = folder.lexically_normal();
  const std::string text = path.string();
  const QByteArray hash =
      QCryptographicHash::hash(QByteArray(text.data(), static_cast<qsizetype>(text.size())),
                               QCryptographicHash::Sha256)
          .toHex()
          .left(32);
  return "/ollaro-instance/" + hash.toStdString();
}

void SingleInstance::onShowRequested(std::function<bool()> show) {
  show_ = std::move(show);
}

SingleInstance::Lock SingleInstance::tryLock() {
  if (fd_ < 0) {
    // Read-only, and created only where it is missing: a later start changes nothing in the folder.
    const std::filesystem::path file = folder_ / kLockFileName;
    fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0 && errno == ENOENT) {
      std::error_code ec;
      std::filesystem::create_directories(folder_, ec);
      fd_ = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    }
    if (fd_ < 0) {
      problem_ = errnoText("the lock file could not be opened");
      return Lock::Failed;
    }
  }
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return Lock::Held;
    problem_ = errnoText("the lock file could not be locked");
    return Lock::Failed;
  }
  return Lock::Taken;
}

SingleInstance::Start SingleInstance::claim(std::chrono::milliseconds wait) {
  problem_.clear();
  switch (tryLock()) {
    case Lock::Taken:
      listen();
      return Start::First;
    case Lock::Failed:
      return Start::Unguarded;
    case Lock::Held:
      return askHolder(wait);
  }
  return Start::Unguarded;
}

SingleInstance::Start SingleInstance::askHolder(std::chrono::milliseconds wait) {
  const QString name = QString::fromStdString(serverName(folder_));
  QElapsedTimer clock;
  clock.start();
  std::unique_ptr<QLocalSocket> socket;
  QByteArray answer;
  // The holder said it is ending: only its lock is waited for from then on.
  bool ending = false;
  for (;;) {
    const qint64 left = wait.count() - clock.elapsed();
    if (left <= 0) {
      if (problem_.empty()) problem_ = ending ? "the running copy did not end" : "the running copy did not answer";
      return Start::NoAnswer;
    }
    const int step = static_cast<int>(std::min<qint64>(left, 100));
    if (ending) {
      socket.reset();
    } else if (!socket) {
      socket = std::make_unique<QLocalSocket>();
      socket->setSocketOptions(QLocalSocket::AbstractNamespaceOption);
      socket->connectToServer(name);
      if (!socket->waitForConnected(step)) {
        socket.reset();
      } else if (!peerIsThisUser(socket->socketDescriptor())) {
        problem_ = "the running copy's address is taken by another user's process";
        socket.reset();
      } else {
        socket->write(kShowRequest);
        socket->waitForBytesWritten(step);
      }
    } else if (socket->waitForReadyRead(step) || socket->bytesAvailable() > 0) {
      answer += socket->readAll();
      if (answer.contains(kShownAnswer)) return Start::Shown;
      ending = answer.contains(kEndingAnswer);
    } else if (socket->state() != QLocalSocket::ConnectedState) {
      // The holder went away before answering: it may have ended, and the lock be free.
      socket.reset();
      answer.clear();
    }
    if (!socket) std::this_thread::sleep_for(std::min(kRetryPause, std::chrono::milliseconds(left)));
    switch (tryLock()) {
      case Lock::Taken:
        socket.reset();
        problem_.clear();
        listen();
        return Start::First;
      case Lock::Failed:
        return Start::Unguarded;
      case Lock::Held:
        break;
    }
  }
}

void SingleInstance::listen() {
  auto server = std::make_unique<QLocalServer>();
  server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
  if (!server->listen(QString::fromStdString(serverName(folder_)))) {
    problem_ = "a later start cannot reach this one: " + server->errorString().toStdString();
    return;
  }
  QLocalServer* raw = server.get();
  QObject::connect(raw, &QLocalServer::newConnection, raw, [this, raw] {
    while (QLocalSocket* socket = raw->nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      if (!peerIsThisUser(socket->socketDescriptor())) {
        socket->abort();
        socket->deleteLater();
        continue;
      }
      // A connection that never finishes its line does not stay open.
      QTimer::singleShot(kRequestWaitMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
      });
      auto request = std::make_shared<QByteArray>();
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, request] {
        *request += socket->read(kLongestRequest + 1 - request->size());
        if (!request->contains('\n')) {
          if (request->size() > kLongestRequest) {
            socket->abort();
            socket->deleteLater();
          }
          return;
        }
        if (*request == kShowRequest) {
          const bool shown = !show_ || show_();
          instanceLog().info(shown ? "another start for this user: the window is brought to the front"
                                   : "another start for this user waits for this one to end");
          socket->write(shown ? kShownAnswer : kEndingAnswer);
          socket->flush();
        }
        socket->disconnectFromServer();
        socket->deleteLater();
      });
    }
  });
  server_ = std::move(server);
}
