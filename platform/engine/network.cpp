/*
 * Decides reachability from the flags and addresses in the system's interface list, where one
 * suitable interface is enough.
 */
#include "platform/engine/network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

bool hasReachableInterface(const ifaddrs* list) {
    for (const ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
        const unsigned flags = it->ifa_flags;
        if ((flags & IFF_LOOPBACK) || !(flags & IFF_UP) || !(flags & IFF_RUNNING)) continue;
        // getifaddrs may list an interface without an address, and the family below is read
        // through this pointer.
        if (it->ifa_addr == nullptr) continue;
        const int family = it->ifa_addr->sa_family;
        if (family == AF_INET || family == AF_INET6) return true;
    }
    return false;
}

bool InterfaceReachability::isReachable() const {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    const bool reachable = hasReachableInterface(list);
    freeifaddrs(list);
    return reachable;
}

}  // namespace engine
