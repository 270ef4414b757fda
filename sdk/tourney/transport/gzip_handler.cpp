/*
 * Gzips POST and PUT bodies before sending, replacing the body and adding the encoding header
 * together so the receiver knows how to decode it.
 */
#include "sdk/tourney/transport/gzip_handler.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/net/gzip.h"

namespace Tessil::Server {

GZipContent::GZipContent(const std::vector<std::uint8_t>& original) : bytes_(engine::net::GzipCompress(original)) {}

void GZipHttpClientHandler::Prepare(engine::net::HttpRequest& request) const {
  if (!request.body || (request.method != "POST" && request.method != "PUT")) return;
  const bool encoded = std::any_of(request.headers.begin(), request.headers.end(), [](const engine::net::Header& h) {
    return engine::text::EqualsIgnoreCase(h.first, "Content-Encoding");
  });
  // Compressing here would add a second layer that the existing header does not describe.
  if (encoded) return;
  GZipContent content(*request.body);
  request.body = content.bytes();
  request.headers.push_back(GZipContent::EncodingHeader());
}

}  // namespace Tessil::Server
