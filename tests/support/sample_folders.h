// The build's folders of the sample content, as the runner has them (the sample package, its
// spoken narration and printed target pages), for the tests that give them to the content in
// its options, and what the tests read through them.
#pragma once

#include <memory>
#include <string>

#include "content/content.h"
#include "content/content_files.h"
#include "package/content_package.h"
#include "platform/engine.h"

namespace testing_support {

[[nodiscard]] const content::ContentFolders& sampleFolders();

// Content options on those folders and nothing else of a run's.
[[nodiscard]] content::ContentOptions sampleContentOptions();

// The sample package, opened once per process (content::samplePackage).
[[nodiscard]] std::shared_ptr<const package::ContentPackage> samplePackage();

// The sample package's object template `name` ("notification", "permission-dialog"), built in
// English in `engine`; a template that builds nothing when the sample package cannot be opened.
[[nodiscard]] engine::ObjectTemplate sampleTemplate(engine::Engine& engine, const std::string& name);

}  // namespace testing_support
