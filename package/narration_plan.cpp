/*
 * Reads the manifest's narration into a plan, answers whether a clip name is in it, and checks the
 * clips' texts against a language's string table. Faults are added to the caller's problems and
 * reading goes on, so one pass reports as many as it can, while the faulty entries stay out of the
 * plan. Clips are read before joined clips, because a joined clip's parts are looked up among the
 * clips already accepted. checkNarrationTexts works on the finished plan, one language at a time,
 * whereas namesNarrationClip goes straight to the manifest and needs no plan.
 */
#include "package/narration_plan.h"

#include <algorithm>

#include "package/content_package.h"

namespace package {

namespace {

constexpr const char* manifestFile = "package.json";

// The member `key` of `object` when it is an array; an absent member is an empty one.
const Json& arrayAt(const Json& object, const char* key, const std::string& pointer, Problems& problems) {
    // Static because the function returns a reference: an array local to the call would be gone
    // before the caller loops over it. A member of the wrong type also gives this empty array, so
    // after the problem is added the caller's loop just has nothing to do.
    static const Json none = Json::array();
    const auto it = object.find(key);
    if (it == object.end()) return none;
    if (!it->is_array()) {
        problems.push_back({manifestFile, pointer + "/" + key, "must be an array"});
        return none;
    }
    return *it;
}

// The clip's plain name, or "" (with the problem) when it has none.
std::string plainNameAt(const Json& entry, const std::string& pointer, Problems& problems) {
    const auto it = entry.is_object() ? entry.find("name") : entry.end();
    // is_object() is tested again first, so that for any other kind of value the iterator is never
    // looked at.
    if (!entry.is_object() || it == entry.end() || !it->is_string() || !isPlainName(it->get_ref<const std::string&>())) {
        problems.push_back({manifestFile, pointer + "/name",
                            "must be a clip name of letters, digits, '-' and '_' (at most " +
                                std::to_string(maxNameLength) + ")"});
        return {};
    }
    return it->get<std::string>();
}

}  // namespace

// Searches what the plan holds so far. readNarration relies on this while it fills the plan, to
// find a name that was already taken.
bool NarrationPlan::declares(std::string_view clip) const {
    return std::any_of(clips.begin(), clips.end(), [&](const NarrationClip& c) { return c.name == clip; }) ||
           std::any_of(joined.begin(), joined.end(), [&](const JoinedClip& j) { return j.name == clip; });
}

NarrationPlan readNarration(const Json& manifest, const std::vector<std::string>& languages, Problems& problems) {
    NarrationPlan plan;
    const auto n = manifest.is_object() ? manifest.find("narration") : manifest.end();
    // A manifest without narration gives an empty plan and no problem; only a "narration" that is
    // not an object is a fault.
    if (!manifest.is_object() || n == manifest.end()) return plan;
    if (!n->is_object()) {
        problems.push_back({manifestFile, "/narration", "must be an object"});
        return plan;
    }
    const Json& narration = *n;

    const auto v = narration.find("voices");
    if (v == narration.end() || !v->is_object()) {
        // Reading goes on after this, so faults in the clips are reported in the same run.
        problems.push_back({manifestFile, "/narration/voices", "must be an object of language code to espeak-ng voice"});
    } else {
        // The check runs both ways: here each voice must belong to a language, and the loop after
        // it looks for languages without a voice. With languages en and de, and voices for en
        // (empty) and fr, the problems are an unusable voice for en, an unknown language fr and no
        // voice for de.
        for (const auto& [code, voice] : v->items()) {
            const std::string pointer = "/narration/voices/" + pointerToken(code);
            if (std::find(languages.begin(), languages.end(), code) == languages.end())
                problems.push_back({manifestFile, pointer, "is not one of the package's languages"});
            else if (!voice.is_string() || voice.get_ref<const std::string&>().empty())
                problems.push_back({manifestFile, pointer, "must be the name of an espeak-ng voice"});
            else
                plan.voices.emplace(code, voice.get<std::string>());
        }
        // Asks only whether the code is present, so a language whose voice was refused above is
        // not reported a second time.
        for (const std::string& code : languages)
            if (!v->contains(code)) problems.push_back({manifestFile, "/narration/voices", "has no voice for '" + code + "'"});
    }

    // Clip names share one namespace: each is one file per language.
    const Json& clips = arrayAt(narration, "clips", "/narration", problems);
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const std::string pointer = "/narration/clips/" + std::to_string(i);
        const std::string name = plainNameAt(clips[i], pointer, problems);
        if (name.empty()) continue;
        const auto text = clips[i].find("text");
        if (text == clips[i].end() || !text->is_string() || text->get_ref<const std::string&>().empty()) {
            problems.push_back({manifestFile, pointer + "/text", "must be the key of the clip's text in the string tables"});
            continue;
        }
        // Comes after the text check, and only accepted clips count as taken. If the first of two
        // clips named "intro" has no text, that is the one problem, and the second is accepted.
        if (plan.declares(name)) {
            problems.push_back({manifestFile, pointer + "/name", "names clip '" + name + "' a second time"});
            continue;
        }
        plan.clips.push_back({name, text->get<std::string>()});
    }
    const Json& joins = arrayAt(narration, "joined", "/narration", problems);
    for (std::size_t i = 0; i < joins.size(); ++i) {
        const std::string pointer = "/narration/joined/" + std::to_string(i);
        const std::string name = plainNameAt(joins[i], pointer, problems);
        if (name.empty()) continue;
        // By now the plan holds all accepted clips, so a joined clip can share its name neither
        // with one of them nor with an earlier joined clip.
        if (plan.declares(name)) {
            problems.push_back({manifestFile, pointer + "/name", "names clip '" + name + "' a second time"});
            continue;
        }
        const auto parts = joins[i].find("parts");
        if (parts == joins[i].end() || !parts->is_array() || parts->empty()) {
            problems.push_back({manifestFile, pointer + "/parts", "must be a non-empty array of clip names"});
            continue;
        }
        JoinedClip joined{name, {}};
        for (std::size_t k = 0; k < parts->size(); ++k) {
            const Json& part = (*parts)[k];
            // Looks in plan.clips and not through declares(), so a joined clip cannot be a part of
            // another or of itself, and no order or cycle among joined clips has to be worked out.
            // A clip left out for a fault of its own is not found either, so a part naming it is
            // reported as well.
            const bool isClip = part.is_string() && std::any_of(plan.clips.begin(), plan.clips.end(), [&](const NarrationClip& c) {
                                    return c.name == part.get_ref<const std::string&>();
                                });
            if (!isClip) problems.push_back({manifestFile, pointer + "/parts/" + std::to_string(k), "must name one of the clips"});
            else joined.parts.push_back(part.get<std::string>());
        }
        // Each part is checked before this point, so every bad one gets its own line. With one bad
        // part out of three, `joined` holds two and the whole clip is left out instead of being
        // spoken with a gap.
        if (joined.parts.size() == parts->size()) plan.joined.push_back(std::move(joined));
    }
    return plan;
}

