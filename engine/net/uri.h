#pragma once
// An absolute http(s) URI built from parts: the scheme, the host, an optional port (kept unless
// it is the scheme's own), a path and a query. Path segments and query parts are escaped as URI
// data, so outside text can never change the shape of the URI; a segment of "." or ".." is
// refused, since it would walk the path.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

class Uri {
 public:
  Uri() = default;
  // Port 0 means the scheme's default port.
  Uri(std::string scheme, std::string host, int port = 0);

  // The same URI with the path replaced: `path` is split at "/" and each segment escaped; the
  // query is cleared. Throws std::invalid_argument for a segment of "." or "..".
  Uri WithPath(std::string_view path) const;
  // One more path segment, escaped whole ("/" included). Throws std::invalid_argument for "." or "..".
  Uri AppendSegment(std::string_view segment) const;
  // The same URI with the query replaced by the escaped pairs (none: no query).
  Uri WithQuery(const std::vector<std::pair<std::string, std::string>>& params) const;

  const std::string& scheme() const { return scheme_; }
  const std::string& host() const { return host_; }
  // The port given, 0 when it is the scheme's default.
  int port() const { return port_; }
  const std::string& path() const { return path_; }    // escaped; "/" when empty
  const std::string& query() const { return query_; }  // escaped, without "?"

  std::string ToString() const;

  static int DefaultPort(std::string_view scheme);
  // "localhost", 127.0.0.0/8 and ::1: the only hosts plain http is allowed to reach.
  static bool IsLoopbackHost(std::string_view host);

 private:
  static std::string EscapeSegment(std::string_view segment);
  std::string scheme_;
  std::string host_;
  int port_ = 0;
  std::string path_ = "/";
  std::string query_;
};

}  // namespace engine::net
