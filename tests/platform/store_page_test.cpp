/*
 * Checks how a package identifier and an optional host become a store page address.
 */
#include "platform/store_page.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Letters, digits and "-._~" pass unchanged; other bytes become "%" and two upper-case hex digits,
// so "&id=" cannot add a second parameter. Encoding goes byte by byte: the two bytes C3 A9 give
// "%C3%A9". An empty identifier still gives an address.
TEST(StorePage, AddressOfAPackage) {
    struct Case {
        std::string identifier;
        StorePageOptions options;
        std::string address;
    };
    const std::vector<Case> cases = {
        {"com.example.companion", {}, "https://play.google.com/store/apps/details?id=com.example.companion"},
        {"com.example.app_2~x-y", {"store.test"}, "https://store.test/store/apps/details?id=com.example.app_2~x-y"},
        {"a b&id=evil#frag/?%", {}, "https://play.google.com/store/apps/details?id=a%20b%26id%3Devil%23frag%2F%3F%25"},
        {"caf\xC3\xA9+", {}, "https://play.google.com/store/apps/details?id=caf%C3%A9%2B"},
        {"", {}, "https://play.google.com/store/apps/details?id="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        EXPECT_EQ(storePageAddress(c.identifier, c.options), c.address);
    }
}

}  // namespace
}  // namespace engine
