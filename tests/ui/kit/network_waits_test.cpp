// Every wait of the program on the network, against a loopback host whose replies the test writes
// itself, on a manual clock: the service's JSON requests on both hosts, the log upload, a data
// file's download and a picture from the remote folder.
//
// The download stopped its time-out once its request was sent, so a host that took it and went
// silent held it for ever; the upload and the pictures gave up after 15 s on the event loop's clock
// whatever moved. Now each gives up once nothing has moved for 30 s, counted from its last byte,
// and keeps one that trickles, however long it takes.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtGui/QImage>
#include <QtNetwork/QNetworkReply>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/manual_scheduler.h"
#include "base/sdk/service/dizezo.h"
#include "base/sdk/service/stall_watch.h"
#include "base/sdk/service/tav_requests.h"
#include "support/held_reply_server.h"
#include "support/scratch_folder.h"
#include "support/settle.h"
#include "ui/kit/remote_image_cache.h"

namespace {

using std::chrono::milliseconds;

// How a wait ended, as its caller learns it.
struct Outcome {
  bool ended = false;
  bool ok = false;
};

// What the latest watched exchange has shown the client.
struct Progress {
  bool requestSent = false;
  bool head = false;
  int pieces = 0;
};

QByteArray pictureBytes() {
  QImage image(4, 4, QImage::Format_ARGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

class NetworkWaits : public ::testing::Test {
 protected:
  void SetUp() override {
    StallWatch::setScheduler(clock_);
    StallWatch::setObserver([this](QNetworkReply* reply) {
      progress_ = std::make_shared<Progress>();
      const std::weak_ptr<Progress> seen = progress_;
      // Connected after the watch's own handlers: a step seen here has reached the watch too.
      QObject::connect(reply, &QNetworkReply::requestSent, &context_, [seen] {
        if (const auto p = seen.lock()) p->requestSent = true;
      });
      QObject::connect(reply, &QNetworkReply::metaDataChanged, &context_, [seen] {
        if (const auto p = seen.lock()) p->head = true;
      });
      QObject::connect(reply, &QNetworkReply::readyRead, &context_, [seen] {
        if (const auto p = seen.lock()) ++p->pieces;
      });
    });
    previousConfig_ = Dizezo::config;
    Dizezo::accessToken = "tok";
    Dizezo::ptid = 8;
    folder_ = freshTestFolder();
    logFile_ = folder_ / "app_logs.txt";
    std::ofstream(logFile_) << "log line\n";
  }

  void TearDown() override {
    StallWatch::setObserver(nullptr);
    StallWatch::setScheduler(nullptr);
    Dizezo::config = previousConfig_;
    Dizezo::accessToken.clear();
    Dizezo::ptid = 0;
    RemoteImageCache::instance().clear();
    tav_requests::shutdown();
  }

  struct Kind {
    const char* what;
    QByteArray body;  // a good reply's body
    std::function<void(NetworkWaits& test, const std::string& host, const std::shared_ptr<Outcome>& outcome)> start;
  };

  static std::vector<Kind> kinds() {
    const QByteArray dataFile = "the bytes of a data file";
    const auto onReply = [](const std::shared_ptr<Outcome>& outcome) {
      return [outcome](const ResponseData& rd) {
        outcome->ended = true;
        outcome->ok = rd.ok();
      };
    };
    return {
        {"a request to the account host", "{}",
         [onReply](NetworkWaits&, const std::string& host, const std::shared_ptr<Outcome>& outcome) {
           Dizezo::config.loginHost = host;
           tav_requests::apiRequest("/fetchNews", false, {{"lang", "en"}}, onReply(outcome));
         }},
        {"a request to the application host", "{}",
         [onReply](NetworkWaits&, const std::string& host, const std::shared_ptr<Outcome>& outcome) {
           Dizezo::config.appHost = host;
           tav_requests::appRequest("/user/sync", tav_requests::Json::object(), false, onReply(outcome));
         }},
        {"the log upload", "{}",
         [onReply](NetworkWaits& test, const std::string& host, const std::shared_ptr<Outcome>& outcome) {
           Dizezo::config.loginHost = host;
           Dizezo::uploadFiles({test.logFile_.string()}).then(&test.context_, onReply(outcome));
         }},
        {"a data file's download", dataFile,
         [dataFile](NetworkWaits& test, const std::string& host, const std::shared_ptr<Outcome>& outcome) {
           const std::string md5 = QCryptographicHash::hash(dataFile, QCryptographicHash::Md5).toHex().toStdString();
           // Its last attempt, which answers as soon as it fails.
           ConfigManager::downloadFile(host + "/files/data.bd", test.folder_ / "data.bd", md5,
                                       [outcome](std::optional<std::string> address) {
                                         outcome->ended = true;
                                         outcome->ok = address.has_value();
                                       },
                                       3);
         }},
        {"a picture from the remote folder", pictureBytes(),
         [](NetworkWaits& test, const std::string& host, const std::shared_ptr<Outcome>& outcome) {
           RemoteImageCache::instance().fetch(QUrl(QString::fromStdString(host + "/icons/p.png")), &test.context_,
                                              [outcome](const QImage& image) {
                                                outcome->ended = true;
                                                outcome->ok = !image.isNull();
                                              });
         }},
    };
  }

  // Moves the clock to just before the limit, then to it: the wait must still be on before and
  // have ended, failed, at the limit. The limit gives the exchange up at once (what its caller
  // learns through the event loop has had its turn): a time-out of its own on another clock would
  // not have come yet.
  void expectGivenUpAtTheLimit(const Outcome& outcome) {
    clock_->advance(StallWatch::kLimit - milliseconds(1));
    settle();
    ASSERT_FALSE(outcome.ended) << "given up before the limit";
    clock_->advance(milliseconds(1));
    settle();
    ASSERT_TRUE(outcome.ended) << "still waiting at the limit";
    EXPECT_FALSE(outcome.ok);
  }

  std::shared_ptr<ManualScheduler> clock_ = std::make_shared<ManualScheduler>();
  std::shared_ptr<Progress> progress_ = std::make_shared<Progress>();
  QObject context_;
  DizezoConfig previousConfig_;
  std::filesystem::path folder_;
  std::filesystem::path logFile_;
};

// A host that takes the request and falls silent, before its reply or part-way through it: every
// wait fails 30 s after the last byte, not a millisecond sooner.
TEST_F(NetworkWaits, EveryWaitGivesUpThirtySecondsAfterItsLastProgress) {
  const struct {
    const char* what;
    bool head;        // whether the reply's head comes (after 20 s of silence)
    int bodyBytes;    // how much of its body follows before the host falls silent
  } situations[] = {
      {"nothing after the request", false, 0},
      {"the head, then nothing", true, 0},
      {"part of the body, then nothing", true, 1},
  };
  for (const Kind& kind : kinds()) {
    for (const auto& s : situations) {
      SCOPED_TRACE(std::string(kind.what) + ", " + s.what);
      HeldReplyServer host;
      ASSERT_TRUE(host.listening());
      auto outcome = std::make_shared<Outcome>();
      kind.start(*this, host.url(), outcome);
      ASSERT_TRUE(QTest::qWaitFor([&] { return host.requests() == 1 && progress_->requestSent; }, 20000));
      if (s.head) {
        clock_->advance(std::chrono::seconds(20));
        host.write(HeldReplyServer::head(200, kind.body.size()) + kind.body.left(s.bodyBytes));
        ASSERT_TRUE(QTest::qWaitFor([&] { return progress_->head && progress_->pieces >= (s.bodyBytes > 0); }, 20000));
      }
      expectGivenUpAtTheLimit(*outcome);
    }
  }
}

// The other side of the limit: a host that sends its reply in pieces 29 s apart is slow, not gone,
// and every wait takes the whole reply.
TEST_F(NetworkWaits, EveryWaitKeepsAReplyThatTricklesWhateverItsLength) {
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.what);
    HeldReplyServer host;
    ASSERT_TRUE(host.listening());
    auto outcome = std::make_shared<Outcome>();
    const milliseconds started = clock_->now();
    kind.start(*this, host.url(), outcome);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.requests() == 1 && progress_->requestSent; }, 20000));
    clock_->advance(StallWatch::kLimit - std::chrono::seconds(1));
    host.write(HeldReplyServer::head(200, kind.body.size()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress_->head; }, 20000));
    // At most eight pieces, each after 29 s of silence.
    const qsizetype piece = (kind.body.size() + 7) / 8;
    for (qsizetype at = 0; at < kind.body.size(); at += piece) {
      clock_->advance(StallWatch::kLimit - std::chrono::seconds(1));
      settle();
      ASSERT_FALSE(outcome->ended) << "cut at byte " << at;
      const int before = progress_->pieces;
      host.write(kind.body.mid(at, piece));
      ASSERT_TRUE(QTest::qWaitFor([&] { return progress_->pieces > before || outcome->ended; }, 20000));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome->ended; }, 20000));
    EXPECT_TRUE(outcome->ok);
    EXPECT_GT(clock_->now() - started, 2 * StallWatch::kLimit);
  }
}

}  // namespace
