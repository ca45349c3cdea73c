/*
 * Checks how the gate picks a display language and which texts follow from it. displayLanguage
 * weighs the configured choice, the stored code and the system language's name, and the language
 * it gives selects the waiting message and the notification texts. The permission dialog follows a
 * narrower rule that looks at the stored code alone.
 */
#include <gtest/gtest.h>

#include "gate/language.h"
#include "gate/notification_texts.h"

using namespace gate;

namespace {

TEST(DisplayLanguage, ChoiceStoredCodeAndSystemLanguage) {
    struct Case {
        Language choice;
        std::optional<std::string> lang;
        const char* system;
        DeviceLanguage expected;
    };
    using D = DeviceLanguage;
    // A fixed choice wins over both other inputs. AppLanguage takes the stored code and falls back
    // to the system language when the code is absent or unknown, so "XX" on an Arabic system gives
    // Arabic. SystemLanguage ignores the stored "GE". The value 9, outside the enumeration, also
    // ends at the system language.
    const Case cases[] = {
        {Language::EN, "AR", "German", D::English},  // the stored code counts only under AppLanguage
        {Language::AR, {}, "English", D::Arabic},
        {Language::GE, "EN", "English", D::German},
        {Language::AppLanguage, "FR", "English", D::French},
        {Language::AppLanguage, "GE", "English", D::German},
        {Language::AppLanguage, "AR", "German", D::Arabic},
        {Language::AppLanguage, "EN", "Arabic", D::English},
        {Language::AppLanguage, {}, "German", D::German},
        {Language::AppLanguage, {}, "Japanese", D::Other},
        {Language::AppLanguage, "XX", "Arabic", D::Arabic},
        {Language::SystemLanguage, "GE", "French", D::French},
        {static_cast<Language>(9), {}, "German", D::German},
    };
    for (const Case& c : cases)
        EXPECT_EQ(displayLanguage(c.choice, c.lang, c.system), c.expected)
            << static_cast<int>(c.choice) << " " << c.lang.value_or("-") << " " << c.system;
}

// The texts are compared exactly, including the double space before some dots and the space that
// ends "App not Available ".
TEST(DisplayLanguage, TextsFallBackToEnglishAndFrenchHasOnlyItsWaitingMessage) {
    EXPECT_EQ(waitingMessage(DeviceLanguage::French), "Attendez, s'il vous plaît  ...");
    EXPECT_EQ(waitingMessage(DeviceLanguage::German), "Warten Sie mal  ...");
    EXPECT_EQ(waitingMessage(DeviceLanguage::Other), "Please wait ...");
    EXPECT_EQ(waitingMessage(DeviceLanguage::Arabic), "انتظر من فضلك ...");
    EXPECT_EQ(notificationTexts(NotificationKind::ConnectionError, DeviceLanguage::French).title,
              "Internet Connection Required");
    EXPECT_EQ(notificationTexts(NotificationKind::AppNotAvailable, DeviceLanguage::English).title, "App not Available ");
    EXPECT_EQ(notificationTexts(NotificationKind::UpdateOffered, DeviceLanguage::German).button2, "Später");
}

TEST(PermissionDialogLanguage, ArabicOnlyForStoredAR) {
    EXPECT_EQ(permissionDialogLanguage("AR"), DeviceLanguage::Arabic);
    // GE and FR get English here, although displayLanguage knows both.
    for (const char* code : {"EN", "GE", "FR", "zz"}) EXPECT_EQ(permissionDialogLanguage(code), DeviceLanguage::English);
    EXPECT_EQ(permissionDialogLanguage(std::nullopt), DeviceLanguage::English);
}

}  // namespace
