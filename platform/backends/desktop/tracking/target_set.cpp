#include "platform/backends/desktop/tracking/target_set.h"

#include "platform/engine/log_escape.h"

namespace engine {

std::vector<TargetModel> loadTargetSet(const std::vector<TargetDescription>& targets, const TargetFiles& files,
                                       std::vector<std::string>& errors) {
    std::vector<TargetModel> models;
    for (const TargetDescription& t : targets) {
        std::string error;
        std::optional<TargetModel> model =
            loadTargetModel(t.name, targetImagePath(t, files), t.printedWidth, files.cacheDir, files.pictures, error);
        if (!model) {
            // The name is the package's and the reason names a file: both escaped for the log.
            errors.push_back("Target " + escapeForLog(t.name) + " cannot be tracked: " + escapeForLog(error));
            model.emplace();
            model->name = t.name;
        }
        models.push_back(std::move(*model));
    }
    return models;
}

}  // namespace engine
