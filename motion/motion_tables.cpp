/*
 * Registers the table for AnimationController, through which its `pause` field is reached under
 * that same name.
 */
#include "motion/motion_tables.h"

#include "motion/animation_controller.h"
#include "package/table_builder.h"

namespace motion {

void addMotionTables(package::ComponentRegistry& r) {
    r.add(package::TableOf<AnimationController>("AnimationController")
              .field("pause", &AnimationController::pause)
              .done());
}

}  // namespace motion
