#pragma once
// Gzip (one RFC 1952 member) of bytes in memory, for request bodies sent with
// "Content-Encoding: gzip". Replies are unpacked by the HTTP client itself (HttpClientOptions).
#include <cstdint>
#include <span>
#include <vector>

namespace engine::net {

// The bytes compressed; throws std::runtime_error when the compressor cannot be set up.
std::vector<std::uint8_t> GzipCompress(std::span<const std::uint8_t> bytes);

}  // namespace engine::net
