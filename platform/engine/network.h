// Network reachability: whether the device has a network through which a request could go.
// It says nothing about whether a given server answers; no packet is sent to find out.
// The desktop source walks the interface list at every query (getifaddrs), so plugging a cable
// in or out is seen at the next query; the forced source lets tests and the runner's offline
// switch decide the answer.
#pragma once

struct ifaddrs;

namespace engine {

class NetworkReachability {
public:
    virtual ~NetworkReachability() = default;
    [[nodiscard]] virtual bool isReachable() const = 0;
};

// Reachable when some interface other than loopback is up, running and has an IPv4 or IPv6
// address. A failure to read the interface list counts as unreachable.
class InterfaceReachability final : public NetworkReachability {
public:
    [[nodiscard]] bool isReachable() const override;
};

// The rule of InterfaceReachability applied to a given interface list (null: none).
[[nodiscard]] bool hasReachableInterface(const ifaddrs* list);

// Answers what it was told.
class ForcedReachability final : public NetworkReachability {
public:
    explicit ForcedReachability(bool reachable) : reachable_(reachable) {}
    void setReachable(bool reachable) { reachable_ = reachable; }
    [[nodiscard]] bool isReachable() const override { return reachable_; }

private:
    bool reachable_;
};

}  // namespace engine
