/*
 * Builds the address by joining the host, a fixed path and the encoded identifier; the host goes
 * in exactly as given.
 */
#include "platform/store_page.h"

namespace engine {
namespace {

// Explicit ASCII ranges keep the result independent of the locale.
bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string percentEncode(std::string_view value) {
    constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (const char ch : value) {
        // Where char is signed, a byte such as 0xC3 would be negative and index outside hex; as
        // unsigned it gives "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0x0F]);
        }
    }
    return out;
}

std::string storePageAddress(std::string_view packageIdentifier, const StorePageOptions& options) {
    std::string address = "https://";
    address += options.host;
    address += "/store/apps/details?id=";
    address += percentEncode(packageIdentifier);
    return address;
}

}  // namespace engine
