// How much of a request the stand-in's gate waits for before a worker takes it.
#include <gtest/gtest.h>

#include "head_gate.h"

namespace {

using standin::frameRequest;
using Kind = standin::RequestFrame::Kind;

TEST(StandInHeadGate, ARequestIsWholeOnceItsDeclaredBodyHasArrived) {
  const std::string head = "POST /login HTTP/1.1\r\nHost: x\r\ncontent-length:  5 \r\n\r\n";
  struct Case {
    const char* what;
    std::string buffer;
    Kind kind;
    std::size_t length;
  } cases[] = {
      {"half a head", "POST /login HTTP/1.1\r\nHost: x\r\n", Kind::incomplete, 0},
      {"a head without its body", head, Kind::incomplete, head.size() + 5},
      {"part of the body", head + "{\"a\"", Kind::incomplete, head.size() + 5},
      {"the whole body", head + "{\"a\"}", Kind::whole, head.size() + 5},
      {"the next request behind it", head + "{\"a\"}GET / HTTP/1.1\r\n", Kind::whole, head.size() + 5},
      {"no body", "GET /files/a HTTP/1.1\r\nHost: x\r\n\r\n", Kind::whole, 34},
      // The request reader refuses these; the gate does not wait for a body it cannot size.
      {"a length that is no number", "POST / HTTP/1.1\r\nContent-Length: 5x\r\n\r\n", Kind::whole, 39},
      {"two lengths that differ", "POST / HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\n",
       Kind::whole, 57},
      // Read by a worker of their own, as they arrive.
      {"a body past the buffered limit", "POST / HTTP/1.1\r\nContent-Length: 1001\r\n\r\n", Kind::streamed,
       41},
      {"a chunked body", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n", Kind::streamed, 47},
  };
  for (const auto& c : cases) {
    const auto frame = frameRequest(c.buffer, 1000);
    EXPECT_EQ(frame.kind, c.kind) << c.what;
    EXPECT_EQ(frame.length, c.length) << c.what;
  }
}

}  // namespace
