// The AES-256 key and CBC initialisation vector of the data containers.
//
// One pair, from the build settings (containerKeyHex, containerIvHex), shared by the program, the
// container writer and the data-set generator. Never logged or printed.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

struct ContainerKey {
  std::array<std::uint8_t, 32> key{};
  std::array<std::uint8_t, 16> iv{};

  // The configured pair, built once on first use and kept for the life of the process.
  static const ContainerKey& configured();
  // A pair from 64 and 32 hex digits; FormatError (which does not repeat the digits) otherwise.
  static ContainerKey fromHex(std::string_view keyHex, std::string_view ivHex);
};
