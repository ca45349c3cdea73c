/*
 * Holds the gate's message texts in code and picks them by language and, for notifications, by
 * kind. Both functions return fresh strings and keep no state. A language without its own text
 * falls through to the English one, so callers can pass any DeviceLanguage.
 */
#include "gate/notification_texts.h"

namespace gate {

// The default covers both English and Other.
std::string waitingMessage(DeviceLanguage language) {
    switch (language) {
        case DeviceLanguage::Arabic: return "انتظر من فضلك ...";
        case DeviceLanguage::French: return "Attendez, s'il vous plaît  ...";
        case DeviceLanguage::German: return "Warten Sie mal  ...";
        default: return "Please wait ...";
    }
}

// Each braced list fills NotificationTexts in member order: title, body, first button, second
// button. Swapping two entries would still compile, since all four are strings.
NotificationTexts notificationTexts(NotificationKind kind, DeviceLanguage language) {
    // English, French and Other leave both flags false and so reach the last return of each case.
    // French with UpdateOffered, for example, gives "Update Available".
    const bool arabic = language == DeviceLanguage::Arabic;
    const bool german = language == DeviceLanguage::German;
    switch (kind) {
        case NotificationKind::UpdateOffered:
            if (arabic) return {"إصدار جديد", "يوجد إصدار جديد من التطبيق،\n الرجاء التحديث.", "تحديث", "لاحقاً"};
            if (german) return {"Update verfügbar", "Eine neuere Version der App ist verfügbar.", "Aktualisieren", "Später"};
            return {"Update Available", "A newer version of the app is available.", "UPDATE", "LATER"};
        // Differs from the offered update in its second button, which reads EXIT where the other
        // reads LATER.
        case NotificationKind::UpdateRequired:
            if (arabic) return {"تحديث مطلوب", "الرجاء تحديث التطبيق كي يمكنكم متابعة الاستخدام.", "تحديث", "خروج"};
            if (german)
                return {"Aktualisierung erforderlich", "Bitte aktualisieren Sie die App, um fortzufahren.",
                        "Aktualisieren", "Beenden"};
            return {"Update Required", "Please update the app to continue.", "UPDATE", "EXIT"};
        // The second button lets the user go on, while ConnectionError below has the same title
        // but offers only retry or exit.
        case NotificationKind::OfflineAccess:
            if (arabic)
                return {"خطأ بالاتصال بالانترنت",
                        "الرجاء الاتصال بالانترنت ثم إعادة المحاولة، أو يمكنكم الاستمرار مؤقتاً لمدة يوم واحد فقط.",
                        "إعادة المحاولة", "استمرار"};
            if (german)
                return {"Internetverbindung erforderlich",
                        "Bitte stellen Sie eine Verbindung zum Internet her und versuchen Sie es erneut. Alternativ "
                        "können Sie die App vorübergehend nur für einen einzigen Tag verwenden.",
                        "Wiederholen", "Weiter"};
            return {"Internet Connection Required",
                    "Please connect to the internet and retry. Alternatively you can temporarily continue to the "
                    "app for a single day use only.",
                    "RETRY", "CONTINUE"};
        case NotificationKind::ConnectionError:
            if (arabic)
                return {"خطأ بالاتصال بالانترنت", "الرجاء الاتصال بالانترنت ثم إعادة المحاولة.", "إعادة المحاولة", "خروج"};
            if (german)
                return {"Internetverbindung erforderlich",
                        "Bitte stellen Sie eine Verbindung zum Internet her und versuchen Sie es erneut.",
                        "Wiederholen", "Beenden"};
            return {"Internet Connection Required", "Please connect to the internet and retry.", "RETRY", "EXIT"};
        // The second button's text is empty in all three languages, which marks the one-button
        // form; a new translation has to keep it so.
        case NotificationKind::AppNotAvailable:
            if (arabic) return {"التطبيق غير متاح", "نأسف لعدم توافر التطبيق في الوقت الحالي.", "موافق", ""};
            if (german)
                return {"App nicht verfügbar",
                        "Die Anwendung ist derzeit nicht verfügbar. Entschuldigen Sie die Unannehmlichkeiten.",
                        "OKAY", ""};
            return {"App not Available ", "The application is currently not available, Sorry for inconvenience.",
                    "OK", ""};
    }
    // Every enumerator returns above, so this is reached only by a value outside them and gives
    // four empty strings.
    return {};
}

}  // namespace gate
