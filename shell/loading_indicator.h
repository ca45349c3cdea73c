// LoadingIndicator: a busy sign that turns the UI rectangle of its own scene object by
// rotValue degrees about the object's own axes on every rendered frame: (0, 0, -10), that is
// 10 degrees clockwise per frame whatever the frame time. rotValue is set before the first
// frame. An object without a UI rectangle fails that frame's step (one log line per frame).
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/transform.h"

namespace shell {

class LoadingIndicator final : public engine::Component {
public:
    [[nodiscard]] engine::Vec3 rotationPerFrame() const { return rotValue; }

protected:
    void beforeFirstFrame() override;
    void everyFrame() override;

private:
    engine::Vec3 rotValue{0.0f};
};

}  // namespace shell
