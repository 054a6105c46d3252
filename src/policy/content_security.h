// The content-security policy that goes out with the UI document: scripts only by the digests
// the pack carries, no inline script or eval, connections only to the live feed's two services.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace noctavia::policy {

// A web service's base address as a policy source: its origin, lower-cased
// ("https://api.nasa.gov" for "https://API.nasa.gov/v1/"). nullopt unless it is a plain http or
// https address, so a setting can never add a directive or a wildcard to the policy.
std::optional<std::string> source_origin(std::string_view base_url);

// `script_digests` are sources such as 'sha256-…'; `feed_base_urls` the live feed's configured
// base addresses (an address that is no plain web origin is left out, and its requests fail).
std::string content_security_policy(std::span<const std::string> script_digests,
                                    std::span<const std::string> feed_base_urls);

}  // namespace noctavia::policy
