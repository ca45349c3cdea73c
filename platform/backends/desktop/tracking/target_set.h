// The targets the tracker is given, loaded from what the content declares (pictures found as
// target_files.h says). Every description gives one model, in the same order, so that report indices stay those of
// the descriptions; a target whose picture cannot be loaded gets an empty model that is never
// found, and one error line.
#pragma once

#include <string>
#include <vector>

#include "platform/backends/desktop/tracking/target_files.h"
#include "platform/backends/desktop/tracking/target_model.h"
#include "platform/tracking/tracking_source.h"

namespace engine {

[[nodiscard]] std::vector<TargetModel> loadTargetSet(const std::vector<TargetDescription>& targets,
                                                     const TargetFiles& files, std::vector<std::string>& errors);

}  // namespace engine
