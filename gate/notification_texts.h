// The fixed texts of the gate: the waiting message and the four notifications, per display
// language. Arabic has its own texts and panel; German has its own texts; every other language
// (French included, except for the waiting message) uses English.
#pragma once

#include <string>

#include "gate/language.h"

namespace gate {

enum class NotificationKind { UpdateOffered, UpdateRequired, OfflineAccess, ConnectionError, AppNotAvailable };

struct NotificationTexts {
    std::string title;
    std::string body;
    std::string button1;
    std::string button2;  // empty for the one-button notification
};

[[nodiscard]] std::string waitingMessage(DeviceLanguage language);
[[nodiscard]] NotificationTexts notificationTexts(NotificationKind kind, DeviceLanguage language);

}  // namespace gate
