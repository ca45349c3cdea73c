// The store's app-details address for a package: "https://" + host +
// "/store/apps/details?id=" + the package identifier, percent-encoded as a query value.
// The host is a setting; identifiers come from content and settings, so every byte outside the
// URL-unreserved set (A-Z a-z 0-9 - . _ ~) is written as %XX (upper-case hex, UTF-8 bytes) and
// the address stays one well-formed URL whatever the identifier holds.
#pragma once

#include <string>
#include <string_view>

namespace engine {

inline constexpr std::string_view defaultStoreHost = "play.google.com";

struct StorePageOptions {
    std::string host{defaultStoreHost};
};

// Percent-encoding of a URL query value: unreserved bytes stay, all others become %XX.
[[nodiscard]] std::string percentEncode(std::string_view value);

[[nodiscard]] std::string storePageAddress(std::string_view packageIdentifier,
                                           const StorePageOptions& options = {});

}  // namespace engine
