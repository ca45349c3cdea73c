/*
 * Scores the image targets of a package through the camera stack and prints the results. Targets
 * are gathered first, then the stack is loaded, and its scores are matched to the targets by
 * index. Failures end in warnings on stderr; the caller gets no status back.
 */
#include "app/target_scores.h"

#include <cstdio>
#include <filesystem>

#include "app/camera_stack_loader.h"
#include "package/package_caps.h"
#include "package/scene_walk.h"
#include "platform/engine/log_escape.h"

namespace app {

void printTargetScores(const package::ContentPackage& package, const std::filesystem::path& cacheDir) {
    std::vector<engine::TargetDescription> targets;
    for (const package::PackageTarget& t : package::imageTargets(package))
        targets.push_back({t.name, package.root / package::ContentPackage::targetFile(t.imageFile), t.printedWidth,
                           engine::Mat4(1.0f)});
    if (targets.empty()) return;
    // The scores are the tracker's, so a package with targets loads the camera stack.
    std::string missing;
    const engine::CameraStack* stack = loadCameraStack(missing);
    if (!stack) {
        std::fprintf(stderr, "ar-companion: warning: %s; the targets are not scored\n", engine::escapeForLog(missing).c_str());
        return;
    }
    // The targets folder is left empty, since each target above already carries its full path
    // under package.root.
    const engine::TargetFiles files{{}, cacheDir, package::pictureCaps};
    std::vector<std::string> errors;
    const std::vector<int> scores = stack->scoreTargets(targets, files, errors);
    for (const std::string& e : errors) std::fprintf(stderr, "ar-companion: warning: %s\n", e.c_str());
    // Bounding by both sizes keeps the indexing valid if fewer scores than targets come back;
    // targets past the end get no line.
    for (std::size_t i = 0; i < targets.size() && i < scores.size(); ++i) {
        const std::string name = engine::escapeForLog(targets[i].name);
        std::printf("target %s: score %d\n", name.c_str(), scores[i]);
        // The comparison is strict: a score equal to goodTargetScore draws no warning.
        if (scores[i] < engine::goodTargetScore)
            std::fprintf(stderr,
                         "ar-companion: warning: target %s: score %d is below %d, so the page may be hard to find "
                         "(too few features, crowded in one part, or repeated)\n",
                         name.c_str(), scores[i], engine::goodTargetScore);
    }
}

}  // namespace app
