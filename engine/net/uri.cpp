/*
 * Builds http(s) URIs from parts and writes them out as text. The With and Append methods change a
 * copy and return it, so calls can be chained and the source stays as it was. Path and query are
 * stored already escaped, and ToString joins them without escaping again. WithPath clears the
 * query, so WithQuery has to come after it.
 */
#include "engine/net/uri.h"

#include <stdexcept>

#include "engine/core/text.h"

namespace engine::net {

Uri::Uri(std::string scheme, std::string host, int port)
    : scheme_(text::ToLower(scheme)), host_(std::move(host)), port_(port) {
  // 0 stands for "not written out": https with 443 becomes 0 and ToString omits it. A port outside
  // 0 to 65535 is also stored as 0.
  if (port_ == DefaultPort(scheme_) || port_ < 0 || port_ > 65535) port_ = 0;
}

int Uri::DefaultPort(std::string_view scheme) {
  if (scheme == "https") return 443;
  if (scheme == "http") return 80;
  return 0;
}

bool Uri::IsLoopbackHost(std::string_view host) {
  if (text::EqualsIgnoreCase(host, "localhost")) return true;
  if (host == "::1" || host == "[::1]") return true;
  // Dotted IPv4 in 127.0.0.0/8: four decimal parts, the first 127.
  if (host.substr(0, 4) != "127.") return false;
  int parts = 0;
  std::size_t i = 0;
  // `<=` lets a trailing dot yield one last empty part, so "127.0.0.1." is refused; "127.1" has
  // two parts and fails the count.
  while (i <= host.size()) {
    std::size_t end = host.find('.', i);
    if (end == std::string_view::npos) end = host.size();
    std::string_view part = host.substr(i, end - i);
    if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string_view::npos) return false;
    // At most three digits get here, so stoi cannot throw.
    if (std::stoi(std::string(part)) > 255) return false;
    ++parts;
    i = end + 1;
  }
  return parts == 4;
}

std::string Uri::EscapeSegment(std::string_view segment) {
  if (segment == "." || segment == "..") throw std::invalid_argument("a path segment of \".\" or \"..\" is refused");
  return text::PercentEncode(segment);
}

Uri Uri::WithPath(std::string_view path) const {
  Uri out = *this;
  out.query_.clear();
  out.path_.clear();
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  std::size_t i = 0;
  // Runs once even for an empty path, giving "/"; a trailing slash survives as an empty last
  // segment, so "a/" gives "/a/".
  while (i <= path.size()) {
    std::size_t end = path.find('/', i);
    if (end == std::string_view::npos) end = path.size();
    out.path_ += '/';
    out.path_ += EscapeSegment(path.substr(i, end - i));
    i = end + 1;
  }
  return out;
}

Uri Uri::AppendSegment(std::string_view segment) const {
  Uri out = *this;
  if (out.path_.empty() || out.path_.back() != '/') out.path_ += '/';
  out.path_ += EscapeSegment(segment);
  return out;
}

Uri Uri::WithQuery(const std::vector<std::pair<std::string, std::string>>& params) const {
  Uri out = *this;
  out.query_.clear();
  for (const auto& [key, value] : params) {
    if (!out.query_.empty()) out.query_ += '&';
    out.query_ += text::PercentEncode(key) + "=" + text::PercentEncode(value);
  }
  return out;
}

std::string Uri::ToString() const {
  std::string out = scheme_ + "://";
  // An IPv6 host such as ::1 is written [::1], which keeps its colons apart from the port's.
  out += host_.find(':') != std::string::npos && host_.front() != '[' ? "[" + host_ + "]" : host_;
  if (port_ != 0) {
    out += ':';
    out += std::to_string(port_);
  }
  out += path_.empty() ? "/" : path_;
  if (!query_.empty()) out += "?" + query_;
  return out;
}

}  // namespace engine::net
