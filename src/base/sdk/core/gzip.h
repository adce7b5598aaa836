// gzip members in memory, the ground under ConfigManager::compress/decompress and the containers.
//
// The header is written by hand around a raw deflate stream: zlib's own gzip wrapper would write
// extra flags 2 at level 9 and its own OS byte, and the header bytes are part of the format
// (1f 8b 08 00 <mtime, little endian> 00 ff).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// One gzip member of `data` at level 9 with the given modification time in whole seconds. The
// container writer passes 0 so that one input always gives the same bytes.
std::vector<std::uint8_t> gzipCompress(std::span<const std::uint8_t> data, std::uint32_t mtime);

// The content of the gzip member at the start of `data`; bytes after the member's end are ignored
// (deciphered containers carry fill bytes there). Throws FormatError when `data` does not start
// with a complete, intact gzip member.
std::vector<std::uint8_t> gzipDecompress(std::span<const std::uint8_t> data);
// The same for data from outside: throws FormatError as soon as the content would pass
// `maxOutput` bytes, having never held more than one byte over it.
std::vector<std::uint8_t> gzipDecompress(std::span<const std::uint8_t> data, std::size_t maxOutput);
