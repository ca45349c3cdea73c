/*
 * Feeds hand-built interface lists to hasReachableInterface, so its answer does not depend on the
 * host's real network. Each case's entries become a linked list of ifaddrs nodes, and the head of
 * that list goes to the function. The nodes point into the list's own vectors and at the case's
 * names, so both must outlive the call.
 */
#include "platform/engine/network.h"

#include <gtest/gtest.h>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <vector>

namespace engine {
namespace {

struct Interface {
    const char* name;
    unsigned flags;
    int family;  // AF_UNSPEC: no address
};

// A getifaddrs-style linked list over the given entries, owned by this object.
struct InterfaceList {
    // Both vectors get their final size here, because the nodes hold pointers into them that a
    // later reallocation would leave dangling. A copy of the object would still point into the
    // original.
    explicit InterfaceList(const std::vector<Interface>& entries)
        : addresses(entries.size()), nodes(entries.size()) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            addresses[i].sa_family = static_cast<sa_family_t>(entries[i].family);
            nodes[i].ifa_name = const_cast<char*>(entries[i].name);
            nodes[i].ifa_flags = entries[i].flags;
            nodes[i].ifa_addr = entries[i].family == AF_UNSPEC ? nullptr : &addresses[i];
            nodes[i].ifa_next = i + 1 < entries.size() ? &nodes[i + 1] : nullptr;
        }
    }
    [[nodiscard]] const ifaddrs* head() const { return nodes.empty() ? nullptr : &nodes[0]; }

    std::vector<sockaddr> addresses;
    std::vector<ifaddrs> nodes;
};

TEST(NetworkReachability, OnlyAnUpRunningNonLoopbackInterfaceWithAnAddressCounts) {
    constexpr unsigned upRunning = IFF_UP | IFF_RUNNING;
    struct Case {
        const char* what;
        std::vector<Interface> interfaces;
        bool reachable;
    };
    // As with getifaddrs, an interface appears once for each address. In the IPv6 case the first
    // wlan0 entry lacks IFF_RUNNING, so the second must decide.
    const std::vector<Case> cases = {
        {"no interfaces", {}, false},
        {"loopback only", {{"lo", upRunning | IFF_LOOPBACK, AF_INET}, {"lo", upRunning | IFF_LOOPBACK, AF_INET6}}, false},
        {"cable out (up, not running)", {{"eth0", IFF_UP, AF_INET}}, false},
        {"interface down", {{"eth0", IFF_RUNNING, AF_INET}}, false},
        {"link without an IP address", {{"eth0", upRunning, AF_PACKET}, {"eth0", upRunning, AF_UNSPEC}}, false},
        {"IPv4 network", {{"lo", upRunning | IFF_LOOPBACK, AF_INET}, {"eth0", upRunning, AF_INET}}, true},
        {"IPv6 only network", {{"wlan0", IFF_UP, AF_INET}, {"wlan0", upRunning, AF_INET6}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const InterfaceList list(c.interfaces);
        EXPECT_EQ(hasReachableInterface(list.head()), c.reachable);
    }
}

}  // namespace
}  // namespace engine
