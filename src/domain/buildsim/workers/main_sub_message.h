// The one message record between the search coordinator and its worker threads. Only text and
// port handles cross threads: each side decodes its own copy of a payload.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class MessagePort;
// Where a message may be sent; shared by the sender and the owner of the receiving side.
using SendPort = std::shared_ptr<MessagePort>;

// Values 0-3 go to a worker, 4-8 come from one.
enum class MainSubMessageType {
  CreateWorker,
  RevokeWorker,
  PauseWorker,
  ResumeWorker,
  RespWorkerCreated,
  RespWorkerCalculationFinished,
  RespWorkerResultsSync,
  RespWorkerResultsReachLimit,
  RespWorkerPaused,
};

// "MainSubMessageType." followed by the value's name.
std::string toString(MainSubMessageType type);

struct MainSubMessage {
  // JSON text of the job or reply; empty in the start-up handshake.
  std::string payload;
  // To a worker: where it must reply. From a worker: the worker's own port.
  SendPort port;
  MainSubMessageType type = MainSubMessageType::CreateWorker;
  // The worker's id; a reply carries the id of its request.
  std::int64_t id = 0;
};
