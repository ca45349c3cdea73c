/*
 * The makers fill HttpResult by position, so their values must stay in the order of its fields:
 * transportOk, status, body, error.
 */
#include "platform/engine/http.h"

#include <utility>

namespace engine {

HttpResult HttpResult::response(long status, std::string body) {
    return HttpResult{true, status, std::move(body), {}};
}

HttpResult HttpResult::transportFailure(std::string error) {
    return HttpResult{false, 0, {}, std::move(error)};
}

std::string bodyTooLargeError(std::size_t maxBodyBytes) {
    return "Response body exceeds the limit of " + std::to_string(maxBodyBytes) + " bytes";
}

}  // namespace engine
