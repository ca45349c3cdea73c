// The sample content holds together, as the sample package builds it: names and counts, the
// pages in front of the camera with their scenes laid out on them, each scene's model and the
// annotations that point at its parts, the annotations' timing and directions (on the English scene's graph), and the
// book's texts in every language of the package (its strings, by the keys of
// content/printed_book.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "ar/annotated_scene.h"
#include "ar/scene_annotation.h"
#include "content/content_files.h"
#include "app/demo_script.h"
#include "content/printed_book.h"
#include "platform/engine/mesh.h"
#include "platform/engine/model_renderer.h"
#include "platform/engine/physics.h"
#include "platform/engine/render.h"
#include "platform/tracking.h"
#include "support/sample_app.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vec3;

// Slack for sums of positions and sizes read as floats: a micrometre.
constexpr float slack = 1e-6f;

// A box in the axes of the object's parent: its visual bounds, scaled and placed (the content's
// boxes are never rotated in their parent).
engine::LocalBox boxInParent(const SceneObject& o) {
    engine::LocalBox local;
    EXPECT_TRUE(engine::localVisualBounds(o, local)) << o.name() << " has no mesh";
    const Vec3 scale = o.transform().localScale(), at = o.transform().localPosition();
    return {at + glm::min(local.min * scale, local.max * scale), at + glm::max(local.min * scale, local.max * scale)};
}

engine::LocalBox unite(const engine::LocalBox& a, const engine::LocalBox& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

// What the loaded scene holds of one annotated scene.
struct LoadedScene {
    const SceneObject* object;
    const ar::AnnotatedScene* scene;
    engine::LocalBox footprint;  // of its border's bars, in the scene's axes
    const engine::ModelRenderer* model;  // on its child "Model"
    std::vector<engine::LocalBox> parts;  // its model's parts (the nodes with a mesh), in the scene's axes
    std::vector<const ar::SceneAnnotation*> annotations;  // in scene order
};

struct LoadedPage {
    const SceneObject* object;
    const engine::ImageTarget* target;
    engine::LocalBox page;  // the printed paper's plate, in the target's axes
    std::vector<LoadedScene> scenes;
};

// The English scene of the sample package, started as the app starts it, read page by page.
class SampleContent : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app_.start("EN"));
        for (const engine::ImageTarget* target : app_.t->findComponents<engine::ImageTarget>(true)) {
            const SceneObject& o = target->object();
            LoadedPage page{&o, target, {}, {}};
            for (std::size_t i = 0; i < o.childCount(); ++i) {
                const SceneObject& child = o.child(i);
                if (child.name() == "Page") page.page = boxInParent(child);
                if (const auto* scene = child.getComponent<ar::AnnotatedScene>()) page.scenes.push_back(read(child, *scene));
            }
            pages_.push_back(std::move(page));
        }
        ASSERT_FALSE(pages_.empty());
    }

    template <typename F>
    void forEachScene(F&& f) const {
        for (const LoadedPage& page : pages_)
            for (const LoadedScene& scene : page.scenes) {
                SCOPED_TRACE(scene.object->name());
                f(scene);
            }
    }

    testing_support::SampleApp app_;
    std::vector<LoadedPage> pages_;

private:
    static LoadedScene read(const SceneObject& o, const ar::AnnotatedScene& scene) {
        LoadedScene loaded{&o, &scene, {Vec3(INFINITY), Vec3(-INFINITY)}, nullptr, {}, {}};
        const SceneObject* border = scene.SceneBorder.get();
        EXPECT_NE(border, nullptr) << o.name() << " has no border";
        for (std::size_t i = 0; border && i < border->childCount(); ++i)
            loaded.footprint = unite(loaded.footprint, boxInParent(border->child(i)));
        for (std::size_t i = 0; i < o.childCount(); ++i) {
            const SceneObject& child = o.child(i);
            if (child.name() == "Model") loaded.model = child.getComponent<engine::ModelRenderer>();
            if (const auto* a = child.getComponent<ar::SceneAnnotation>()) loaded.annotations.push_back(a);
        }
        if (loaded.model && loaded.model->model) {
            // The model object is placed, not turned or scaled.
            const Vec3 at = loaded.model->transform().localPosition();
            for (const engine::ModelNode& node : loaded.model->model->nodes)
                if (node.mesh >= 0) loaded.parts.push_back({node.bounds.min + at, node.bounds.max + at});
        }
        return loaded;
    }
};

