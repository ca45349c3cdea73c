/*
 * Gives the registry a table for CameraNavigator that ties four of its members to the names
 * content files must use, naviagtionEnabled spelled as it stands; the other members get no field.
 */
#include "navigation/navigation_tables.h"

#include "navigation/camera_navigator.h"
#include "package/table_builder.h"

namespace navigation {

void addNavigationTables(package::ComponentRegistry& r) {
    r.add(package::TableOf<CameraNavigator>("CameraNavigator")
              .field("naviagtionEnabled", &CameraNavigator::naviagtionEnabled)
              .field("currentObj", &CameraNavigator::currentObj)
              .field("camStartPos", &CameraNavigator::camStartPos)
              .field("camStartRot", &CameraNavigator::camStartRot)
              .done());
}

}  // namespace navigation
