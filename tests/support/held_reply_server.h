// An HTTP server on loopback whose replies the test writes itself, a piece at a time and when it
// chooses: a service that took a request and went silent, answers part of it, or trickles. It
// reads each request's head and body (up to a budget the test may keep low, so that an upload
// stalls once the buffers between are full) and answers nothing by itself. Runs on the test's
// event loop.
#pragma once

#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

class HeldReplyServer {
 public:
  HeldReplyServer() {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // Unread bytes stay in the kernel's buffers, where they hold the client back.
        socket->setReadBufferSize(kChunk);
        socket_ = socket;
        received_.clear();
        counted_ = false;
        ++connections_;
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          if (socket == socket_) drain();
        });
        drain();
      }
    });
  }

  bool listening() const { return server_.isListening(); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()); }

  // Reads no more of the latest connection than `bytes` in all (head included) until readMore.
  void readAtMost(std::int64_t bytes) {
    budget_ = bytes;
    drain();
  }
  void readMore(std::int64_t bytes) {
    readAtMost(budget_ > std::numeric_limits<std::int64_t>::max() - bytes ? std::numeric_limits<std::int64_t>::max()
                                                                        : budget_ + bytes);
  }

  // What arrived on the latest connection.
  std::int64_t bytesRead() const { return static_cast<std::int64_t>(received_.size()); }
  // Connections taken so far.
  int connections() const { return connections_; }
  // Requests that arrived whole so far, one per connection (each reply the test writes ends its
  // connection).
  int requests() const { return requests_; }
  // Whether the latest connection's request arrived whole, head and declared body.
  bool requestWhole() const {
    const auto end = received_.indexOf("\r\n\r\n");
    if (end < 0) return false;
    qint64 length = 0;
    for (const QByteArray& line : received_.left(end).split('\n')) {
      if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
    }
    return received_.size() >= end + 4 + length;
  }
  // Writes `bytes` on the latest connection.
  void write(const QByteArray& bytes) {
    if (!socket_) return;
    socket_->write(bytes);
    socket_->flush();
  }
  // The head of a reply with `status` and a body of `length` bytes; the connection ends after it.
  static QByteArray head(int status, std::int64_t length) {
    return "HTTP/1.1 " + QByteArray::number(status) + " Held\r\nContent-Type: application/json\r\n" +
           "Content-Length: " + QByteArray::number(static_cast<qlonglong>(length)) +
           "\r\nConnection: close\r\n\r\n";
  }

 private:
  static constexpr qint64 kChunk = 64 * 1024;

  void drain() {
    if (!socket_) return;
    while (socket_->bytesAvailable() > 0 && bytesRead() < budget_) {
      const qint64 room = std::min<std::int64_t>(budget_ - bytesRead(), kChunk);
      const QByteArray piece = socket_->read(room);
      if (piece.isEmpty()) break;
      received_ += piece;
    }
    if (!counted_ && requestWhole()) {
      counted_ = true;
      ++requests_;
    }
  }

  QTcpServer server_;
  QTcpSocket* socket_ = nullptr;
  QByteArray received_;
  bool counted_ = false;
  int requests_ = 0;
  int connections_ = 0;
  std::int64_t budget_ = std::numeric_limits<std::int64_t>::max();
};

// The latest request the client has under way (its replies are its children), or null.
inline QNetworkReply* replyUnderWay(QNetworkAccessManager& client) {
  const auto replies = client.findChildren<QNetworkReply*>();
  QNetworkReply* running = nullptr;
  for (QNetworkReply* reply : replies) {
    if (reply->isRunning()) running = reply;
  }
  return running;
}

// What the test has seen of a reply's progress. Connected after the request layer's own handlers,
// so that a step seen here has reached those too.
class SeenProgress {
 public:
  explicit SeenProgress(QNetworkReply* reply) {
    if (!reply) return;
    QObject::connect(reply, &QNetworkReply::uploadProgress, &context_, [this](qint64 done, qint64) { sent = done; });
    QObject::connect(reply, &QNetworkReply::requestSent, &context_, [this] { requestSent = true; });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &context_, [this] { head = true; });
    // Every piece of the body (downloadProgress is held back to one signal in 100 ms).
    QObject::connect(reply, &QNetworkReply::readyRead, &context_, [this, reply] { received = reply->bytesAvailable(); });
  }

  qint64 sent = 0;
  bool requestSent = false;
  bool head = false;
  qint64 received = 0;

 private:
  QObject context_;
};