TEST_F(SampleContent, NamesAreUniqueAndFollowTheirPattern) {
    std::set<std::string> names;
    int scenes = 0;
    int annotations = 0;
    for (std::size_t t = 0; t < pages_.size(); ++t) {
        const LoadedPage& page = pages_[t];
        const std::string tn = std::to_string(t + 1);
        EXPECT_EQ(page.object->name(), "target-" + tn);
        EXPECT_EQ(page.target->name(), page.object->name());
        EXPECT_TRUE(names.insert(page.object->name()).second) << page.object->name();
        for (std::size_t n = 0; n < page.scenes.size(); ++n) {
            const LoadedScene& scene = page.scenes[n];
            const std::string sn = tn + "-" + std::to_string(n + 1);
            EXPECT_EQ(scene.object->name(), "scene-" + sn);
            EXPECT_TRUE(names.insert(scene.object->name()).second) << scene.object->name();
            ++scenes;
            for (std::size_t i = 0; i < scene.annotations.size(); ++i) {
                const std::string& name = scene.annotations[i]->object().name();
                EXPECT_EQ(name, "annotation-" + sn + "-" + std::to_string(i + 1));
                EXPECT_TRUE(names.insert(name).second) << name;
                ++annotations;
            }
        }
    }
    EXPECT_EQ(pages_.size(), 5u);
    EXPECT_EQ(scenes, 20);
    EXPECT_EQ(annotations, 120);
}

TEST_F(SampleContent, TargetsAreA4PagesInARowInFrontOfTheCamera) {
    for (std::size_t t = 0; t < pages_.size(); ++t) {
        const LoadedPage& page = pages_[t];
        SCOPED_TRACE(page.object->name());
        const Vec3 at = page.object->transform().position();
        // At reading distance from the camera's start pose, 0.7 m apart.
        EXPECT_NEAR(at.x, -1.4f + 0.7f * static_cast<float>(t), slack);
        EXPECT_EQ(at.y, 0.0f);
        EXPECT_EQ(at.z, app::readingDistance);
        EXPECT_EQ(page.target->imageFile, page.object->name() + ".png");
        EXPECT_EQ(page.target->printedWidth, 0.21f);
        // The page's height is its picture's, an A4 page's.
        EXPECT_EQ(page.target->pictureSize.width, 840u);
        EXPECT_EQ(page.target->pictureSize.height, 1188u);
        EXPECT_NEAR(page.target->printedHeight(), 0.297f, slack);
        EXPECT_NEAR(page.page.size().x, 0.21f, slack);
        EXPECT_NEAR(page.page.size().z, 0.297f, slack);
        EXPECT_NEAR(page.page.center().x, 0.0f, slack);
        EXPECT_NEAR(page.page.center().z, 0.0f, slack);
    }
}

TEST_F(SampleContent, ScenesLieInsideTheirPageWithoutOverlapping) {
    for (const LoadedPage& page : pages_) {
        SCOPED_TRACE(page.object->name());
        const auto onPage = [](const LoadedScene& s) {
            const Vec3 at = s.object->transform().localPosition();
            return engine::LocalBox{s.footprint.min + at, s.footprint.max + at};
        };
        for (std::size_t i = 0; i < page.scenes.size(); ++i) {
            const std::string& name = page.scenes[i].object->name();
            const engine::LocalBox a = onPage(page.scenes[i]);
            EXPECT_GE(a.min.x, page.page.min.x - slack) << name;
            EXPECT_LE(a.max.x, page.page.max.x + slack) << name;
            EXPECT_GE(a.min.z, page.page.min.z - slack) << name;
            EXPECT_LE(a.max.z, page.page.max.z + slack) << name;
            EXPECT_EQ(page.scenes[i].object->transform().localPosition().y, 0.0f) << name;
            EXPECT_GT(page.scenes[i].footprint.size().y, 0.0f) << name << ": its border has bars";
            for (std::size_t j = i + 1; j < page.scenes.size(); ++j) {
                const engine::LocalBox b = onPage(page.scenes[j]);
                const bool apart = a.max.x <= b.min.x + slack || b.max.x <= a.min.x + slack ||
                                   a.max.z <= b.min.z + slack || b.max.z <= a.min.z + slack;
                EXPECT_TRUE(apart) << name << " overlaps " << page.scenes[j].object->name();
            }
        }
    }
}

