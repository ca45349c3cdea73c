// The platform pieces the gate works through, handed to it by the scene that places it (the
// host creates them; tests give fakes). Every pointer must outlive the gate's component.
#pragma once

#include <optional>
#include <string>

#include "gate/version_request_limits.h"
#include "platform/engine.h"
#include "platform/engine/culture_time.h"
#include "platform/engine/http.h"
#include "platform/engine/network.h"
#include "platform/engine/system_language.h"
#include "platform/store_page.h"

namespace gate {

struct GateServices {
    engine::HttpClient* http = nullptr;
    // The limits the version-file request is sent with (tests shorten them).
    engine::HttpOptions versionRequest = versionRequestLimits;
    engine::NetworkReachability* network = nullptr;
    const engine::WallClock* clock = nullptr;
    const engine::SystemLanguage* systemLanguage = nullptr;
    // The culture of stored date-time text; empty: the ICU default locale. (Version text is
    // the same in every culture.)
    std::string culture;
    engine::StorePageOptions store;
    // Replaces the app facts' version name (to try the gate's outcomes); empty: the facts'.
    std::optional<std::string> versionName;
};

// A component that holds what a gate's services point to (the content's holder of the run's
// network switch and HTTP client); a scene file names it in the gate's "services".
class GateServicesHolder : public engine::Component {
public:
    [[nodiscard]] virtual GateServices services() = 0;
    // Whether `services` are this holder's.
    [[nodiscard]] virtual bool provides(const GateServices& services) const = 0;
};

}  // namespace gate