// Stops at the first entry with that name and looks at nothing else in it, so a clip whose text is
// at fault still counts here, although readNarration leaves it out of the plan.
bool namesNarrationClip(const Json& manifest, std::string_view clip) {
    const auto n = manifest.is_object() ? manifest.find("narration") : manifest.end();
    if (!manifest.is_object() || n == manifest.end() || !n->is_object()) return false;
    for (const char* list : {"clips", "joined"}) {
        const auto l = n->find(list);
        if (l == n->end() || !l->is_array()) continue;
        for (const Json& c : *l) {
            // Malformed entries are passed over in silence; reporting them is left to
            // readNarration.
            if (!c.is_object()) continue;
            const auto name = c.find("name");
            // get_ref compares the string in place, where get would copy it for each entry.
            if (name != c.end() && name->is_string() && name->get_ref<const std::string&>() == clip) return true;
        }
    }
    return false;
}

void checkNarrationTexts(const NarrationPlan& plan, const std::string& language, const Json& table, Problems& problems) {
    const std::string file = ContentPackage::stringsFile(language);
    // Joined clips are not visited: they have no text key of their own, and their parts are all in
    // this list.
    for (const NarrationClip& clip : plan.clips) {
        const auto text = table.find(clip.key);
        if (text == table.end()) {
            // The pointer is empty, meaning the table as a whole, since there is no value to point
            // at; a text that is present but unusable is reported at its own key.
            problems.push_back({file, "", "has no text for key '" + clip.key + "' (narration clip '" + clip.name + "')"});
        } else if (!text->is_string() || text->get_ref<const std::string&>().empty() ||
                   text->get_ref<const std::string&>().find('\0') != std::string::npos) {
            problems.push_back({file, "/" + pointerToken(clip.key), "must be a non-empty text without NUL characters"});
        }
    }
}

}  // namespace package
