// The device's system language, as the English name of a language: "English", "German",
// "Arabic", "French", "Spanish" ... and "Unknown" when the device names no language that ICU
// knows. The desktop source reads the ICU default locale (set from the process environment) at
// every query, so a change of the default is seen at once; the fixed source is for tests and
// for a runner flag that pretends another device language.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace engine {

// The name returned for a locale without a known language.
inline constexpr std::string_view unknownLanguageName = "Unknown";

// English name of the language of an ICU locale id: "de_DE" gives "German", "ar" gives
// "Arabic", "" or "xx" gives "Unknown".
[[nodiscard]] std::string englishLanguageName(std::string_view localeId);

class SystemLanguage {
public:
    virtual ~SystemLanguage() = default;
    [[nodiscard]] virtual std::string languageName() const = 0;
};

// The language of the ICU default locale.
class IcuSystemLanguage final : public SystemLanguage {
public:
    [[nodiscard]] std::string languageName() const override;
};

// The language of a locale id given by the caller, which can be changed at any time.
class FixedSystemLanguage final : public SystemLanguage {
public:
    explicit FixedSystemLanguage(std::string localeId) : localeId_(std::move(localeId)) {}
    void setLocale(std::string localeId) { localeId_ = std::move(localeId); }
    [[nodiscard]] std::string languageName() const override { return englishLanguageName(localeId_); }

private:
    std::string localeId_;
};

}  // namespace engine
