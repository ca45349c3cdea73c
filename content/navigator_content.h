// The camera navigator of a language scene, built from a small table: a camera of its own that
// the navigator moves, the pivot it orbits (the middle of the book's row of pages), and a
// trigger volume in front of the pages that holds back forward pinches.
//
//   NavigatorCamera       Camera (disabled: nothing switches to it yet), box collider,
//                         CameraNavigator (naviagtionEnabled from the table), NavigatorNote;
//                         at its start pose, looking at the pivot
//   NavigatorPivot        the orbit pivot
//   NavigatorNearZone     a trigger box between the camera and the pages; it touches no page
//                         and no set piece
//
// NavigatorNote logs "Navigator camera at (X, Y, Z), looking along (X, Y, Z)." in the frame
// after the camera has come to rest from a move, so that a headless run shows each gesture.
#pragma once

#include "platform/engine.h"

namespace content {

// On the navigator's camera: its pose in the frame after it stopped changing.
class NavigatorNote final : public engine::Component {
protected:
    void beforeFirstFrame() override;
    void everyFrame() override;

private:
    void remember();
    engine::Vec3 position_{0.0f};
    engine::Quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool moving_ = false;
};

// Builds the navigator for the language at `languageIndex` (the tables' order) into the scene
// being built.
void buildNavigator(engine::Engine& engine, int languageIndex);

}  // namespace content
