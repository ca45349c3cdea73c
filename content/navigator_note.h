// NavigatorNote: the headless log's view of the camera navigator. On the camera the navigator
// moves, it writes one line when a move has come to rest (the frame after the pose stopped
// changing): "Navigator camera at (x, y, z), looking along (x, y, z)."
#pragma once

#include "platform/engine.h"

namespace content {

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

}  // namespace content
