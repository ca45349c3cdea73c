// The limits of the gate's version-file request, which the gate hands to the HTTP client with
// the request itself (GateServices::versionRequest), so they hold whichever client the host
// gives it.
//
// Whatever the server does (never answers, sends its head and then nothing, drips its answer
// a byte at a time, sends without end), the request ends as a transport failure at most
// versionRequestTotalLimit after it was sent, and the gate then shows its connection-error
// notification, faded in within dialogFadeSeconds more. A start therefore meets that
// notification at most versionCheckBound after the check began.
//
// The companions end the common failures sooner:
//   - a connection not set up within versionRequestConnectLimit;
//   - a transfer that moves fewer than versionRequestLowSpeedBytesPerSecond for
//     versionRequestLowSpeedTime: a stall after the head, or a drip. The comparison is a
//     strict "fewer than", so the threshold must be well above 1 byte a second for a drip of
//     one byte a second to be cut. A version file is a few hundred bytes, one packet on any
//     network the app runs on, so a real answer never comes near it.
//   - a body over versionRequestMaxBodyBytes.
#pragma once

#include <chrono>
#include <cstddef>

#include "gate/dialog_panel.h"
#include "platform/engine/http.h"

namespace gate {

inline constexpr std::chrono::milliseconds versionRequestConnectLimit{std::chrono::seconds(5)};
inline constexpr std::chrono::milliseconds versionRequestTotalLimit{std::chrono::seconds(10)};
inline constexpr std::size_t versionRequestLowSpeedBytesPerSecond = 100;
inline constexpr std::chrono::milliseconds versionRequestLowSpeedTime{std::chrono::seconds(5)};
inline constexpr std::size_t versionRequestMaxBodyBytes = std::size_t{1} << 20;

// The longest a start waits, from the request to the connection-error notification fully shown.
inline constexpr std::chrono::milliseconds versionCheckBound{std::chrono::seconds(15)};

inline constexpr engine::HttpOptions versionRequestLimits{
    .connectTimeLimit = versionRequestConnectLimit,
    .totalTimeLimit = versionRequestTotalLimit,
    .maxBodyBytes = versionRequestMaxBodyBytes,
    .lowSpeedBytesPerSecond = versionRequestLowSpeedBytesPerSecond,
    .lowSpeedTimeLimit = versionRequestLowSpeedTime,
};

static_assert(versionRequestConnectLimit <= versionRequestTotalLimit &&
                  versionRequestLowSpeedTime < versionRequestTotalLimit,
              "the connect limit and the low-speed cut-off end a request sooner than the total limit, never later");
static_assert(versionRequestTotalLimit + std::chrono::duration<float>(dialogFadeSeconds) <= versionCheckBound,
              "the total limit plus the notification's fade-in must stay within versionCheckBound");

}  // namespace gate
