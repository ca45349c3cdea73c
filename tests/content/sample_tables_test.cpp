// The sample content's tables hold together: names, counts, the page layout, the annotations'
// timing and directions, and texts in every language.
#include "content/sample_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace content::sample {
namespace {

// Makes an owning copy, since a string_view can't be joined to a std::string with + as the
// expected names and trace messages need.
std::string str(std::string_view s) { return std::string(s); }

// Bottom-left and top-right corners of a scene's footprint on its page.
struct Footprint {
    // In the page's own x and z, measured from the page's centre, which is why the bounds are
    // later compared with plus and minus half the page's size.
    float minX, minZ, maxX, maxZ;
};

// A scene's position is the centre of its border, so each side lies half the border's size away;
// height plays no part. A centre at x 0.05 with a border 0.08 wide spans x from 0.01 to 0.09.
Footprint footprint(const Scene& scene) {
    return {scene.position.x - scene.borderSize.x / 2, scene.position.z - scene.borderSize.z / 2,
            scene.position.x + scene.borderSize.x / 2, scene.position.z + scene.borderSize.z / 2};
}

// Calls f(target, scene) in table order. A return inside f ends only that scene's check, and the
// walk goes on with the next.
template <typename F>
void forEachScene(F&& f) {
    for (const Target& target : targets) {
        for (const Scene& scene : target.scenes) f(target, scene);
    }
}

// One such letter is enough, so an Arabic text may also hold digits or Latin words. Continuation
// bytes are 0x80 to 0xBF and can't be mistaken for these lead bytes.
bool hasArabicLetter(std::string_view s) {
    // UTF-8 lead bytes of U+0600..U+06FF.
    return std::any_of(s.begin(), s.end(), [](char c) {
        // Where char is signed, a byte such as 0xD8 is negative and would fail the range test
        // without this cast.
        auto b = static_cast<unsigned char>(c);
        return b >= 0xD8 && b <= 0xDB;
    });
}

TEST(SampleTables, NamesAreUniqueAndFollowTheirPattern) {
    // One set for targets, scenes and annotations together: insert reports false for a name
    // already taken, whichever kind took it.
    std::set<std::string> names;
    int scenes = 0;
    int annotations = 0;
    for (int t = 0; t < static_cast<int>(targets.size()); ++t) {
        const Target& target = targets[t];
        // Names count from 1 while the tables are indexed from 0: the first annotation of the
        // third scene of the second target must be "annotation-2-3-1".
        const std::string tn = std::to_string(t + 1);
        EXPECT_EQ(str(target.name), "target-" + tn);
        EXPECT_TRUE(names.insert(str(target.name)).second) << target.name;
        for (int n = 0; n < static_cast<int>(target.scenes.size()); ++n) {
            const Scene& scene = target.scenes[n];
            const std::string sn = tn + "-" + std::to_string(n + 1);
            EXPECT_EQ(str(scene.name), "scene-" + sn);
            EXPECT_TRUE(names.insert(str(scene.name)).second) << scene.name;
            ++scenes;
            for (int i = 0; i < static_cast<int>(scene.annotations.size()); ++i) {
                const Annotation& a = scene.annotations[i];
                EXPECT_EQ(str(a.name), "annotation-" + sn + "-" + std::to_string(i + 1));
                EXPECT_TRUE(names.insert(str(a.name)).second) << a.name;
                ++annotations;
            }
        }
    }
    // The loops accept tables of any length, so the totals are pinned here; adding or removing an
    // entry means changing these numbers too.
    EXPECT_EQ(targets.size(), 5u);
    EXPECT_EQ(scenes, 20);
    EXPECT_EQ(annotations, 120);
}

TEST(SampleTables, TargetsAreA4PagesInARowInFrontOfTheCamera) {
    for (int t = 0; t < static_cast<int>(targets.size()); ++t) {
        const Target& target = targets[t];
        SCOPED_TRACE(str(target.name));
        // Five pages run from x -0.8 to 0.8, centred on 0. With pages 0.21 wide, the 0.4 step
        // leaves 0.19 between neighbours. The tolerance absorbs the rounding of the product.
        EXPECT_NEAR(target.worldPosition.x, -0.8f + 0.4f * t, 1e-6f);
        EXPECT_EQ(target.worldPosition.y, 0.0f);
        EXPECT_EQ(target.worldPosition.z, 1.0f);
        // A4 in metres, upright. Exact comparison works for a value written as the same float
        // literal.
        EXPECT_EQ(target.width, 0.21f);
        EXPECT_EQ(target.height, 0.297f);
    }
}

TEST(SampleTables, ScenesLieInsideTheirPageWithoutOverlapping) {
    for (const Target& target : targets) {
        SCOPED_TRACE(str(target.name));
        for (std::size_t i = 0; i < target.scenes.size(); ++i) {
            const Footprint a = footprint(target.scenes[i]);
            EXPECT_GE(a.minX, -target.width / 2) << target.scenes[i].name;
            EXPECT_LE(a.maxX, target.width / 2) << target.scenes[i].name;
            EXPECT_GE(a.minZ, -target.height / 2) << target.scenes[i].name;
            EXPECT_LE(a.maxZ, target.height / 2) << target.scenes[i].name;
            EXPECT_EQ(target.scenes[i].position.y, 0.0f) << target.scenes[i].name;
            EXPECT_GT(target.scenes[i].borderSize.y, 0.0f) << target.scenes[i].name;
            // Starting at i + 1 compares each pair once and never a scene with itself.
            for (std::size_t j = i + 1; j < target.scenes.size(); ++j) {
                const Footprint b = footprint(target.scenes[j]);
                // Two upright rectangles are apart as soon as a gap separates them on one axis.
                // The <= lets neighbours share an edge.
                const bool apart = a.maxX <= b.minX || b.maxX <= a.minX || a.maxZ <= b.minZ ||
                                   b.maxZ <= a.minZ;
                EXPECT_TRUE(apart) << target.scenes[i].name << " overlaps " << target.scenes[j].name;
            }
        }
    }
}

TEST(SampleTables, PiecesStandOnThePageInsideTheFootprint) {
    forEachScene([](const Target&, const Scene& scene) {
        for (const Piece& p : scene.pieces) {
            SCOPED_TRACE(str(scene.name));
            EXPECT_GT(p.size.x, 0.0f);
            EXPECT_GT(p.size.y, 0.0f);
            EXPECT_GT(p.size.z, 0.0f);
            // A piece's position is its centre, so its underside is half its height lower and must
            // be at 0: a piece 0.04 tall has its centre at y 0.02.
            EXPECT_NEAR(p.position.y - p.size.y / 2, 0.0f, 1e-6f);
            EXPECT_LE(p.size.y, 0.06f);
            // The absolute value checks both sides at once. A piece 0.02 wide at x -0.03 reaches
            // 0.04 from the centre, so the border must be at least 0.08 wide.
            EXPECT_LE(std::abs(p.position.x) + p.size.x / 2, scene.borderSize.x / 2);
            EXPECT_LE(std::abs(p.position.z) + p.size.z / 2, scene.borderSize.z / 2);
        }
    });
}

TEST(SampleTables, AnnotationsRestWithinReachOfTheirScene) {
    constexpr float reach = 0.015f;  // how far past the footprint an annotation may rest
    forEachScene([](const Target&, const Scene& scene) {
        for (const Annotation& a : scene.annotations) {
            SCOPED_TRACE(str(a.name));
            // Only the annotation's resting point is measured, not its size: a border 0.08 wide
            // allows x up to 0.055 either way.
            EXPECT_LE(std::abs(a.position.x), scene.borderSize.x / 2 + reach);
            EXPECT_LE(std::abs(a.position.z), scene.borderSize.z / 2 + reach);
            EXPECT_GT(a.position.y, 0.0f);
            EXPECT_LE(a.position.y, 0.1f);
            EXPECT_NE(std::find(spriteNames.begin(), spriteNames.end(), a.sprite), spriteNames.end());
        }
    });
}

TEST(SampleTables, EveryScenesAnnotationsUseAllDirectionsAndBothSyncSettings) {
    forEachScene([](const Target&, const Scene& scene) {
        // Sets drop repeats, so their sizes count the distinct values used; a scene needs at least
        // four annotations to pass.
        std::set<Direction> directions;
        std::set<bool> syncs;
        for (const Annotation& a : scene.annotations) {
            directions.insert(a.direction);
            syncs.insert(a.audioSync);
        }
        EXPECT_EQ(directions.size(), 4u) << scene.name;
        EXPECT_EQ(syncs.size(), 2u) << scene.name;
    });
}

TEST(SampleTables, KeyFractionsIncreaseInsideTheNarrationAndDurationsAreShort) {
    forEachScene([](const Target&, const Scene& scene) {
        // Starts afresh for each scene. The first fraction must be at least 0.05, so comparing it
        // with 0 adds no demand of its own.
        float previous = 0.0f;
        for (const Annotation& a : scene.annotations) {
            SCOPED_TRACE(str(a.name));
            EXPECT_GE(a.keyFraction, 0.05f);
            EXPECT_LE(a.keyFraction, 0.85f);
            // Strictly greater: two annotations of a scene can't share a fraction.
            EXPECT_GT(a.keyFraction, previous);
            previous = a.keyFraction;
            EXPECT_GE(a.duration, 0.5f);
            EXPECT_LE(a.duration, 2.0f);
        }
        // As the fractions increase, last minus first is the whole spread: 0.1 to 0.7 gives 0.6
        // and passes. The limits above allow 0.8 at most.
        EXPECT_GE(scene.annotations.back().keyFraction - scene.annotations.front().keyFraction, 0.5f)
            << scene.name << ": the entrances spread over the narration";
    });
}

TEST(SampleTables, EveryTextIsWrittenInItsLanguage) {
    const auto checkTexts = [](const Texts& texts, std::string_view owner) {
        for (int l = 0; l < languageCount; ++l) {
            SCOPED_TRACE(str(owner) + " " + str(languageCodes[l]));
            EXPECT_FALSE(texts[l].empty());
            // Checks both ways: a text under AR needs an Arabic letter, and a text under another
            // code must have none. This catches texts put in the wrong language's slot, but not
            // two non-Arabic ones swapped.
            EXPECT_EQ(hasArabicLetter(texts[l]), languageCodes[l] == "AR") << texts[l];
        }
    };
    checkTexts(bookTitle, "book");
    for (const Target& target : targets) checkTexts(target.title, target.name);
    forEachScene([&](const Target&, const Scene& scene) {
        checkTexts(scene.title, scene.name);
        checkTexts(scene.narration, scene.name);
        for (const Annotation& a : scene.annotations) checkTexts(a.label, a.name);
    });
}

TEST(SampleTables, NarrationsHaveTwoOrThreeSentencesAndLabelsOneToThreeWords) {
    forEachScene([](const Target&, const Scene& scene) {
        for (int l = 0; l < languageCount; ++l) {
            const std::string_view text = scene.narration[l];
            SCOPED_TRACE(str(scene.name) + " " + str(languageCodes[l]));
            // Counts full stops, not real sentences: a decimal such as 3.5 adds one, and a
            // sentence ending in a question mark adds none.
            const auto sentences = std::count(text.begin(), text.end(), '.');
            EXPECT_GE(sentences, 2);
            EXPECT_LE(sentences, 3);
            EXPECT_EQ(text.back(), '.');
            // The generator passes the text as a command-line argument.
            EXPECT_NE(text.front(), '-');
            for (const Annotation& a : scene.annotations) {
                // Words are spaces plus one, so "old stone bridge" gives 3 and a doubled space
                // counts as an extra word. An empty label would count as 1; the language test
                // above is what rejects it.
                const auto words = std::count(a.label[l].begin(), a.label[l].end(), ' ') + 1;
                EXPECT_LE(words, 3) << a.name << ": " << a.label[l];
            }
        }
    });
}

}  // namespace
}  // namespace content::sample
