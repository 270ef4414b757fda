/*
 * Compresses a whole buffer with zlib's streaming calls, feeding the input in pieces and growing
 * the output by 64 KiB at a time.
 */
#include "engine/net/gzip.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace engine::net {

std::vector<std::uint8_t> GzipCompress(std::span<const std::uint8_t> bytes) {
  z_stream z{};
  // Window bits 15 + 16: a gzip header and trailer around the deflate data.
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("the gzip compressor could not be set up");
  std::vector<std::uint8_t> out;
  constexpr std::size_t kChunk = 64u << 10;
  std::size_t at = 0;
  int rc = Z_OK;
  do {
    // zlib counts in 32 bits: the input goes in pieces.
    const std::size_t piece = std::min<std::size_t>(bytes.size() - at, std::numeric_limits<uInt>::max());
    z.next_in = const_cast<Bytef*>(bytes.data() + at);
    z.avail_in = static_cast<uInt>(piece);
    // Only the last piece finishes the stream; empty input takes this path at once and still
    // yields a valid gzip member.
    const int flush = at + piece == bytes.size() ? Z_FINISH : Z_NO_FLUSH;
    // A full output buffer means zlib may hold more, so it is called again with fresh room until
    // some is left over and, when finishing, the stream has ended.
    do {
      const std::size_t used = out.size();
      out.resize(used + kChunk);
      z.next_out = out.data() + used;
      z.avail_out = static_cast<uInt>(kChunk);
      rc = deflate(&z, flush);
      out.resize(used + kChunk - z.avail_out);
      if (rc == Z_STREAM_ERROR) {
        deflateEnd(&z);
        throw std::runtime_error("the gzip compressor failed");
      }
    } while (z.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
    at += piece;
  } while (rc != Z_STREAM_END);
  deflateEnd(&z);
  return out;
}

}  // namespace engine::net