TEST_F(SampleContent, EachSceneShowsItsOwnModelStandingInsideTheFootprint) {
    std::set<const engine::Model*> models;
    forEachScene([&](const LoadedScene& scene) {
        ASSERT_NE(scene.model, nullptr) << "a ModelRenderer on the scene's child Model";
        // One model renderer in the whole scene: a second copy would be drawn over the first
        // and double its colliders.
        EXPECT_EQ(scene.object->componentsInChildren<engine::ModelRenderer>(true).size(), 1u);
        ASSERT_NE(scene.model->model, nullptr);
        EXPECT_TRUE(models.insert(scene.model->model.get()).second) << "a model no other scene shows";
        EXPECT_EQ(scene.model->transform().localScale(), Vec3(1.0f));
        EXPECT_EQ(scene.model->transform().localRotation(), engine::Quat(1, 0, 0, 0));
        const std::size_t triangles = scene.model->model->triangleCount();
        EXPECT_GE(triangles, 300u);
        EXPECT_LE(triangles, 4000u);
        ASSERT_GE(scene.parts.size(), 6u);
        for (const engine::LocalBox& p : scene.parts) {
            EXPECT_GE(p.min.y, 0.0f);
            EXPECT_LE(p.max.y, 0.07f);
            EXPECT_GE(p.min.x, scene.footprint.min.x - slack);
            EXPECT_LE(p.max.x, scene.footprint.max.x + slack);
            EXPECT_GE(p.min.z, scene.footprint.min.z - slack);
            EXPECT_LE(p.max.z, scene.footprint.max.z + slack);
        }
        EXPECT_GE(scene.model->object().getComponents<engine::BoxCollider>().size(), scene.parts.size())
            << "a box fitted to each part, where the model is drawn";
    });
}

TEST_F(SampleContent, EachAnnotationRestsOverThePartOfTheModelItNames) {
    // The label places keep a grid on the plate, so a label rests near its part, not on it.
    constexpr float reach = 0.03f;
    forEachScene([&](const LoadedScene& scene) {
        ASSERT_EQ(scene.annotations.size(), 6u);
        ASSERT_GE(scene.parts.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i) {
            const ar::SceneAnnotation& a = *scene.annotations[i];
            SCOPED_TRACE(a.object().name());
            const engine::LocalBox& part = scene.parts[i];
            EXPECT_GT(a.targetPos.y, part.max.y) << "above the part, never inside it";
            const float dx = std::max({part.min.x - a.targetPos.x, 0.0f, a.targetPos.x - part.max.x});
            const float dz = std::max({part.min.z - a.targetPos.z, 0.0f, a.targetPos.z - part.max.z});
            EXPECT_LE(std::hypot(dx, dz), reach);
        }
    });
}

TEST_F(SampleContent, AnnotationsRestWithinReachOfTheirScene) {
    constexpr float reach = 0.015f;  // how far past the footprint an annotation may rest
    forEachScene([&](const LoadedScene& scene) {
        for (const ar::SceneAnnotation* a : scene.annotations) {
            SCOPED_TRACE(a->object().name());
            const Vec3 at = a->targetPos;
            EXPECT_GE(at.x, scene.footprint.min.x - reach);
            EXPECT_LE(at.x, scene.footprint.max.x + reach);
            EXPECT_GE(at.z, scene.footprint.min.z - reach);
            EXPECT_LE(at.z, scene.footprint.max.z + reach);
            EXPECT_GT(at.y, 0.0f);
            EXPECT_LE(at.y, 0.1f);
            // A pin or an arrow, one of the sprites the build draws.
            const auto* sprite = a->object().getComponent<engine::SpriteRenderer>();
            ASSERT_NE(sprite, nullptr);
            EXPECT_TRUE(sprite->sprite == "pin" || sprite->sprite.starts_with("arrow-")) << sprite->sprite;
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(ARC_SPRITES_DIR) / (sprite->sprite + ".png")))
                << sprite->sprite;
        }
    });
}

TEST_F(SampleContent, EveryScenesAnnotationsUseAllDirectionsAndBothSyncSettings) {
    forEachScene([](const LoadedScene& scene) {
        std::set<ar::AnimationDirection> directions;
        std::set<bool> syncs;
        for (const ar::SceneAnnotation* a : scene.annotations) {
            directions.insert(a->animationDirection);
            syncs.insert(a->audioSync);
        }
        EXPECT_EQ(directions.size(), 4u);
        EXPECT_EQ(syncs.size(), 2u);
    });
}

