/*
 * Checks the camera's geometry from several sides: a ray through a screen pixel, the way back from
 * a world point to a pixel, and the projection matrix must all agree. The same fixture serves
 * perspective, orthographic and lens views, so expected values can be written in terms of the
 * camera's own forward, right and up. Separate tests cover how a picture is fitted to a viewport
 * and how a camera is looked up by its tag.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/render.h"
#include "support/test_engine.h"
#include "support/vector_checks.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// A camera at (1, 2, 3) on a 1000 x 500 screen, turned to look along +x (so its right is -z).
class CameraRays : public testing::Test {
protected:
    TestEngine t;
    Camera& camera = t->createObject("camera").addComponent<Camera>();
    // These four restate by hand the position and rotation given in SetUp and must be changed
    // along with them. The expected values are built from them, not read back from the camera.
    const Vec3 eye{1, 2, 3};
    const Vec3 forward{1, 0, 0};
    const Vec3 right{0, 0, -1};
    const Vec3 up{0, 1, 0};

    void SetUp() override {
        t->facts().screenWidth = 1000;
        t->facts().screenHeight = 500;
        camera.transform().setLocalPosition(eye);
        camera.transform().setLocalEulerAngles({0, 90, 0});
        // Scale has no part in the view.
        camera.transform().setLocalScale({2, 3, 4});
    }
};

TEST_F(CameraRays, PerspectiveRaysSpreadToTheFieldOfView) {
    camera.fieldOfView = 60.0f;
    // The field of view is the full vertical angle, so the top edge lies 30 degrees off the
    // centre: 0.577 up for each unit forward, and 1.155 sideways on this screen.
    const float tanY = std::tan(glm::radians(30.0f));
    const float tanX = tanY * 2.0f;  // the viewport is twice as wide as high
    struct Case {
        Vec2 pixel;
        Vec3 direction;
    } cases[] = {
        {{500, 250}, forward},
        {{500, 500}, forward + up * tanY},
        {{500, 0}, forward - up * tanY},
        {{1000, 250}, forward + right * tanX},
        {{0, 0}, forward - right * tanX - up * tanY},
        {{1000, 500}, forward + right * tanX + up * tanY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixel.x << ", " << c.pixel.y);
        const Ray ray = camera.screenPointToRay(c.pixel);
        testing_support::expectNear(ray.origin, eye, 1e-3f);
        testing_support::expectNear(ray.direction, glm::normalize(c.direction), 1e-3f);
    }
    // The top edge's centre ray is 30 degrees above the view direction.
    const Ray top = camera.screenPointToRay({500, 500});
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(top.direction, forward))), 30.0f, 1e-3f);
}

TEST_F(CameraRays, OrthographicRaysRunParallelFromTheViewPlane) {
    camera.orthographic = true;
    // The size is half the height of the view: the top edge is 5 units above the eye and, at twice
    // the width, the side edges are 10 away. Pixel (750, 125) is halfway to the right edge and
    // halfway to the bottom, hence 5 right and 2.5 down.
    camera.orthographicSize = 5.0f;
    struct Case {
        Vec2 pixel;
        Vec3 origin;
    } cases[] = {
        {{500, 250}, eye},
        {{500, 500}, eye + up * 5.0f},
        {{0, 250}, eye - right * 10.0f},
        {{750, 125}, eye + right * 5.0f - up * 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixel.x << ", " << c.pixel.y);
        const Ray ray = camera.screenPointToRay(c.pixel);
        testing_support::expectNear(ray.origin, c.origin, 1e-3f);
        testing_support::expectNear(ray.direction, forward, 1e-3f);
    }
}

TEST_F(CameraRays, TheViewportMapsTheViewToItsPartOfTheScreen) {
    // The right half of the screen: 500 x 500 pixels, square.
    camera.viewportRect = {0.5f, 0.0f, 0.5f, 1.0f};
    // The field of view is not set here, so the 30 degrees rely on a default of 60.
    const float tanY = std::tan(glm::radians(30.0f));
    // The viewport spans x from 500 to 1000, which puts its centre at 750. Being square, it has
    // the same spread to the right as upwards, hence one tangent for both.
    testing_support::expectNear(camera.screenPointToRay({750, 250}).direction, forward, 1e-3f);
    testing_support::expectNear(camera.screenPointToRay({1000, 500}).direction, glm::normalize(forward + (right + up) * tanY), 1e-3f);
}

TEST_F(CameraRays, WorldToScreenPointIsTheInverseOfTheRay) {
    const Vec3 points[] = {eye + forward * 4.0f, eye + forward * 10.0f + right * 3.0f - up * 1.5f,
                           eye + forward * 0.5f + up * 0.2f};
    for (bool orthographic : {false, true}) {
        camera.orthographic = orthographic;
        for (Vec3 world : points) {
            SCOPED_TRACE(testing::Message() << (orthographic ? "orthographic " : "perspective ") << world.x
                                            << ", " << world.y << ", " << world.z);
            const Vec3 screen = camera.worldToScreenPoint(world);
            // The z of a screen point is its depth along the view direction, not its distance from
            // the eye. The second point has depth 10, although it is about 10.55 away.
            EXPECT_NEAR(screen.z, glm::dot(world - eye, forward), 1e-4f);
            const Ray ray = camera.screenPointToRay({screen.x, screen.y});
            // The distance is measured from the ray's own origin, as this is the eye in
            // perspective but a point on the view plane in an orthographic view.
            testing_support::expectNear(ray.at(glm::length(world - ray.origin)), world, 1e-3f);
        }
    }
    // The view direction lands on the viewport's centre.
    const Vec3 centre = camera.worldToScreenPoint(eye + forward * 7.0f);
    testing_support::expectNear(centre, {500, 250, 7}, 1e-3f);
}

// A 640 x 480 lens (principal point off centre) on the 1000 x 500 screen: the picture fills
// the screen at 1000 / 640 pixels per picture pixel, centred, its top and bottom cropped.
TEST_F(CameraRays, ALensSeesWhatItsPictureShowsWhereThePictureFillsTheView) {
    camera.fieldOfView = 20.0f;  // plays no part
    // Focal lengths, principal point and picture size, in pixels. The principal point counts from
    // the centre of the first pixel, so from the picture's corner it lies at (330.5, 230.5), where
    // the first case expects the view direction.
    camera.lens = CameraIntrinsics{500.0f, 520.0f, 330.0f, 230.0f, 640, 480};
    // The scale is 1.5625, which makes the picture 750 pixels high on a screen of 500, so top is
    // -125: that much is cut off above and below.
    const float scale = 1000.0f / 640.0f, top = (500.0f - 480.0f * scale) / 2.0f;
    struct Case {
        Vec2 picture;  // a point of the picture, pixels from its top-left corner
        Vec3 direction;
    } cases[] = {
        {{330.5f, 230.5f}, forward},
        {{330.5f + 500.0f, 230.5f}, forward + right},
        {{330.5f, 230.5f - 260.0f}, forward + up * 0.5f},
        {{330.5f - 100.0f, 230.5f + 52.0f}, forward - right * 0.2f - up * 0.1f},
    };
    // An offset from the principal point divided by the focal length gives the slope: 100 / 500 is
    // 0.2 to the left and 52 / 520 is 0.1 down. The second case lies beyond the picture's 640
    // pixels and must follow the same rule.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.x << ", " << c.picture.y);
        // The screen counts from the bottom-left corner.
        const Vec2 pixel(c.picture.x * scale, 500.0f - (top + c.picture.y * scale));
        testing_support::expectNear(camera.screenPointToRay(pixel).direction, glm::normalize(c.direction), 1e-4f);
        // Any distance along the direction gives the same pixel; 3 is just one of them.
        const Vec3 screen = camera.worldToScreenPoint(eye + c.direction * 3.0f);
        testing_support::expectNear(Vec2(screen), pixel, 1e-2f);
    }
}

// What the renderer draws with (the projection, after the camera's view) lands where
// worldToScreenPoint says, for every kind of view.
TEST_F(CameraRays, TheProjectionLandsWhereWorldToScreenPointSays) {
    camera.viewportRect = {0.1f, 0.2f, 0.6f, 0.7f};
    const Vec3 points[] = {eye + forward * 4.0f, eye + forward * 10.0f + right * 3.0f - up * 1.5f,
                           eye + forward * 0.5f + up * 0.2f};
    // Dividing by the lossy scale cancels the 2, 3, 4 set on the transform, so that only position
    // and rotation remain. The -1 turns the z axis round, because the camera looks along its local
    // +z while the projection expects the view along -z.
    const Mat4 view = glm::inverse(glm::scale(camera.transform().worldMatrix(), Vec3(1, 1, -1) / camera.transform().lossyScale()));
    // Kind 0 is perspective, 1 orthographic and 2 the lens. The lens comes last because it is not
    // taken off again.
    for (int kind = 0; kind < 3; ++kind) {
        camera.orthographic = kind == 1;
        if (kind == 2) camera.lens = CameraIntrinsics{500.0f, 520.0f, 330.0f, 230.0f, 640, 480};
        for (Vec3 world : points) {
            SCOPED_TRACE(testing::Message() << "view " << kind << " at " << world.x << ", " << world.y << ", " << world.z);
            const Vec4 clip = camera.projectionMatrix() * view * Vec4(world, 1.0f);
            const Vec2 ndc = Vec2(clip) / clip.w;
            // Maps the range -1 to 1 onto the viewport: 0.1 and 0.2 of the screen give the corner
            // (100, 100), 0.6 and 0.7 give 600 x 350 pixels. An x of -1 lands on 100 and an x of 1
            // on 700.
            const Vec2 pixel = Vec2(100.0f, 100.0f) + (ndc + 1.0f) * 0.5f * Vec2(600.0f, 350.0f);
            testing_support::expectNear(pixel, Vec2(camera.worldToScreenPoint(world)), 1e-2f);
        }
    }
}

TEST(PictureFill, APictureCoversTheViewAtOneScaleCentredAndCropped) {
    // The scale is the larger of the two side ratios, so no part of the viewport stays bare. For
    // 640 x 480 in 1280 x 720 these are 2 and 1.5; at 2 the picture is 960 high, and (720 - 960) /
    // 2 gives the offset of -120.
    struct Case {
        Vec2 picture, viewport;
        float scale;
        Vec2 offset;
    } cases[] = {
        {{640, 480}, {1280, 720}, 2.0f, {0, -120}},
        {{640, 480}, {720, 1280}, 8.0f / 3.0f, {-493.3333f, 0}},
        {{640, 480}, {640, 480}, 1.0f, {0, 0}},
        {{640, 480}, {320, 240}, 0.5f, {0, 0}},
        {{480, 640}, {1280, 720}, 1280.0f / 480.0f, {0, (720.0f - 640.0f * 1280.0f / 480.0f) / 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.x << "x" << c.picture.y << " in " << c.viewport.x << "x" << c.viewport.y);
        const PictureFill fill = fillViewport(c.picture, c.viewport);
        EXPECT_NEAR(fill.scale, c.scale, 1e-4f);
        EXPECT_NEAR(fill.offset.x, c.offset.x, 1e-3f);
        EXPECT_NEAR(fill.offset.y, c.offset.y, 1e-3f);
    }
}

TEST(FindCameraWithTag, FindsTheFirstCameraInEffectWithThatTag) {
    TestEngine t;
    SceneObject& ar = t->createObject("ARCamera");
    ar.setTag("MainCamera");
    Camera& arCamera = ar.addComponent<Camera>();
    SceneObject& intro = t->createObject("IntroCamera");
    Camera& introCamera = intro.addComponent<Camera>();
    SceneObject& second = t->createObject("SecondMain");
    second.setTag("MainCamera");
    Camera& secondCamera = second.addComponent<Camera>();

    EXPECT_EQ(findCameraWithTag(*t, "MainCamera"), &arCamera);
    // This object was given no tag, so it is found under the default one.
    EXPECT_EQ(findCameraWithTag(*t, "Untagged"), &introCamera);
    EXPECT_EQ(findCameraWithTag(*t, "Player"), nullptr);

    // A tag changed later is seen at once; disabled cameras and inactive objects are passed by.
    intro.setTag("MainCamera");
    arCamera.setEnabled(false);
    // Both remaining cameras carry the tag now, and IntroCamera came into effect before
    // SecondMain.
    EXPECT_EQ(findCameraWithTag(*t, "MainCamera"), &introCamera);
    intro.setActive(false);
    EXPECT_EQ(findCameraWithTag(*t, "MainCamera"), &secondCamera);
    t->destroyNow(second);
    EXPECT_EQ(findCameraWithTag(*t, "MainCamera"), nullptr);
    // Back in effect: now the last to have come into effect.
    arCamera.setEnabled(true);
    // ARCamera was put back before this one, so it is the first of the two.
    intro.setActive(true);
    EXPECT_EQ(findCameraWithTag(*t, "MainCamera"), &arCamera);
}

}  // namespace
