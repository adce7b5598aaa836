#include "base/sdk/platform/single_instance.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include "base/sdk/core/logger.h"
#include "base/sdk/platform/json_preferences_store.h"

namespace {

Logger& instanceLog() {
  return Logger::get("instance");
}

// The other end of a connected local socket runs as this process's user. The socket's folder
// keeps other users out already; this also keeps out a folder that was let in by mistake.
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

std::filesystem::path canonicalFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::path path = std::filesystem::weakly_canonical(folder, ec);
  return ec ? folder.lexically_normal() : path;
}

// The socket's file name within its folder, after the configuration folder: one runtime directory
// serves every configuration folder of the user.
std::string socketName(const std::filesystem::path& configFolder) {
  const std::string text = canonicalFolder(configFolder).string();
  const QByteArray hash =
      QCryptographicHash::hash(QByteArray(text.data(), static_cast<qsizetype>(text.size())),
                               QCryptographicHash::Sha256)
          .toHex()
          .left(32);
  return "instance-" + hash.toStdString();
}

}  // namespace

SingleInstance::SingleInstance(std::filesystem::path configFolder) : folder_(std::move(configFolder)) {}

SingleInstance::~SingleInstance() {
  // The socket file goes while the folder is open and the lock held: the next holder's is never
  // taken for this one's.
  server_.reset();
  if (folderFd_ >= 0) ::close(folderFd_);
  if (fd_ >= 0) ::close(fd_);
}

std::filesystem::path SingleInstance::defaultFolder() {
  return JsonPreferencesStore::defaultFile().parent_path();
}

std::filesystem::path SingleInstance::socketFolder(const std::filesystem::path& configFolder) {
  // The session's runtime directory when it is an absolute path to a folder of this user's (after
  // `su` it may still name the other user's); beside the lock otherwise, in the user's own folder.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat info {};
  if (runtime && runtime[0] == '/' && ::stat(runtime, &info) == 0 && S_ISDIR(info.st_mode) &&
      info.st_uid == ::geteuid()) {
    return std::filesystem::path(runtime) / "ollaro";
  }
  return canonicalFolder(configFolder) / "run";
}

std::filesystem::path SingleInstance::socketPath(const std::filesystem::path& configFolder) {
  return socketFolder(configFolder) / socketName(configFolder);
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

bool SingleInstance::openSocketFolder(bool make) {
  if (folderFd_ >= 0) return true;
  const std::filesystem::path folder = socketFolder(folder_);
  const auto fail = [&](const std::string& why) {
    problem_ = "the socket folder " + folder.string() + " " + why;
    return false;
  };
  // Refused: only the user can mend it, and telling them how is worth more than a wait.
  const auto refuse = [&](const std::string& why) {
    folderRefused_ = true;
    return fail(why);
  };
  if (make) {
    if (::mkdir(folder.c_str(), 0700) == 0) {
      // Whatever the umask took away from the owner.
      ::chmod(folder.c_str(), 0700);
    } else if (errno != EEXIST) {
      return fail(std::string("cannot be made: ") + std::strerror(errno));
    }
  }
  // O_PATH: a folder that is not this user's is still looked at, to say whose it is.
  const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    // A holder that is starting may not have made it yet.
    if (errno == ENOENT && !make) return false;
    if (errno == ELOOP || errno == ENOTDIR) return refuse("is not a folder (a link or a file)");
    return fail(std::string("cannot be opened: ") + std::strerror(errno));
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const std::string why = std::string("cannot be read: ") + std::strerror(errno);
    ::close(fd);
    return fail(why);
  }
  if (info.st_uid != ::geteuid()) {
    ::close(fd);
    return refuse("belongs to another user");
  }
  if ((info.st_mode & 07777) != 0700) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    ::close(fd);
    return refuse(std::string("is open to other users (mode ") + mode + ", not 0700)");
  }
  folderFd_ = fd;
  return true;
}

std::string SingleInstance::socketAddress() const {
  // A socket's path has room for 107 bytes, which a folder beside the lock in a deep home can
  // outgrow; through the folder's descriptor any folder fits.
  return "/proc/self/fd/" + std::to_string(folderFd_) + "/" + socketName(folder_);
}

SingleInstance::Start SingleInstance::claim(std::chrono::milliseconds wait) {
  problem_.clear();
  folderRefused_ = false;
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
      // A refused folder is not connected through; a missing one may be made yet by a starting holder.
      if (!folderRefused_ && openSocketFolder(false)) {
        socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(QString::fromStdString(socketAddress()));
        if (!socket->waitForConnected(step)) {
          socket.reset();
        } else if (!peerIsThisUser(socket->socketDescriptor())) {
          problem_ = "the running copy's address is taken by another user's process";
          socket.reset();
        } else {
          socket->write(kShowRequest);
          socket->waitForBytesWritten(step);
        }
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
        folderRefused_ = false;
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
  if (!openSocketFolder(true)) {
    problem_ = "a later start cannot reach this one: " + problem_;
    return;
  }
  // The lock is this process's: a socket file of that name was left by a holder that died.
  const std::string name = socketName(folder_);
  struct stat left {};
  if (::fstatat(folderFd_, name.c_str(), &left, AT_SYMLINK_NOFOLLOW) == 0 && S_ISSOCK(left.st_mode)) {
    ::unlinkat(folderFd_, name.c_str(), 0);
  }
  auto server = std::make_unique<QLocalServer>();
  if (!server->listen(QString::fromStdString(socketAddress()))) {
    problem_ = "a later start cannot reach this one: " + (socketFolder(folder_) / name).string() + ": " +
               server->errorString().toStdString();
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
