#pragma once
// Request compression of the SDK's transport (HttpRequestAdapter::WithGzip with `compression`).
//
// GZipContent: a request body compressed as gzip, with the content header that says so
// ("Content-Encoding: gzip").
// GZipHttpClientHandler: what a request passes through on its way to the HTTP client. The body of
// a POST or PUT is replaced by its GZipContent: the request's own headers stay, in their order, and
// "Content-Encoding: gzip" follows them. Other methods, requests without a body and a body already
// encoded (a "Content-Encoding" of its own) go as they are.
#include <cstdint>
#include <vector>

#include "engine/net/http_client.h"

namespace Tessil::Server {

class GZipContent {
 public:
  static constexpr const char* kEncoding = "gzip";

  explicit GZipContent(const std::vector<std::uint8_t>& original);
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  // The content header of the compressed body.
  static engine::net::Header EncodingHeader() { return {"Content-Encoding", kEncoding}; }

 private:
  std::vector<std::uint8_t> bytes_;
};

class GZipHttpClientHandler {
 public:
  void Prepare(engine::net::HttpRequest& request) const;
};

}  // namespace Tessil::Server
