#include <gtest/gtest.h>

#include <chrono>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/errors.h"
#include "base/sdk/core/gzip.h"

namespace {

std::vector<std::uint8_t> sample(std::size_t n) {
  std::vector<std::uint8_t> v(n);
  std::uint32_t x = 12345;
  for (auto& b : v) {
    x = x * 1103515245u + 12345u;
    b = static_cast<std::uint8_t>((x >> 16) % 7 + 'a');  // compressible, not trivial
  }
  return v;
}

TEST(Gzip, RoundTripsAnyInput) {
  for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{1000}, std::size_t{300'000}}) {
    const auto data = sample(n);
    EXPECT_EQ(ConfigManager::decompress(ConfigManager::compress(data)), data) << n;
  }
}

TEST(Gzip, HeaderHoldsFixedFlagsAndTheCurrentTime) {
  const auto before =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  const auto out = ConfigManager::compress(sample(100));
  const auto after =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  ASSERT_GE(out.size(), 18u);
  EXPECT_EQ(out[0], 0x1f);
  EXPECT_EQ(out[1], 0x8b);
  EXPECT_EQ(out[2], 0x08);
  EXPECT_EQ(out[3], 0x00);
  const std::int64_t mtime = out[4] | out[5] << 8 | out[6] << 16 | std::int64_t{out[7]} << 24;
  EXPECT_GE(mtime, before);
  EXPECT_LE(mtime, after);
  EXPECT_EQ(out[8], 0x00);
  EXPECT_EQ(out[9], 0xff);
  // Trailer: input size, little endian.
  EXPECT_EQ(out[out.size() - 4], 100);

  // The writer's form: modification time 0, so equal input gives equal bytes.
  const auto fixed = gzipCompress(sample(100), 0);
  EXPECT_EQ(std::vector<std::uint8_t>(fixed.begin() + 4, fixed.begin() + 8), std::vector<std::uint8_t>(4, 0));
  EXPECT_EQ(fixed, gzipCompress(sample(100), 0));
}

TEST(Gzip, NonGzipOrBrokenInputIsAnError) {
  const auto good = ConfigManager::compress(sample(5000));
  auto truncated = good;
  truncated.resize(good.size() / 2);
  auto corrupt = good;
  corrupt[good.size() - 6] ^= 0x40;  // CRC no longer matches
  const std::vector<std::vector<std::uint8_t>> bad = {
      {},
      {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'},
      {0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01},  // a zlib stream, not gzip
      truncated,
      corrupt,
  };
  for (const auto& b : bad) EXPECT_THROW(ConfigManager::decompress(b), FormatError) << b.size();

  // Bytes after the member's end are ignored (deciphered containers end in fill bytes).
  auto padded = good;
  padded.insert(padded.end(), {7, 7, 7, 7, 7, 7, 7});
  EXPECT_EQ(ConfigManager::decompress(padded), sample(5000));
}

TEST(Gzip, ACappedReadStopsAtItsCap) {
  // Content of the cap's size and below reads whole; one byte more, or a stream that inflates
  // far beyond (a megabyte of zeros packs into about a kilobyte), fails at the cap.
  const struct {
    std::size_t size;
    bool fits;
  } cases[] = {{0, true}, {188, true}, {4096, true}, {4097, false}, {1 << 20, false}};
  for (const auto& c : cases) {
    const std::vector<std::uint8_t> zeros(c.size, 0);
    const auto packed = gzipCompress(zeros, 0);
    if (c.fits) {
      EXPECT_EQ(gzipDecompress(packed, 4096), zeros) << c.size;
    } else {
      EXPECT_THROW(gzipDecompress(packed, 4096), FormatError) << c.size;
    }
  }
  EXPECT_EQ(gzipDecompress(gzipCompress(sample(5000), 0), 5000), sample(5000));
}

}  // namespace
