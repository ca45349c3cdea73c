#include "ar/page_table.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ar::page_table {

using engine::Vec3;

Pose pageOnTable(int index, int count, float pageWidth, Vec3 centre) {
    const float pitch = pageWidth + gap;
    const float first = -0.5f * pitch * static_cast<float>(std::max(count - 1, 0));
    return {centre + Vec3(first + pitch * static_cast<float>(index), 0.0f, 0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f)};
}

Pose readingView(const Pose& page, float pageWidth, float pageHeight, const engine::Mat4& projection) {
    const engine::Quat rotation = page.rotation * glm::angleAxis(glm::radians(readingPitchDegrees), Vec3(1, 0, 0));
    const Vec3 forward = rotation * Vec3(0, 0, 1), right = rotation * Vec3(1, 0, 0), up = rotation * Vec3(0, 1, 0);
    const float tanX = 1.0f / projection[0][0], tanY = 1.0f / projection[1][1];
    const float halfW = 0.5f * pageWidth, halfH = 0.5f * pageHeight;
    Vec3 corners[4];
    int k = 0;
    for (const float x : {-halfW, halfW})
        for (const float z : {-halfH, halfH}) corners[k++] = page.position + page.rotation * Vec3(x, 0.0f, z);
    const Vec3 along = page.rotation * Vec3(0, 0, 1);
    // The band of the view the page is fitted into, in -1..1 of its width and height.
    const float bottom = -fill, top = fill - 2.0f * topShare;
    struct Seen {
        float low, high, across;
    };
    // Where the corners are seen from `distance` before the point `ahead` beyond the page's centre.
    auto seen = [&](float distance, float ahead) {
        const Vec3 eye = page.position + ahead * along - distance * forward;
        Seen s{INFINITY, -INFINITY, 0.0f};
        for (const Vec3& c : corners) {
            const Vec3 q = c - eye;
            const float depth = std::max(glm::dot(q, forward), 1e-6f);
            const float y = glm::dot(q, up) / (depth * tanY);
            s.low = std::min(s.low, y);
            s.high = std::max(s.high, y);
            s.across = std::max(s.across, std::abs(glm::dot(q, right)) / (depth * tanX));
        }
        return s;
    };
    // Looking further ahead lowers the page in the view: the look that centres it in the band.
    auto centredAhead = [&](float distance) {
        float nearer = -1.0f, further = 1.0f;
        for (int i = 0; i < 40; ++i) {
            const float mid = 0.5f * (nearer + further);
            const Seen s = seen(distance, mid);
            (0.5f * (s.low + s.high) > 0.5f * (bottom + top) ? nearer : further) = mid;
        }
        return 0.5f * (nearer + further);
    };
    // The page shrinks in the view as the camera backs away: the nearest distance it fits at.
    float closer = 0.01f, farther = 100.0f;
    for (int i = 0; i < 40; ++i) {
        const float mid = 0.5f * (closer + farther);
        const Seen s = seen(mid, centredAhead(mid));
        const bool fits = s.high - s.low <= top - bottom && s.across <= fill;
        (fits ? farther : closer) = mid;
    }
    return {page.position + centredAhead(farther) * along - farther * forward, rotation};
}

}  // namespace ar::page_table