TEST_F(SampleContent, KeyFractionsIncreaseInsideTheNarrationAndDurationsAreShort) {
    // The keyframes are fractions of the scene's narration clip, worked back out of it.
    constexpr float rounding = 1e-4f;
    forEachScene([&](const LoadedScene& scene) {
        ASSERT_NE(scene.scene->sound, nullptr);
        const float length = scene.scene->sound->length;
        ASSERT_GT(length, 0.0f);
        ASSERT_FALSE(scene.annotations.empty());
        float previous = 0.0f;
        for (const ar::SceneAnnotation* a : scene.annotations) {
            SCOPED_TRACE(a->object().name());
            const float fraction = a->audioKeyFrame / length;
            EXPECT_GE(fraction, 0.05f - rounding);
            EXPECT_LE(fraction, 0.85f + rounding);
            EXPECT_GT(fraction, previous);
            previous = fraction;
            EXPECT_GE(a->animationDuration, 0.5f);
            EXPECT_LE(a->animationDuration, 2.0f);
        }
        const float spread = (scene.annotations.back()->audioKeyFrame - scene.annotations.front()->audioKeyFrame) / length;
        EXPECT_GE(spread, 0.5f - rounding) << "the entrances spread over the narration";
    });
}

bool hasArabicLetter(std::string_view s) {
    // UTF-8 lead bytes of U+0600..U+06FF.
    return std::any_of(s.begin(), s.end(), [](char c) {
        auto b = static_cast<unsigned char>(c);
        return b >= 0xD8 && b <= 0xDB;
    });
}

// The book as the package's English scene holds it, with every text the checks read.
struct BookTexts {
    std::shared_ptr<const package::ContentPackage> package = testing_support::samplePackage();
    std::vector<BookPage> pages = package ? readBook(*package, "EN") : std::vector<BookPage>{};
};

TEST(SampleContentTexts, EveryTextIsWrittenInItsLanguage) {
    const BookTexts book;
    ASSERT_NE(book.package, nullptr);
    ASSERT_EQ(book.pages.size(), 5u);
    const auto check = [&](std::string_view key) {
        for (const std::string& language : book.package->languages) {
            SCOPED_TRACE(std::string(key) + " " + language);
            const std::optional<std::string> text = bookText(*book.package, language, key);
            ASSERT_TRUE(text.has_value());
            EXPECT_FALSE(text->empty());
            EXPECT_EQ(hasArabicLetter(*text), language == "AR") << *text;
        }
    };
    check(bookTitleKey);
    for (const BookPage& page : book.pages) {
        check(titleKey(page.target.name));
        for (const BookScene& scene : page.scenes) {
            check(titleKey(scene.name));
            ASSERT_FALSE(scene.narrationKey.empty()) << scene.name;
            check(scene.narrationKey);
            for (const std::string& a : scene.annotations) check(labelKey(a));
        }
    }
}

TEST(SampleContentTexts, NarrationsHaveTwoOrThreeSentencesAndLabelsOneToThreeWords) {
    const BookTexts book;
    ASSERT_NE(book.package, nullptr);
    for (const BookPage& page : book.pages) {
        for (const BookScene& scene : page.scenes) {
            ASSERT_EQ(scene.annotations.size(), 6u) << scene.name;
            for (const std::string& language : book.package->languages) {
                SCOPED_TRACE(scene.name + " " + language);
                const std::string text = bookText(*book.package, language, scene.narrationKey).value_or("");
                ASSERT_FALSE(text.empty());
                const auto sentences = std::count(text.begin(), text.end(), '.');
                EXPECT_GE(sentences, 2);
                EXPECT_LE(sentences, 3);
                EXPECT_EQ(text.back(), '.');
                // The generator passes the text as a command-line argument.
                EXPECT_NE(text.front(), '-');
                for (const std::string& a : scene.annotations) {
                    const std::string label = bookText(*book.package, language, labelKey(a)).value_or("");
                    const auto words = std::count(label.begin(), label.end(), ' ') + 1;
                    EXPECT_LE(words, 3) << a << ": " << label;
                }
            }
        }
    }
}

}  // namespace
}  // namespace content
