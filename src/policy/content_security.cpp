#include "policy/content_security.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace noctavia::policy {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool is_host_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
}

// 'sha256-' and Base64, closed by a quote: anything else is not a digest we wrote.
bool is_digest_source(std::string_view source) {
  constexpr std::string_view open = "'sha256-";
  if (!source.starts_with(open) || !source.ends_with('\'') || source.size() <= open.size() + 1) return false;
  const auto body = source.substr(open.size(), source.size() - open.size() - 1);
  return std::all_of(body.begin(), body.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=';
  });
}

}  // namespace

std::optional<std::string> source_origin(std::string_view base_url) {
  std::string_view scheme;
  for (std::string_view candidate : {"https://", "http://"})
    if (lower(base_url.substr(0, candidate.size())) == candidate) scheme = candidate;
  if (scheme.empty()) return std::nullopt;
  auto rest = base_url.substr(scheme.size());
  const auto authority = rest.substr(0, std::min(rest.find('/'), rest.size()));
  const auto colon = authority.find(':');
  const auto host = authority.substr(0, colon);
  const auto port = colon == std::string_view::npos ? std::string_view{} : authority.substr(colon + 1);
  if (host.empty() || host.front() == '.' || host.front() == '-' || !std::all_of(host.begin(), host.end(), is_host_char))
    return std::nullopt;
  if (colon != std::string_view::npos &&
      (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })))
    return std::nullopt;
  // Nothing after the authority may reach the policy's text: a path is fine, white space or a
  // separator is not an address.
  if (std::any_of(rest.begin(), rest.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f || c == ';' || c == ',' || c == '\'';
      }))
    return std::nullopt;
  return lower(scheme) + lower(authority);
}

std::string content_security_policy(std::span<const std::string> script_digests,
                                    std::span<const std::string> feed_base_urls) {
  std::string scripts, feeds;
  for (const auto& digest : script_digests)
    if (is_digest_source(digest)) scripts += " " + digest;
  std::vector<std::string> origins;
  for (const auto& url : feed_base_urls)
    if (auto origin = source_origin(url); origin && std::find(origins.begin(), origins.end(), *origin) == origins.end())
      origins.push_back(std::move(*origin));
  for (const auto& origin : origins) feeds += " " + origin;
  // Pictures of the day and news images come from wherever the services point; the boot video
  // plays from a blob URL made of the pack's bytes.
  return "default-src 'none'; script-src" + (scripts.empty() ? std::string(" 'none'") : scripts) +
         "; style-src 'self'; font-src 'self'; img-src 'self' https:" + feeds + "; media-src 'self' blob:"
         "; connect-src 'self'" + feeds + "; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
}

}  // namespace noctavia::policy
