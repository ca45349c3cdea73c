#include "platform/engine/settings_text.h"

#include <cstddef>
#include <nlohmann/json.hpp>

#include "platform/engine/utf8.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Collects the top-level entries of one JSON object. `depth` is the nesting depth of the value
// being read: 1 inside the top-level object. A value met at depth 1 right after its key is that
// key's value; everything deeper only moves the depth.
class TopLevelEntries final : public nlohmann::json_sax<Json> {
public:
    explicit TopLevelEntries(SettingsText& out) : out_(out) {}

    bool null() override { return scalar(); }
    bool boolean(bool) override { return scalar(); }
    bool number_integer(number_integer_t) override { return scalar(); }
    bool number_unsigned(number_unsigned_t) override { return scalar(); }
    bool number_float(number_float_t, const string_t&) override { return scalar(); }
    bool binary(binary_t&) override { return scalar(); }

    bool string(string_t& value) override {
        if (depth_ == 0) return false;  // a bare string is not an object
        if (depth_ == 1) out_.values[key_] = std::move(value);
        return true;
    }

    bool start_object(std::size_t) override { return open(/*isObject=*/true); }
    bool start_array(std::size_t) override { return open(/*isObject=*/false); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& name) override {
        if (depth_ == 1) key_ = std::move(name);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool scalar() {
        if (depth_ == 0) return false;
        if (depth_ == 1) other();
        return true;
    }
    bool open(bool isObject) {
        if (depth_ == 0 && !isObject) return false;
        if (depth_ == 1) other();
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }
    // A non-text value replaces any text value seen earlier under the same key.
    void other() {
        out_.values.erase(key_);
        out_.otherKeys.push_back(key_);
    }

    SettingsText& out_;
    std::size_t depth_ = 0;
    std::string key_;
};

Json::string_t dumpString(std::string_view text, Json::error_handler_t onInvalid) {
    return Json(std::string(text)).dump(-1, ' ', false, onInvalid);
}

// Strings that dump() writes as they are, ill-formed bytes replaced.
std::string repaired(const std::string& text) {
    return Json::parse(dumpString(text, Json::error_handler_t::replace)).get<std::string>();
}

}  // namespace

SettingsText readSettingsText(std::string_view bytes) {
    SettingsText out;
    // JSON allows no zero byte anywhere, and the parser would take one for the end of the input.
    if (bytes.find('\0') != std::string_view::npos) return out;
    TopLevelEntries entries(out);
    out.isObject = Json::sax_parse(bytes.begin(), bytes.end(), &entries, nlohmann::json::input_format_t::json,
                                   /*strict=*/true, /*ignore_comments=*/false);
    if (!out.isObject) out = SettingsText{};
    return out;
}

WrittenSettings writeSettingsText(const std::map<std::string, std::string>& values) {
    WrittenSettings out;
    Json doc = Json::object();
    for (const auto& [key, value] : values) {
        if (isWellFormedUtf8(key) && isWellFormedUtf8(value)) {
            doc[key] = value;  // replaces a repaired key that came out the same
            continue;
        }
        // A valid key that repairs to the same text as this one keeps its own value.
        out.repairedKeys.push_back(key);
        doc.emplace(repaired(key), repaired(value));
    }
    out.text = doc.dump(2) + "\n";
    return out;
}

}  // namespace engine
