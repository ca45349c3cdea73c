/*
 * Computes twenty landscapes and returns them as lists of named parts with a scene id and a file
 * path. Helpers give colours and heights for a point (x, z), or add a tree, house, figure or hull
 * to a part the caller owns. A scene function fills local parts with these and hands them to
 * model(); sampleModels runs the scene functions in table order. No state is kept between calls
 * and nothing is random. Parts know nothing of each other: things that must touch agree through a
 * shared lambda or through matching numbers, which have to change together.
 */
#include "tools/sample_models.h"

#include <cmath>
#include <utility>

namespace sample_models {

namespace {

using model_shapes::Finish;
using model_shapes::ModelDesign;
using model_shapes::Part;
using model_shapes::Rgb;
using model_shapes::Vec3;

constexpr float pi = 3.14159265358979f;
// The plate's half extents, less a millimetre or two of margin.
constexpr float halfX = 0.036f, halfZ = 0.026f;

// The book's palette.
constexpr Rgb snow{0.96f, 0.97f, 1.0f}, rock{0.52f, 0.5f, 0.48f}, darkRock{0.36f, 0.35f, 0.34f},
    soil{0.55f, 0.4f, 0.26f}, mud{0.42f, 0.31f, 0.2f}, grass{0.42f, 0.66f, 0.3f}, darkGrass{0.26f, 0.5f, 0.24f},
    leaves{0.2f, 0.48f, 0.22f}, bark{0.45f, 0.3f, 0.18f}, water{0.22f, 0.52f, 0.85f}, deepWater{0.12f, 0.3f, 0.62f},
    foam{0.9f, 0.95f, 1.0f}, sand{0.9f, 0.8f, 0.56f}, wheat{0.93f, 0.78f, 0.3f}, sun{1.0f, 0.84f, 0.25f},
    cloud{0.97f, 0.97f, 0.99f}, wall{0.9f, 0.86f, 0.78f}, roof{0.72f, 0.28f, 0.2f}, stone{0.7f, 0.68f, 0.63f},
    wood{0.6f, 0.42f, 0.25f}, red{0.82f, 0.2f, 0.18f}, white{0.95f, 0.95f, 0.95f}, steel{0.55f, 0.6f, 0.66f},
    coal{0.12f, 0.12f, 0.13f}, yellow{0.95f, 0.8f, 0.2f}, skin{0.93f, 0.74f, 0.6f}, blue{0.2f, 0.35f, 0.75f},
    green{0.3f, 0.62f, 0.25f}, orange{0.92f, 0.55f, 0.2f}, brownWater{0.5f, 0.45f, 0.3f}, teal{0.15f, 0.55f, 0.58f};

// Linear blend: t = 0 gives a, t = 1 gives b. t is not clamped, so callers keep it within 0 to 1.
// mix(rock, sand, 0.3) has red 0.52 + 0.38 * 0.3 = 0.634.
Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// A small deterministic wobble for colours and heights: the same (x, z) always gives the same.
float wobble(float x, float z) {
    // Two sines at half weight keep the sum within -1 to 1, which the callers' height margins rely
    // on. The factors are large so that neighbouring cells differ strongly: 4 mm along x already
    // turns the first sine by about 5 radians.
    const float v = std::sin(x * 1271.3f + z * 3117.7f) * 0.5f + std::sin(x * 611.1f - z * 1733.9f) * 0.5f;
    return v;
}

// The three channels are scaled by one factor, so the hue stays and just the brightness varies:
// with the default amount it runs from 0.94 to 1.06 of the colour.
Rgb shade(Rgb c, float x, float z, float amount = 0.06f) {
    const float k = 1.0f + amount * wobble(x, z);
    return {c.r * k, c.g * k, c.b * k};
}

// A smooth bump of `height` and radius `r` at (cx, cz).
float bump(float x, float z, float cx, float cz, float r, float height) {
    // d2 is the squared distance measured in radii. At the centre the full height is reached, at
    // distance r about 13.5 % of it (e^-2), and it never quite falls to zero, so several bumps can
    // be added without a visible edge.
    const float d2 = ((x - cx) * (x - cx) + (z - cz) * (z - cz)) / (r * r);
    return height * std::exp(-d2 * 2.0f);
}

// The ground of a scene: a height field over the plate.
Part ground(const std::string& name, const std::function<float(float, float)>& height,
            const std::function<Rgb(float, float, float)>& colour, int cellsX = 18, int cellsZ = 13) {
    // The default 18 x 13 cells over 72 x 52 mm are squares of 4 mm. Details narrower than a cell
    // can fall between the sampled points, so scenes with a finer channel pass higher counts.
    Part p(name);
    p.field(-halfX, halfX, -halfZ, halfZ, cellsX, cellsZ, height, colour);
    return p;
}

// `y` is the foot of the trunk. The leaf cone starts at 0.25 of the height while the trunk goes on
// to 0.35, and this overlap hides the joint: a 0.03 tree has its trunk up to 0.0105 and leaves
// from 0.0075.
void tree(Part& p, float x, float z, float height, float y = 0.0f) {
    p.frustum({x, y, z}, {x, y + height * 0.35f, z}, height * 0.06f, height * 0.05f, 5, bark);
    p.frustum({x, y + height * 0.25f, z}, {x, y + height, z}, height * 0.28f, 0.0f, 6, leaves);
}

void roundTree(Part& p, float x, float z, float height) {
    p.frustum({x, 0, z}, {x, height * 0.5f, z}, height * 0.06f, height * 0.05f, 5, bark);
    // Centre at 0.68 and radius 0.32 of the height put the crown's top exactly at `height` and its
    // bottom at 0.36, below the trunk's end at 0.5, so no gap shows.
    p.ball({x, height * 0.68f, z}, Vec3(height * 0.32f), 7, 5, leaves);
}

// A house of `size` (width, wall height, depth) with a gabled roof along x.
void house(Part& p, float x, float z, Vec3 size, Rgb walls, Rgb roofColour) {
    const Vec3 lo{x - size.x / 2, 0, z - size.z / 2}, hi{x + size.x / 2, size.y, z + size.z / 2};
    p.box(lo, hi, walls);
    // The ridge rises with the depth, not the width, which keeps the roof's pitch the same for any
    // house. The mill, with walls of 0.016 and a depth of 0.018, gets its ridge at 0.0241.
    const float ridge = size.y + size.z * 0.45f;
    const Vec3 a{lo.x, size.y, lo.z}, b{hi.x, size.y, lo.z}, c{hi.x, size.y, hi.z}, d{lo.x, size.y, hi.z};
    const Vec3 r0{lo.x, ridge, z}, r1{hi.x, ridge, z};
    // The last argument just picks the outer side; it need not be the exact normal. The true slope
    // normal here is proportional to (0, 0.5, -0.45), which lies on the side of (0, 1, -1).
    p.quad(a, b, r1, r0, roofColour, {0, 1, -1});
    p.quad(d, c, r1, r0, roofColour, {0, 1, 1});
    // The gable ends take the wall colour and close the triangles between the top of the box and
    // the ridge.
    p.triangle(a, d, r0, walls, {-1, 0, 0});
    p.triangle(b, c, r1, walls, {1, 0, 0});
}

// A person `height` tall standing at (x, z).
void figure(Part& p, float x, float z, float height, Rgb clothes) {
    // Body and head are fractions of `height`: the body ends at 0.72 and the head spans 0.71 to
    // 0.99, so they overlap slightly and the figure stays just under the height asked for.
    p.frustum({x, 0, z}, {x, height * 0.72f, z}, height * 0.16f, height * 0.12f, 6, clothes);
    p.ball({x, height * 0.85f, z}, Vec3(height * 0.14f), 6, 4, skin);
}

// A boat's hull along x, `length` long, with its deck at `deck`.
void hull(Part& p, float x, float z, float length, float width, float deck, Rgb colour, float waterline = 0.0f) {
    // The bow points to +x and (x, z) is the middle of the hull. `waterline` is the height of the
    // hull's bottom, so a caller sets it below its water surface and `deck` above it.
    const float hx = length / 2, hz = width / 2;
    const Vec3 bowTop{x + hx, deck, z}, sternTop0{x - hx, deck, z - hz}, sternTop1{x - hx, deck, z + hz};
    // The sides run parallel from the stern to 45 % of the half length, then taper to the bow. For
    // the barge, 0.034 long at x = -0.008, that is x = -0.00035, with the bow at 0.009.
    const Vec3 mid0{x + hx * 0.45f, deck, z - hz}, mid1{x + hx * 0.45f, deck, z + hz};
    // The bottom is narrower (0.6 of the half width) and shorter than the deck, so the sides lean
    // outwards from the bottom to the deck.
    const Vec3 keel0{x - hx * 0.9f, waterline, z - hz * 0.6f}, keel1{x - hx * 0.9f, waterline, z + hz * 0.6f};
    const Vec3 keelBow{x + hx * 0.6f, waterline, z};
    // The deck is made of two faces, a quad up to the `mid` points and a triangle to the bow, in
    // the hull's colour blended 60 % towards white.
    p.quad(sternTop0, mid0, mid1, sternTop1, mix(colour, white, 0.6f), {0, 1, 0});
    p.triangle(mid0, bowTop, mid1, mix(colour, white, 0.6f), {0, 1, 0});
    p.quad(sternTop0, mid0, keelBow, keel0, colour, {0, 0, -1});
    p.quad(sternTop1, mid1, keelBow, keel1, colour, {0, 0, 1});
    p.triangle(mid0, bowTop, keelBow, colour, {1, 0, -1});
    p.triangle(mid1, bowTop, keelBow, colour, {1, 0, 1});
    p.quad(sternTop0, sternTop1, keel1, keel0, colour, {-1, 0, 0});
    p.quad(keel0, keel1, keelBow, keelBow, colour, {0, -1, 0});
}

// A sheet of water over [x0, x1] x [z0, z1] at height y, gently waved.
Part waterSheet(const std::string& name, float x0, float x1, float z0, float z1, float y, Rgb colour, float waves = 0.0004f,
                int cells = 10) {
    // The surface stays within `waves` of y, which is the margin to check against ground and
    // boats: the default around y = 0.0025 runs from 0.0021 to 0.0029. x1 must be greater than x0,
    // since the row count divides by their difference.
    Part p(name, Finish::water);
    // The number of rows follows the sheet's proportions so that cells come out nearly square,
    // with two as the least. A brook of 0.072 x 0.01 with 14 columns would get 1.94, cut to 1, and
    // so takes 2.
    p.field(x0, x1, z0, z1, cells, std::max(2, static_cast<int>(cells * (z1 - z0) / (x1 - x0))),
            [=](float x, float z) { return y + waves * std::sin(x * 900.0f) * std::cos(z * 700.0f); },
            [=](float x, float z, float) { return shade(colour, x, z, 0.05f); });
    return p;
}

// Points along a curve z = f(x) from x0 to x1 at height y.
std::vector<Vec3> curve(float x0, float x1, int steps, float y, const std::function<float(float)>& f) {
    // Both ends are included, so `steps` segments give steps + 1 points: 10 steps make 11 points.
    // `steps` must be above zero because it divides the range.
    std::vector<Vec3> out;
    for (int i = 0; i <= steps; ++i) {
        const float x = x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(steps);
        out.emplace_back(x, y, f(x));
    }
    return out;
}

Part stones(const std::string& name, std::initializer_list<Vec3> at, float size, Rgb colour) {
    Part p(name);
    int i = 0;
    for (const Vec3& c : at) {
        // The size cycles through 0.8, 1.05 and 1.3 of `size` by position in the list, so
        // reordering the list changes the stones: for 0.003 they are 0.0024, 0.00315 and 0.0039.
        const float s = size * (0.8f + 0.25f * static_cast<float>(i++ % 3));
        // The centre is raised by 0.5 s but the vertical radius is 0.7 s, so a stone sinks 0.2 s
        // below the given point and looks bedded in rather than balanced on it.
        p.ball(c + Vec3(0, s * 0.5f, 0), {s, s * 0.7f, s * 0.9f}, 6, 4, shade(colour, c.x, c.z, 0.1f));
    }
    return p;
}

// Both arguments are taken by value and moved on. The scenes pass their local parts with
// std::move, so a part must be finished before this call and not used after it.
ModelDesign model(std::string name, std::vector<Part> parts) { return {std::move(name), std::move(parts)}; }

// --- the twenty scenes ------------------------------------------------------------------------

ModelDesign snowPeaks() {
    // Shared by the mountain and the meltwater, so the band follows the same slope. The base of
    // 0.002 plus the first bump of 0.042 puts the main summit at about 0.044.
    const auto height = [](float x, float z) {
        return 0.002f + bump(x, z, -0.008f, -0.004f, 0.022f, 0.042f) + bump(x, z, 0.02f, -0.008f, 0.016f, 0.026f);
    };
    Part peak("Peak");
    // Snow colour starts above 0.03. Below that the blend h / 0.03 stays within 0 to 1 and reaches
    // plain rock at the snow line: at h = 0.015 it is halfway between dark rock and rock.
    peak.field(-0.03f, 0.036f, -0.026f, 0.016f, 16, 11, height, [&](float x, float z, float h) {
        return shade(h > 0.03f ? snow : mix(darkRock, rock, h / 0.03f), x, z);
    });
    Part snowCap("Snow");
    // The cone's tip at 0.047 is 3 mm above the summit of the field, so the cap stands out from
    // the mountain. It has fixed coordinates and must be moved along if the first bump changes.
    snowCap.frustum({-0.008f, 0.035f, -0.004f}, {-0.008f, 0.047f, -0.004f}, 0.008f, 0.0f, 7, snow);
    Part sunPart("Spring sun", Finish::glow);
    sunPart.ball({0.028f, 0.05f, 0.012f}, Vec3(0.005f), 10, 6, sun);
    // The band is laid flat at y = 0 first and lifted vertex by vertex afterwards. Positions are
    // x, y, z triples, so the loop starts at index 1 and finds x just before and z just after.
    // Writing to the array directly goes past the shape methods, hence the call of rounded(); the
    // added 0.0008 holds the water above the slope.
    Part melt("Meltwater", Finish::water);
    melt.ribbon(curve(-0.002f, 0.03f, 10, 0.0f, [](float x) { return 0.004f + 0.01f * std::sin(x * 120.0f); }), 0.003f,
                water);
    // Lift the band onto the slope it runs down.
    for (std::size_t i = 1; i < melt.positions.size(); i += 3)
        melt.positions[i] = model_shapes::rounded(height(melt.positions[i - 1], melt.positions[i + 1]) + 0.0008f);
    Part rocks = stones("Rocks", {{-0.028f, 0, 0.018f}, {-0.02f, 0, 0.021f}, {-0.024f, 0, 0.012f}, {-0.014f, 0, 0.019f}},
                        0.003f, rock);
    // The soil lies between 0.001 and 0.002 and the mountain's height function never goes below
    // 0.002, so the mountain covers it where they overlap and the soil shows around it.
    Part soilPart = ground("Soil", [](float x, float z) { return 0.0015f + 0.0005f * wobble(x, z); },
                           [](float x, float z, float) { return shade(mix(soil, darkGrass, 0.3f), x, z, 0.12f); });
    return model("snow-peaks", {std::move(peak), std::move(snowCap), std::move(sunPart), std::move(melt), std::move(rocks),
                                std::move(soilPart)});
}

ModelDesign spring() {
    Part layers("Stone layers");
    // One colour per layer, so the array needs as many entries as the loop has turns. Layers are 6
    // mm thick, 0.03 in all, and the odd ones reach to x = -0.004 instead of -0.006, which gives
    // the rock face its steps.
    const Rgb bands[] = {mix(rock, sand, 0.3f), darkRock, mix(rock, soil, 0.4f), rock, mix(darkRock, soil, 0.3f)};
    for (int i = 0; i < 5; ++i)
        layers.box({-0.03f, 0.006f * i, -0.02f}, {-0.006f + 0.002f * (i % 2), 0.006f * (i + 1), 0.0f}, bands[i]);
    Part ground_water("Groundwater", Finish::water);
    ground_water.box({-0.03f, 0.0f, 0.0f}, {-0.006f, 0.005f, 0.006f}, deepWater);
    Part crack("Crack");
    // The crack is a dark box, not a hole. It reaches 1 mm in front of the rock's face at z = 0
    // and past its edge in x, otherwise the layers would hide it. It runs from the top of the
    // first layer to the bottom of the fifth.
    crack.box({-0.0045f, 0.006f, -0.004f}, {-0.003f, 0.024f, 0.001f}, coal);
    Part springPart("Spring", Finish::water);
    springPart.ball({0.0f, 0.008f, 0.002f}, {0.004f, 0.003f, 0.004f}, 8, 5, water);
    Part clear = waterSheet("Clear water", 0.002f, 0.024f, -0.006f, 0.014f, 0.0025f, mix(water, foam, 0.25f));
    Part source("River source", Finish::water);
    // The stream starts at x = 0.022, 2 mm inside the clear water's edge at 0.024, and has the
    // same height of 0.0025, so the two join without a step.
    source.ribbon(curve(0.022f, 0.036f, 6, 0.0025f, [](float x) { return 0.004f + 0.06f * (x - 0.022f); }), 0.004f, water);
    // The meadow reaches 0.0014 at most, below the lowest wave of the clear water at 0.0021, so no
    // grass pokes through the pool.
    Part banks = ground("Meadow", [](float x, float z) { return 0.001f + 0.0004f * wobble(x, z); },
                        [](float x, float z, float) { return shade(grass, x, z, 0.1f); });
    return model("spring", {std::move(layers), std::move(ground_water), std::move(crack), std::move(springPart),
                            std::move(clear), std::move(source), std::move(banks)});
}

ModelDesign mountainStream() {
    // The ground falls towards +x: on the middle line, leaving out the wobble, from 0.021 at the
    // left edge to 0.003 at the right. The z factor makes the far side (-z) 30 % steeper and the
    // near side 30 % flatter. Hill, stream and trickle use this one function so that they fit
    // together.
    const auto slope = [](float x, float z) { return 0.002f + 0.02f * (0.5f - x / 0.08f) * (1.0f - 0.3f * z / halfZ) + 0.001f * wobble(x, z); };
    const auto bed = [](float x) { return 0.006f * std::sin(x * 90.0f); };
    Part hill("Steep slope");
    // Within 4 mm of the bed's line the hill is lowered by 1.5 mm. The current lies 0.8 mm below
    // the slope, so it is 0.7 mm above the lowered bed and still below its banks.
    hill.field(-halfX, halfX, -halfZ, halfZ, 18, 13, [&](float x, float z) { return slope(x, z) - (std::abs(z - bed(x)) < 0.004f ? 0.0015f : 0.0f); },
               [&](float x, float z, float h) { return shade(h > 0.014f ? rock : mix(darkGrass, rock, 0.3f), x, z, 0.1f); });
    Part current("Fast current", Finish::water);
    auto path = curve(-0.034f, 0.02f, 14, 0.0f, bed);
    // The path is made flat because the height depends on both x and z, which are known once the
    // curve exists; the height is then filled in point by point.
    for (Vec3& p : path) p.y = slope(p.x, p.z) - 0.0008f;
    current.ribbon(path, 0.004f, mix(water, foam, 0.2f));
    Part pebbles = stones("Pebbles", {{-0.01f, 0.02f, 0.006f}, {-0.004f, 0.018f, -0.006f}, {0.004f, 0.014f, 0.007f}}, 0.0018f, stone);
    // The whole group is lowered by 6 mm after it is built, so the heights in the list above are
    // not the final ones: the first pebble goes from 0.02 to 0.014, close to the slope's 0.0136 at
    // that place.
    for (std::size_t i = 1; i < pebbles.positions.size(); i += 3) pebbles.positions[i] -= 0.006f;
    Part small = stones("Small stones", {{0.012f, 0.008f, -0.012f}, {0.016f, 0.008f, -0.009f}, {0.02f, 0.008f, -0.013f},
                                        {0.014f, 0.008f, -0.016f}},
                        0.0012f, darkRock);
    Part trickle("Side trickle", Finish::water);
    auto side = curve(0.0f, 0.026f, 8, 0.0f, [](float x) { return 0.02f - 0.5f * x; });
    // No groove is cut for the trickle, so it is laid 0.4 mm above the slope, unlike the current,
    // which lies below it.
    for (Vec3& p : side) p.y = slope(p.x, p.z) + 0.0004f;
    trickle.ribbon(side, 0.0018f, water);
    // The sheet is level while the hill keeps falling, so the water comes out of the slope as x
    // grows: without the wobble the hill's middle line is at 0.0065 where the sheet begins and at
    // 0.003 at the plate's edge.
    Part growing = waterSheet("Growing stream", 0.022f, 0.036f, -0.01f, 0.012f, 0.0055f, water);
    return model("mountain-stream", {std::move(hill), std::move(current), std::move(pebbles), std::move(small),
                                     std::move(trickle), std::move(growing)});
}

ModelDesign waterfall() {
    Part cliff("Cliff");
    // The last term bends the edge down: it starts at x = -0.004 and takes off 0.4 mm at x = 0.
    // The colour turns to grass above 0.029, so just the higher patches of the top are green.
    cliff.field(-halfX, 0.0f, -halfZ, halfZ, 10, 12,
                [](float x, float z) { return 0.028f + 0.002f * wobble(x, z) + 0.004f * std::cos(z * 80.0f) - 0.1f * std::max(0.0f, x + 0.004f); },
                [](float x, float z, float h) { return shade(h > 0.029f ? darkGrass : rock, x, z, 0.12f); });
    // A height field has faces on top alone, so this box gives the cliff its upright front. It
    // ends at 0.027.
    cliff.box({-0.004f, 0.0f, -halfZ}, {0.0f, 0.027f, halfZ}, darkRock);
    Part falling("Falling water", Finish::water);
    // The water hangs half a millimetre in front of the cliff's face at x = 0; in the same plane
    // the two surfaces would flicker.
    falling.quad({0.0005f, 0.0f, -0.006f}, {0.0005f, 0.028f, -0.006f}, {0.0005f, 0.028f, 0.006f}, {0.0005f, 0.0f, 0.006f},
                 mix(water, foam, 0.45f), {1, 0, 0});
    // A second, narrower sheet leans out from 0.001 at the top to 0.0025 at the foot. That is 1.5
    // mm over 28 mm, or about 0.05, which is the small upward share in its outward direction.
    falling.quad({0.0025f, 0.0f, -0.005f}, {0.001f, 0.028f, -0.005f}, {0.001f, 0.028f, 0.005f}, {0.0025f, 0.0f, 0.005f},
                 mix(water, foam, 0.6f), {1, 0.05f, 0});
    Part below = stones("Rocks below", {{0.008f, 0, -0.014f}, {0.012f, 0, 0.016f}, {0.026f, 0, -0.02f}, {0.03f, 0, 0.02f}},
                        0.0035f, darkRock);
    Part spray("Spray");
    for (int i = 0; i < 9; ++i) {
        // Steps of 0.7 radians, a different factor for z and four repeating heights scatter the
        // drops without random numbers, so they land in the same places on each run.
        const float a = static_cast<float>(i) * 0.7f;
        spray.ball({0.006f + 0.004f * std::cos(a), 0.004f + 0.0015f * static_cast<float>(i % 4), 0.008f * std::sin(a * 1.3f)},
                   Vec3(0.0016f), 6, 4, foam);
    }
    Part rainbow("Rainbow", Finish::beam);
    const Rgb colours[] = {red, orange, yellow, green, blue};
    for (int band = 0; band < 5; ++band) {
        // Each band is 1.4 mm wide and its outer radius is the inner one of the band before: red
        // starts at 0.02 and blue ends at 0.013. A gap or overlap appears if this step and the
        // 0.0014 in the quads differ.
        const float r = 0.02f - 0.0014f * static_cast<float>(band);
        for (int i = 0; i < 12; ++i) {
            // Twelve segments of 15 degrees cover 0 to pi, so the bow is a half circle with both
            // feet on y = 0. It is drawn facing +z.
            const float a0 = pi * static_cast<float>(i) / 12.0f, a1 = pi * static_cast<float>(i + 1) / 12.0f;
            rainbow.quad({0.016f + r * std::cos(a0), r * std::sin(a0), 0.014f}, {0.016f + r * std::cos(a1), r * std::sin(a1), 0.014f},
                         {0.016f + (r - 0.0014f) * std::cos(a1), (r - 0.0014f) * std::sin(a1), 0.014f},
                         {0.016f + (r - 0.0014f) * std::cos(a0), (r - 0.0014f) * std::sin(a0), 0.014f}, colours[band], {0, 0, 1});
        }
    }
    // The pool begins at x = 0, right at the cliff's front, and its surface lies between 0.0025
    // and 0.0035, so the rocks below stand partly in it.
    Part pool = waterSheet("Pool", 0.0f, halfX, -halfZ, halfZ, 0.003f, deepWater, 0.0005f, 12);
    return model("waterfall", {std::move(cliff), std::move(falling), std::move(below), std::move(spray), std::move(rainbow),
                               std::move(pool)});
}

ModelDesign forestBrook() {
    // Height and colour use the same test but at different points. The grid lines nearest the
    // middle are at z = -0.002 and 0.002 and are lowered; the cell centres at -0.004, 0 and 0.004
    // pass too, so three rows are mud and the outer two form the banks.
    Part forest = ground("Forest", [](float x, float z) { return 0.0015f + 0.0008f * wobble(x, z) - (std::abs(z) < 0.005f ? 0.001f : 0.0f); },
                        [](float x, float z, float) { return shade(std::abs(z) < 0.005f ? mud : darkGrass, x, z, 0.12f); });
    Part trees("Tall trees");
    // Places as x, z pairs, at least 16 mm from the middle line and so clear of the brook. The
    // wobble at the same place gives a tree a height between 0.024 and 0.036. The trunks start at
    // y = 0, below the forest floor, so they never float.
    const float spots[][2] = {{-0.03f, -0.018f}, {-0.018f, -0.02f}, {-0.006f, -0.016f}, {0.008f, -0.02f}, {0.022f, -0.017f},
                              {0.032f, -0.02f},  {-0.026f, 0.018f}, {0.016f, 0.02f},   {0.03f, 0.017f}};
    for (const auto& s : spots) tree(trees, s[0], s[1], 0.03f + 0.006f * wobble(s[0], s[1]));
    Part shadePart("Shade");
    // The shade is a dark, level patch and not a computed shadow. At 0.0024 it just clears the
    // forest floor, which reaches 0.0023 at most.
    shadePart.field(-0.03f, 0.0f, 0.007f, 0.022f, 6, 3, [](float, float) { return 0.0024f; },
                    [](float x, float z, float) { return shade(mix(darkGrass, coal, 0.45f), x, z); });
    Part cool = waterSheet("Cool water", -halfX, halfX, -0.005f, 0.005f, 0.0012f, mix(water, deepWater, 0.3f), 0.0003f, 14);
    Part trout("Trout");
    trout.ball({0.004f, 0.0016f, 0.0f}, {0.004f, 0.0011f, 0.0014f}, 8, 5, mix(steel, orange, 0.2f));
    trout.triangle({0.0f, 0.0016f, 0.0f}, {-0.0025f, 0.0028f, 0.0f}, {-0.0025f, 0.0004f, 0.0f}, steel, {0, 0, 1});
    Part insects("Insects");
    for (int i = 0; i < 6; ++i)
        insects.ball({0.016f + 0.003f * std::cos(static_cast<float>(i)), 0.012f + 0.002f * static_cast<float>(i % 3),
                      0.004f + 0.003f * std::sin(static_cast<float>(i) * 1.7f)},
                     Vec3(0.0007f), 5, 3, coal);
    return model("forest-brook", {std::move(forest), std::move(trees), std::move(shadePart), std::move(cool), std::move(trout),
                                  std::move(insects)});
}

ModelDesign beaverDam() {
    Part beaver("Beaver");
    // The body's lowest point is 0.0085 and the dam's crest is at 0.009, so the animal sits
    // slightly sunk into the mud. Raising the dam means raising body, head and tail together.
    beaver.ball({0.004f, 0.012f, 0.012f}, {0.005f, 0.0035f, 0.0035f}, 8, 5, bark);
    beaver.ball({0.0095f, 0.0135f, 0.012f}, Vec3(0.0022f), 7, 4, mix(bark, coal, 0.2f));
    beaver.box({-0.005f, 0.0095f, 0.0105f}, {-0.0005f, 0.0105f, 0.0135f}, coal);
    Part branches("Branches");
    for (int i = 0; i < 7; ++i) {
        // The logs lie across the dam, 7.5 mm apart from z = -0.024 to 0.021. Every other one
        // starts 0.8 mm higher and they turn a little in z, which breaks up the regular row.
        const float z = -0.024f + 0.0075f * static_cast<float>(i);
        branches.frustum({-0.006f, 0.0085f + 0.0008f * static_cast<float>(i % 2), z}, {0.006f, 0.0095f, z + 0.002f}, 0.0011f, 0.0008f, 5,
                         wood);
    }
    Part mudPart("Mud");
    // Three faces form the dam's profile: two slopes from 6 mm either side at the ground to 2 mm
    // at the crest, and the flat crest itself. They share their edge coordinates, so a new height
    // has to go into all three.
    mudPart.quad({-0.006f, 0.0f, -halfZ}, {-0.002f, 0.009f, -halfZ}, {-0.002f, 0.009f, halfZ}, {-0.006f, 0.0f, halfZ}, mud, {-1, 1, 0});
    mudPart.quad({0.002f, 0.009f, -halfZ}, {0.006f, 0.0f, -halfZ}, {0.006f, 0.0f, halfZ}, {0.002f, 0.009f, halfZ}, mud, {1, 1, 0});
    mudPart.quad({-0.002f, 0.009f, -halfZ}, {0.002f, 0.009f, -halfZ}, {0.002f, 0.009f, halfZ}, {-0.002f, 0.009f, halfZ}, mix(mud, soil, 0.4f), {0, 1, 0});
    // The pond stands 1.5 mm below the crest at 0.009, far above the stream bed on the other side.
    Part pond = waterSheet("Pond", -halfX, -0.004f, -halfZ, halfZ, 0.0075f, mix(water, deepWater, 0.4f), 0.0003f, 10);
    Part lodge("Lodge");
    lodge.frustum({-0.022f, 0.0f, -0.01f}, {-0.022f, 0.016f, -0.01f}, 0.009f, 0.0f, 9, mix(wood, mud, 0.5f));
    Part entrance("Underwater entrance");
    // The dark ball touches the side of the lodge's cone. Its top is at 0.006 and the pond never
    // sinks below 0.0072, so the entrance stays under water and is seen through the blended
    // surface.
    entrance.ball({-0.0135f, 0.0035f, -0.01f}, {0.0015f, 0.0025f, 0.003f}, 6, 4, coal);
    // The water downstream is painted on the ground: beyond the dam's foot at x = 0.006 the cells
    // turn bluish, with no water part of their own.
    Part lower = ground("Stream bed", [](float x, float z) { return 0.001f + 0.0004f * wobble(x, z); },
                        [](float x, float z, float) { return shade(x > 0.006f ? mix(water, grass, 0.3f) : mud, x, z, 0.1f); });
    return model("beaver-dam", {std::move(beaver), std::move(branches), std::move(mudPart), std::move(pond), std::move(lodge),
                                std::move(entrance), std::move(lower)});
}

ModelDesign tributary() {
    // True within 6 mm of a gently winding middle line. The hills use it to keep a channel free,
    // so the sheets of the main river need to lie above 0.0005, the channel's height.
    const auto river = [](float x, float z) { return std::abs(z - 0.004f * std::sin(x * 60.0f)) < 0.006f; };
    // The side channel follows z = -0.6 x left of the middle, 3 mm to either side: at x = -0.03 it
    // is at z = 0.018. The tributary's band repeats this line and has to change with it.
    const auto side = [](float x, float z) { return x < 0.0f && std::abs(z + 0.0f - (-0.6f * x)) < 0.003f && z > 0.0f; };
    Part hills("Hills");
    hills.field(-halfX, halfX, -halfZ, halfZ, 18, 13,
                [&](float x, float z) {
                    // Inside a channel the ground is level, whatever the hills around it add, so
                    // no bump can rise through the water.
                    if (river(x, z) || side(x, z)) return 0.0005f;
                    return 0.002f + bump(x, z, -0.02f, 0.02f, 0.012f, 0.014f) + bump(x, z, 0.02f, -0.02f, 0.014f, 0.01f) +
                           bump(x, z, 0.026f, 0.02f, 0.01f, 0.008f);
                },
                [&](float x, float z, float h) { return shade(h > 0.008f ? darkGrass : grass, x, z, 0.1f); });
    Part trib("Tributary", Finish::water);
    // The band is 4 mm wide in a channel that measures 6 mm along z, and ends at x = -0.006, where
    // the confluence's sheet already lies.
    trib.ribbon(curve(-0.034f, -0.006f, 8, 0.0012f, [](float x) { return -0.6f * x; }), 0.004f, mix(water, brownWater, 0.3f));
    // The main river is four sheets end to end, meeting at x = -0.01, 0.002 and 0.016, so each can
    // be a part with its own name and colour. Moving one border means changing both neighbours.
    Part confluence = waterSheet("Confluence", -0.01f, 0.002f, -0.004f, 0.008f, 0.0013f, water, 0.0002f, 6);
    Part mixing = waterSheet("Waters mixing", 0.002f, 0.016f, -0.005f, 0.007f, 0.0013f, mix(water, brownWater, 0.5f), 0.0003f, 6);
    Part bed("Wider bed");
    bed.field(0.016f, halfX, -0.012f, 0.012f, 6, 5, [](float x, float z) { return 0.0006f + 0.0002f * wobble(x, z); },
              [](float x, float z, float) { return shade(sand, x, z, 0.1f); });
    Part deeper = waterSheet("Deeper water", 0.016f, halfX, -0.007f, 0.007f, 0.0014f, deepWater, 0.0002f, 6);
    Part upstream = waterSheet("Main river", -halfX, -0.01f, -0.006f, 0.004f, 0.0012f, water, 0.0002f, 8);
    return model("tributary", {std::move(hills), std::move(trib), std::move(confluence), std::move(mixing), std::move(bed),
                               std::move(deeper), std::move(upstream)});
}

ModelDesign waterMill() {
    Part mill("Water mill");
    house(mill, -0.014f, -0.012f, {0.026f, 0.016f, 0.018f}, wall, roof);
    Part current = waterSheet("Current", -halfX, halfX, 0.002f, 0.016f, 0.001f, water, 0.0004f, 14);
    Part wheel("Water wheel");
    // The wheel is a short cylinder with its axis along z. Its centre is at 0.012 and its radius
    // is 0.011, so the rim comes down to 0.001, the level of the current.
    wheel.frustum({-0.006f, 0.012f, 0.0f}, {-0.006f, 0.012f, 0.004f}, 0.011f, 0.011f, 16, wood);
    for (int i = 0; i < 8; ++i) {
        const float a = 2.0f * pi * static_cast<float>(i) / 8.0f;
        // Eight paddles, 45 degrees apart, have their centres half a millimetre outside the rim so
        // that they stick out. The boxes keep to the axes and do not turn with the wheel.
        const Vec3 c{-0.006f + 0.0115f * std::cos(a), 0.012f + 0.0115f * std::sin(a), 0.002f};
        wheel.box(c - Vec3(0.0012f, 0.0012f, 0.003f), c + Vec3(0.0012f, 0.0012f, 0.003f), mix(wood, bark, 0.5f));
    }
    Part millstones("Millstones");
    millstones.frustum({0.014f, 0.0f, -0.016f}, {0.014f, 0.003f, -0.016f}, 0.006f, 0.006f, 12, stone);
    // The upper stone starts 0.2 mm above the lower one, which ends at 0.003; the thin slit makes
    // them read as two.
    millstones.frustum({0.014f, 0.0032f, -0.016f}, {0.014f, 0.0062f, -0.016f}, 0.006f, 0.006f, 12, mix(stone, darkRock, 0.3f));
    Part grain("Grain");
    grain.frustum({0.026f, 0.0f, -0.016f}, {0.026f, 0.008f, -0.016f}, 0.004f, 0.003f, 8, mix(wheat, wood, 0.3f));
    // The heap has the same radius as the sack's opening, 0.003, and is centred on its rim, so the
    // lower half is hidden inside. The flour below is built in the same way.
    grain.ball({0.026f, 0.008f, -0.016f}, {0.003f, 0.0015f, 0.003f}, 8, 4, wheat);
    Part flour("Flour");
    flour.frustum({0.03f, 0.0f, -0.006f}, {0.03f, 0.007f, -0.006f}, 0.0035f, 0.003f, 8, white);
    flour.ball({0.03f, 0.007f, -0.006f}, {0.003f, 0.0015f, 0.003f}, 8, 4, snow);
    Part yard = ground("Yard", [](float x, float z) { return 0.0006f + 0.0002f * wobble(x, z); },
                       [](float x, float z, float) { return shade(z > 0.0f ? mud : grass, x, z, 0.1f); });
    return model("water-mill", {std::move(mill), std::move(current), std::move(wheel), std::move(millstones), std::move(grain),
                                std::move(flour), std::move(yard)});
}

ModelDesign meanders() {
    // The middle line of the river, used by the plain, the water and the banks. One wave is about
    // 57 mm long, so the 72 mm plate shows one and a quarter.
    const auto bend = [](float x) { return 0.014f * std::sin(x * 110.0f); };
    // The finer grid of 24 x 17, about 3 mm per cell, follows the bends better than the default.
    // The height function gives either 0.0003 or at least 0.0019, so the colour can tell river bed
    // from grass by testing against 0.001.
    Part plain = ground("Plain", [&](float x, float z) { return std::abs(z - bend(x)) < 0.005f ? 0.0003f : 0.0022f + 0.0003f * wobble(x, z); },
                        [&](float x, float z, float h) { return shade(h < 0.001f ? sand : grass, x, z, 0.1f); }, 24, 17);
    Part loop("Loop", Finish::water);
    // The water is 7 mm wide at 0.0012, between the bed at 0.0003 and the plain, which is at least
    // 0.0019 high.
    loop.ribbon(curve(-halfX, halfX, 28, 0.0012f, bend), 0.007f, water);
    Part outer("Outer bank");
    // The banks are bands set off from the middle line in z and follow it when bend() changes.
    // This one and the erosion strip have different heights, 0.0024 and 0.0026, so they do not lie
    // in one plane where they overlap.
    outer.ribbon(curve(0.004f, 0.024f, 8, 0.0024f, [&](float x) { return bend(x) - 0.0052f; }), 0.0022f, mud);
    Part erosion("Erosion");
    erosion.ribbon(curve(0.006f, 0.022f, 6, 0.0026f, [&](float x) { return bend(x) - 0.0068f; }), 0.0016f, mix(mud, coal, 0.3f));
    Part inner("Inner bank");
    inner.ribbon(curve(-0.024f, -0.006f, 8, 0.0014f, [&](float x) { return bend(x) + 0.0048f; }), 0.003f, sand);
    // The stones have fixed coordinates on the inner bank's sand and, unlike the bands, do not
    // move with bend().
    Part gravel = stones("Sand and gravel", {{-0.018f, 0.001f, -0.007f}, {-0.014f, 0.001f, -0.006f}, {-0.016f, 0.001f, -0.0095f},
                                            {-0.012f, 0.001f, -0.0085f}},
                         0.0011f, mix(sand, stone, 0.5f));
    return model("meanders", {std::move(plain), std::move(loop), std::move(outer), std::move(erosion), std::move(inner),
                              std::move(gravel)});
}

ModelDesign fields() {
    Part farmer("Farmer");
    figure(farmer, -0.004f, 0.004f, 0.012f, blue);
    Part canal("Canal", Finish::water);
    canal.box({-halfX, 0.0004f, -0.0015f}, {halfX, 0.0014f, 0.0015f}, water);
    // The branch stops at z = -0.0015, the edge of the main canal. Both boxes are blended, and an
    // overlap would show as a darker patch.
    canal.box({0.009f, 0.0004f, -halfZ}, {0.012f, 0.0014f, -0.0015f}, water);
    // The rows are 3 mm deep at a distance of 4.2 mm, which leaves furrows of 1.2 mm. The fifth
    // ends at z = -0.0042, clear of the canal. The top is brighter than the sides, so the ears
    // stand out from the stalks.
    Part wheatField("Wheat");
    for (int row = 0; row < 5; ++row)
        wheatField.box({-0.034f, 0.0f, -0.024f + 0.0042f * static_cast<float>(row)},
                       {-0.004f, 0.005f, -0.021f + 0.0042f * static_cast<float>(row)}, mix(wheat, wood, 0.2f), wheat);
    // Three rows of five, with the middle one orange. The first column reaches down to x = 0.0133,
    // just past the side canal, which ends at 0.012.
    Part vegetables("Vegetables");
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 5; ++i)
            vegetables.ball({0.015f + 0.004f * static_cast<float>(i), 0.0016f, -0.022f + 0.006f * static_cast<float>(row)},
                            Vec3(0.0017f), 6, 4, row == 1 ? orange : green);
    Part fruit("Fruit trees");
    for (int i = 0; i < 4; ++i) {
        const float x = 0.012f + 0.0065f * static_cast<float>(i);
        roundTree(fruit, x, 0.016f, 0.016f);
        fruit.ball({x + 0.003f, 0.011f, 0.018f}, Vec3(0.0011f), 5, 3, red);
    }
    Part pump("Pump");
    pump.box({-0.026f, 0.0f, 0.008f}, {-0.02f, 0.006f, 0.014f}, steel);
    pump.frustum({-0.023f, 0.006f, 0.011f}, {-0.023f, 0.012f, 0.011f}, 0.0012f, 0.0012f, 6, mix(steel, coal, 0.3f));
    // The pipe runs level from the pump's wall at z = 0.008 to the canal's edge at 0.0015. Its
    // height of 0.001 lies within the water, which spans 0.0004 to 0.0014.
    pump.frustum({-0.023f, 0.001f, 0.008f}, {-0.023f, 0.001f, 0.0015f}, 0.0008f, 0.0008f, 6, steel);
    Part land = ground("Farmland", [](float x, float z) { return 0.0003f + 0.0002f * wobble(x, z); },
                       [](float x, float z, float) { return shade(z < 0.0f ? soil : grass, x, z, 0.1f); });
    return model("fields", {std::move(farmer), std::move(canal), std::move(wheatField), std::move(vegetables), std::move(fruit),
                            std::move(pump), std::move(land)});
}

ModelDesign wetland() {
    Part flood = waterSheet("Flood", -halfX, halfX, -halfZ, halfZ, 0.0016f, mix(water, brownWater, 0.25f), 0.0003f, 16);
    Part reeds("Reeds");
    for (int i = 0; i < 18; ++i) {
        // The remainder gives the column and the integer quotient the row, so 18 reeds stand in
        // two rows of nine: i = 10 is the second column of the second row, at (-0.0285, -0.018).
        const float x = -0.032f + 0.0035f * static_cast<float>(i % 9), z = -0.022f + 0.004f * static_cast<float>(i / 9);
        const float h = 0.012f + 0.004f * wobble(x, z);
        reeds.frustum({x, 0.0f, z}, {x, h, z}, 0.0006f, 0.0003f, 4, mix(green, wheat, 0.3f));
        // The brown head is centred on the stalk's tip and uses the same h, so it follows the
        // varying height of 0.008 to 0.016.
        reeds.ball({x, h, z}, {0.0006f, 0.0018f, 0.0006f}, 4, 3, bark);
    }
    Part frog("Frog");
    frog.ball({0.004f, 0.0026f, 0.012f}, {0.0028f, 0.0016f, 0.0022f}, 8, 5, green);
    frog.ball({0.0058f, 0.0038f, 0.0122f}, Vec3(0.0009f), 5, 3, darkGrass);
    // The eggs lie in rows of four. As four is even, i % 2 follows the column, so light and dark
    // eggs form stripes along z.
    Part spawn("Frog spawn", Finish::water);
    for (int i = 0; i < 10; ++i)
        spawn.ball({0.012f + 0.0014f * static_cast<float>(i % 4), 0.0018f, 0.016f + 0.0014f * static_cast<float>(i / 4)}, Vec3(0.0007f),
                   5, 3, mix(foam, coal, static_cast<float>(i % 2) * 0.5f));
    Part heron("Heron");
    // The parts of the bird are joined by shared points: the neck ends where the beak begins, at
    // (0.026, 0.02), and the leg ends at 0.0105, inside the body, whose lowest point is 0.0095.
    // Moving the body means moving these as well.
    heron.ball({0.02f, 0.012f, -0.012f}, {0.0045f, 0.0025f, 0.0022f}, 8, 5, steel);
    heron.frustum({0.023f, 0.013f, -0.012f}, {0.026f, 0.02f, -0.012f}, 0.0008f, 0.0006f, 5, steel);
    heron.frustum({0.026f, 0.02f, -0.012f}, {0.031f, 0.0195f, -0.012f}, 0.0005f, 0.0f, 4, yellow);
    heron.frustum({0.02f, 0.0f, -0.012f}, {0.02f, 0.0105f, -0.012f}, 0.0004f, 0.0004f, 4, mix(steel, coal, 0.4f));
    Part stork("Stork");
    stork.ball({-0.006f, 0.013f, 0.002f}, {0.0045f, 0.0026f, 0.0022f}, 8, 5, white);
    // The dark box overlaps the rear of the body, which ends at x = -0.0105, and serves as the
    // tail.
    stork.box({-0.011f, 0.0125f, 0.0f}, {-0.009f, 0.0145f, 0.004f}, coal);
    stork.frustum({-0.003f, 0.014f, 0.002f}, {-0.0015f, 0.021f, 0.002f}, 0.0008f, 0.0006f, 5, white);
    stork.frustum({-0.0015f, 0.021f, 0.002f}, {0.0035f, 0.0195f, 0.002f}, 0.0005f, 0.0f, 4, red);
    stork.frustum({-0.006f, 0.0f, 0.002f}, {-0.006f, 0.0112f, 0.002f}, 0.0004f, 0.0004f, 4, red);
    // The marsh lies between 0 and 0.0016 and the flood between 0.0013 and 0.0019, so the highest
    // bits of ground can break the surface while the rest is covered.
    Part marsh = ground("Marsh", [](float x, float z) { return 0.0008f + 0.0008f * wobble(x, z); },
                        [](float x, float z, float) { return shade(mix(mud, darkGrass, 0.5f), x, z, 0.15f); });
    return model("wetland", {std::move(flood), std::move(reeds), std::move(frog), std::move(spawn), std::move(heron), std::move(stork),
                             std::move(marsh)});
}

ModelDesign stoneBridge() {
    const auto bend = [](float x) { return 0.006f * std::sin(x * 70.0f + 0.4f); };
    Part village("Village");
    house(village, -0.027f, -0.018f, {0.012f, 0.008f, 0.008f}, wall, roof);
    house(village, -0.012f, -0.02f, {0.01f, 0.007f, 0.008f}, mix(wall, sand, 0.4f), mix(roof, wood, 0.3f));
    house(village, 0.024f, 0.018f, {0.012f, 0.008f, 0.008f}, wall, mix(roof, coal, 0.2f));
    house(village, 0.028f, -0.018f, {0.01f, 0.007f, 0.008f}, mix(wall, stone, 0.4f), roof);
    Part bridge("Bridge");
    // The deck crosses the river along z, from 0.006 to 0.0075, and is 8 mm wide. The two walls on
    // it are 0.8 mm thick and start exactly at its upper face.
    bridge.box({-0.004f, 0.006f, -0.011f}, {0.004f, 0.0075f, 0.011f}, stone, mix(stone, sand, 0.3f));
    bridge.box({-0.004f, 0.0075f, -0.011f}, {-0.0032f, 0.009f, 0.011f}, stone);
    bridge.box({0.0032f, 0.0075f, -0.011f}, {0.004f, 0.009f, 0.011f}, stone);
    Part arch("Arch");
    for (int i = 0; i < 8; ++i) {
        // Eight segments of 22.5 degrees make a half circle in the y-z plane: angle 0 is on the +z
        // side at the ground, pi / 2 is the top.
        const float a0 = pi * static_cast<float>(i) / 8.0f, a1 = pi * static_cast<float>(i + 1) / 8.0f;
        // The outer radius R puts the top of the ring at 0.0068, between the deck's lower and
        // upper faces, so arch and deck join without a gap. c, the arch's centre in z, is about
        // 0.0023.
        const float r = 0.0055f, R = 0.0068f, c = bend(0.0f);
        // The underside of the arch. It is seen from within, so the outward side points back to
        // the centre: the direction of the segment's middle angle, negated. At the top that is
        // straight down.
        arch.quad({-0.004f, r * std::sin(a0), c + r * std::cos(a0)}, {0.004f, r * std::sin(a0), c + r * std::cos(a0)},
                  {0.004f, r * std::sin(a1), c + r * std::cos(a1)}, {-0.004f, r * std::sin(a1), c + r * std::cos(a1)},
                  darkRock, {0, -std::sin(0.5f * (a0 + a1)), -std::cos(0.5f * (a0 + a1))});
        // The ring's front faces are at x = -0.0041 and 0.0041, a tenth of a millimetre outside
        // the deck's sides, so they do not share a plane with them.
        arch.quad({-0.0041f, r * std::sin(a0), c + r * std::cos(a0)}, {-0.0041f, R * std::sin(a0), c + R * std::cos(a0)},
                  {-0.0041f, R * std::sin(a1), c + R * std::cos(a1)}, {-0.0041f, r * std::sin(a1), c + r * std::cos(a1)},
                  mix(stone, darkRock, 0.4f), {-1, 0, 0});
        arch.quad({0.0041f, r * std::sin(a0), c + r * std::cos(a0)}, {0.0041f, R * std::sin(a0), c + R * std::cos(a0)},
                  {0.0041f, R * std::sin(a1), c + R * std::cos(a1)}, {0.0041f, r * std::sin(a1), c + r * std::cos(a1)},
                  mix(stone, darkRock, 0.4f), {1, 0, 0});
    }
    Part high("High water", Finish::water);
    // The water lies between 0.0019 and 0.0025. The banks hold it: they are at least 0.0027 high,
    // and the bed between them is at 0.0004.
    high.field(-halfX, halfX, -0.006f, 0.006f, 16, 3, [](float x, float z) { return 0.0022f + 0.0003f * std::sin(x * 800.0f + z * 300.0f); },
               [](float x, float z, float) { return shade(mix(water, brownWater, 0.3f), x, z, 0.05f); });
    Part cart("Cart");
    cart.box({-0.018f, 0.0028f, 0.01f}, {-0.01f, 0.0058f, 0.016f}, wood, mix(wheat, wood, 0.4f));
    cart.frustum({-0.014f, 0.0024f, 0.0094f}, {-0.014f, 0.0024f, 0.0088f}, 0.0024f, 0.0024f, 10, bark);
    cart.frustum({-0.014f, 0.0024f, 0.0166f}, {-0.014f, 0.0024f, 0.0172f}, 0.0024f, 0.0024f, 10, bark);
    Part cyclist("Cyclist");
    cyclist.frustum({0.0f, 0.0095f, -0.004f}, {0.0f, 0.0095f, -0.0046f}, 0.0016f, 0.0016f, 10, coal);
    cyclist.frustum({0.0f, 0.0095f, 0.0016f}, {0.0f, 0.0095f, 0.001f}, 0.0016f, 0.0016f, 10, coal);
    cyclist.frustum({0.0f, 0.011f, -0.0015f}, {0.0f, 0.0165f, -0.0012f}, 0.0011f, 0.0008f, 6, red);
    cyclist.ball({0.0f, 0.0178f, -0.0012f}, Vec3(0.0009f), 6, 4, skin);
    Part banks = ground("Banks", [&](float x, float z) { return std::abs(z) < 0.0065f ? 0.0004f : 0.003f + 0.0003f * wobble(x, z); },
                        [&](float x, float z, float h) { return shade(h < 0.002f ? mud : grass, x, z, 0.1f); }, 20, 14);
    return model("stone-bridge", {std::move(village), std::move(bridge), std::move(arch), std::move(high), std::move(cart),
                                  std::move(cyclist), std::move(banks)});
}

ModelDesign riverPort() {
    Part city("City");
    for (int i = 0; i < 6; ++i) {
        const float x = -0.032f + 0.0095f * static_cast<float>(i);
        // The inner bracket turns the wobble into 0 to 1, so the towers are between 0.018 and 0.03
        // high. z is fixed at 1 because the height should depend on the tower's place in the row
        // alone.
        const float h = 0.018f + 0.012f * (0.5f + 0.5f * wobble(x, 1.0f));
        city.box({x, 0.0f, -0.025f}, {x + 0.008f, h, -0.017f}, mix(wall, steel, 0.2f * static_cast<float>(i % 3)), steel);
    }
    Part barge("Barge");
    // The hull's bottom at 0.0008 is below the river's lowest point, 0.0009, so the barge sits in
    // the water and its deck at 0.0035 stays dry.
    hull(barge, -0.008f, 0.012f, 0.034f, 0.009f, 0.0035f, mix(red, coal, 0.4f), 0.0008f);
    // The heaps are 3 mm apart with a radius of 2.2 mm, so they run into one another as a single
    // load. Their centres are 0.7 mm above the deck, which hides the lower parts.
    Part coalPart("Coal");
    for (int i = 0; i < 7; ++i)
        coalPart.ball({-0.018f + 0.003f * static_cast<float>(i), 0.0042f, 0.012f + 0.001f * wobble(static_cast<float>(i), 0.3f)},
                      {0.0022f, 0.0016f, 0.003f}, 6, 3, coal);
    Part containers("Containers");
    const Rgb boxes[] = {red, blue, green, orange, teal};
    for (int i = 0; i < 5; ++i) {
        // Three containers stand on the quay at 0.004 and two on top of them: i = 4 is at x =
        // 0.0165, y = 0.0072. The steps are slightly larger than the boxes, 4.5 to 4.2 mm and 3.2
        // to 3 mm, which leaves narrow gaps between them.
        const float x = 0.012f + 0.0045f * static_cast<float>(i % 3), y = 0.004f + 0.0032f * static_cast<float>(i / 3);
        containers.box({x, y, -0.012f}, {x + 0.0042f, y + 0.003f, -0.004f}, boxes[i]);
    }
    Part crane("Crane");
    crane.box({0.028f, 0.004f, -0.008f}, {0.03f, 0.03f, -0.006f}, yellow);
    crane.box({0.006f, 0.028f, -0.008f}, {0.034f, 0.03f, -0.006f}, yellow);
    // The cable hangs from the arm's underside at 0.028 and ends at 0.016, above the stack, whose
    // top is at 0.0102.
    crane.frustum({0.012f, 0.028f, -0.007f}, {0.012f, 0.016f, -0.007f}, 0.0002f, 0.0002f, 4, coal);
    Part quay("Quay");
    // The quay ends at z = 0.002, where the river's sheet begins. Its top at 0.004 is the level on
    // which crane and containers stand.
    quay.box({-halfX, 0.0f, -halfZ}, {halfX, 0.004f, 0.002f}, stone, mix(stone, steel, 0.3f));
    Part river = waterSheet("River", -halfX, halfX, 0.002f, halfZ, 0.0012f, mix(water, brownWater, 0.3f), 0.0003f, 12);
    return model("river-port", {std::move(city), std::move(barge), std::move(coalPart), std::move(containers), std::move(crane),
                                std::move(quay), std::move(river)});
}

ModelDesign lock() {
    Part weir("Weir");
    weir.box({-0.002f, 0.0f, -halfZ}, {0.003f, 0.008f, -0.008f}, stone);
    // The water running over the weir is a foam-coloured face of this opaque part, not a blended
    // one. It falls from the crest at 0.008 to 0.002, the level of the lower river.
    weir.quad({0.003f, 0.008f, -halfZ}, {0.003f, 0.008f, -0.008f}, {0.008f, 0.002f, -0.008f}, {0.008f, 0.002f, -halfZ},
              mix(water, foam, 0.5f), {1, 1, 0});
    Part boat("Boat");
    // The boat lies midway between the chamber's walls, whose inner faces are at z = -0.002 and
    // 0.014. Its bottom at 0.003 is 3 mm below the water in the chamber.
    hull(boat, 0.004f, 0.006f, 0.016f, 0.006f, 0.0075f, blue, 0.003f);
    boat.box({0.0f, 0.0075f, 0.0045f}, {0.005f, 0.0105f, 0.0075f}, white);
    Part chamber("Lock chamber");
    chamber.box({-0.012f, 0.0f, -0.004f}, {0.016f, 0.012f, -0.002f}, stone);
    chamber.box({-0.012f, 0.0f, 0.014f}, {0.016f, 0.012f, 0.016f}, stone);
    Part lowerGates("Lower gates");
    // A pair of gates closes the chamber from wall to wall, and its two leaves meet at z = 0.006.
    // They are separate boxes in slightly different browns so that the seam shows.
    lowerGates.box({0.016f, 0.0f, -0.002f}, {0.018f, 0.012f, 0.006f}, wood);
    lowerGates.box({0.016f, 0.0f, 0.006f}, {0.018f, 0.012f, 0.014f}, mix(wood, bark, 0.3f));
    Part rising("Rising water", Finish::water);
    // The level of 0.006 is about halfway between the upper river at 0.0098 and the lower one at
    // 0.002. To show another state of the lock, change this top together with the boat's deck,
    // bottom and cabin.
    rising.box({-0.012f, 0.0f, -0.002f}, {0.016f, 0.006f, 0.014f}, water);
    Part upperGates("Upper gates");
    upperGates.box({-0.014f, 0.0f, -0.002f}, {-0.012f, 0.014f, 0.006f}, wood);
    upperGates.box({-0.014f, 0.0f, 0.006f}, {-0.012f, 0.014f, 0.014f}, mix(wood, bark, 0.3f));
    // The upper river stops at the outer face of the upper gates, x = -0.014, and the lower one
    // starts at that of the lower gates, 0.018, so neither runs through the chamber.
    Part upper = waterSheet("Upper river", -halfX, -0.014f, -halfZ, halfZ, 0.0098f, water, 0.0003f, 6);
    Part lower = waterSheet("Lower river", 0.018f, halfX, -halfZ, halfZ, 0.002f, water, 0.0003f, 6);
    Part banks = ground("Banks", [](float x, float z) { return 0.0008f + 0.0003f * wobble(x, z); },
                        [](float x, float z, float) { return shade(z > 0.016f ? grass : stone, x, z, 0.1f); });
    return model("lock", {std::move(weir), std::move(boat), std::move(chamber), std::move(lowerGates), std::move(rising),
                          std::move(upperGates), std::move(upper), std::move(lower), std::move(banks)});
}

ModelDesign treatmentPlant() {
    Part houses("Houses");
    for (int i = 0; i < 3; ++i) house(houses, -0.03f + 0.009f * static_cast<float>(i), -0.018f, {0.007f, 0.006f, 0.007f}, wall, roof);
    Part dirty("Dirty water");
    // A frustum with equal radii laid level makes the sewer pipe. With its axis at 0.0015 and a
    // radius of 0.0014 it just stays above y = 0.
    dirty.frustum({-0.021f, 0.0015f, -0.012f}, {-0.012f, 0.0015f, 0.0f}, 0.0014f, 0.0014f, 8, brownWater);
    Part plant("Treatment plant");
    plant.box({-0.014f, 0.0f, 0.004f}, {-0.002f, 0.012f, 0.018f}, mix(wall, steel, 0.5f), steel);
    plant.frustum({-0.004f, 0.012f, 0.016f}, {-0.004f, 0.02f, 0.016f}, 0.0012f, 0.0012f, 8, steel);
    Part basins("Basins");
    basins.frustum({0.008f, 0.0f, -0.01f}, {0.008f, 0.005f, -0.01f}, 0.0075f, 0.0075f, 16, stone);
    basins.frustum({0.024f, 0.0f, -0.01f}, {0.024f, 0.005f, -0.01f}, 0.0075f, 0.0075f, 16, stone);
    // The bacteria circle the first basin 4 mm from its centre, one radian apart. Eight steps go
    // past a full turn: the last, at 7 radians, lands between the first two. Their lowest point,
    // 0.0052, is above the basin's top.
    Part bacteria("Bacteria");
    for (int i = 0; i < 8; ++i)
        bacteria.ball({0.008f + 0.004f * std::cos(static_cast<float>(i)), 0.0058f, -0.01f + 0.004f * std::sin(static_cast<float>(i))},
                      {0.0009f, 0.0006f, 0.0005f}, 5, 3, green);
    Part clean("Clean water", Finish::water);
    clean.field(0.014f, halfX, 0.006f, 0.016f, 8, 3, [](float x, float) { return 0.0012f + 0.0002f * std::sin(x * 700.0f); },
                [](float x, float z, float) { return shade(water, x, z, 0.05f); });
    // A thin disc on the second basin belongs to the same part as the outflow. It starts 0.1 mm
    // above the basin's top to avoid a shared plane, and its smaller radius, 0.0068 against
    // 0.0075, leaves a stone rim.
    clean.frustum({0.024f, 0.0051f, -0.01f}, {0.024f, 0.0055f, -0.01f}, 0.0068f, 0.0068f, 16, mix(water, foam, 0.2f));
    Part site = ground("Site", [](float x, float z) { return 0.0006f + 0.0002f * wobble(x, z); },
                       [](float x, float z, float) { return shade(mix(grass, stone, 0.4f), x, z, 0.08f); });
    return model("treatment-plant", {std::move(houses), std::move(dirty), std::move(plant), std::move(basins), std::move(bacteria),
                                     std::move(clean), std::move(site)});
}

ModelDesign riversidePark() {
    Part embankment("Embankment");
    // The wall separates lawn and river: the lawn ends at its back, z = -0.004, and the waves
    // begin at its front, z = -0.001. Shifting the wall means changing both fields.
    embankment.box({-halfX, 0.0f, -0.004f}, {halfX, 0.006f, -0.001f}, stone, mix(stone, sand, 0.4f));
    Part children("Children");
    figure(children, -0.024f, -0.012f, 0.009f, red);
    figure(children, -0.018f, -0.014f, 0.008f, yellow);
    Part ducks("Ducks");
    for (int i = 0; i < 3; ++i) {
        const float x = -0.02f + 0.006f * static_cast<float>(i);
        // The body's bottom at 0.0011 is below the mean water level of 0.0014, so the ducks swim
        // rather than hover. The first has other colours than the two behind it.
        ducks.ball({x, 0.0022f, 0.006f}, {0.0018f, 0.0011f, 0.0012f}, 6, 4, i == 0 ? mix(bark, green, 0.3f) : white);
        ducks.ball({x + 0.0016f, 0.0036f, 0.006f}, Vec3(0.0008f), 5, 3, i == 0 ? darkGrass : white);
    }
    Part rowing("Rowing boat");
    hull(rowing, 0.01f, 0.014f, 0.014f, 0.005f, 0.0035f, wood, 0.0012f);
    // One thin pole across the boat stands for both oars; it lies at deck height and reaches 6 mm
    // to either side of the middle.
    rowing.frustum({0.009f, 0.0035f, 0.008f}, {0.011f, 0.0035f, 0.02f}, 0.0003f, 0.0003f, 4, bark);
    Part lights("Bridge lights", Finish::glow);
    for (int i = 0; i < 4; ++i) {
        const float x = -0.004f + 0.011f * static_cast<float>(i);
        // The posts start on the wall's top at 0.006 and end inside the lamps, whose lowest point
        // is 0.0164. A finish holds for a whole part, so the posts are unlit like the lamps and
        // keep their dark colour in any light.
        lights.frustum({x, 0.006f, -0.0025f}, {x, 0.017f, -0.0025f}, 0.0004f, 0.0004f, 5, coal);
        lights.ball({x, 0.0178f, -0.0025f}, Vec3(0.0014f), 6, 4, sun);
    }
    Part waves("Waves", Finish::water);
    waves.field(-halfX, halfX, -0.001f, halfZ, 20, 8, [](float x, float z) { return 0.0014f + 0.0006f * std::sin(x * 500.0f + z * 200.0f); },
                [](float x, float z, float) { return shade(water, x, z, 0.06f); });
    Part lawn("Lawn");
    lawn.field(-halfX, halfX, -halfZ, -0.004f, 12, 5, [](float x, float z) { return 0.0008f + 0.0002f * wobble(x, z); },
               [](float x, float z, float) { return shade(grass, x, z, 0.1f); });
    // The trees go into the lawn's part, so they share its node and are shown or hidden with it.
    roundTree(lawn, 0.02f, -0.016f, 0.016f);
    roundTree(lawn, 0.03f, -0.018f, 0.014f);
    return model("riverside-park", {std::move(embankment), std::move(children), std::move(ducks), std::move(rowing), std::move(lights),
                                    std::move(waves), std::move(lawn)});
}

ModelDesign delta() {
    const auto channel = [](float x, float z) {
        // t runs from 0 at the left edge to 1 at the right. Three channels leave one point and fan
        // out to z = -0.02, 0 and 0.02 while growing from 5 to 7 mm wide: at x = 0 their middles
        // are at -0.01, 0 and 0.01 and they are 6 mm wide.
        const float t = (x + halfX) / (2 * halfX);
        for (const float spread : {-1.0f, 0.0f, 1.0f})
            if (std::abs(z - spread * 0.02f * t) < 0.0025f + 0.001f * t) return true;
        return false;
    };
    Part coast("Coast");
    // Channels are told apart by height, since 0.001 lies between their 0.0004 and the land's
    // least 0.0014. The remaining land turns to sand beyond x = 0.012.
    coast.field(-halfX, 0.024f, -halfZ, halfZ, 18, 13, [&](float x, float z) { return channel(x, z) ? 0.0004f : 0.0018f + 0.0004f * wobble(x, z); },
                [&](float x, float z, float h) { return shade(h < 0.001f ? mud : (x > 0.012f ? sand : grass), x, z, 0.1f); });
    // The bands repeat the middle lines of channel() and must change with it. At 4 mm they are
    // narrower than the channels, and they run 2 mm past the coast's end at x = 0.024 to reach the
    // open water.
    Part branches("River branches", Finish::water);
    for (const float spread : {-1.0f, 0.0f, 1.0f})
        branches.ribbon(curve(-halfX, 0.026f, 12, 0.0011f, [=](float x) { return spread * 0.02f * (x + halfX) / (2 * halfX); }), 0.004f,
                        mix(water, brownWater, 0.35f));
    Part silt("Silt");
    silt.field(0.016f, 0.026f, -0.006f, 0.006f, 4, 4, [](float x, float z) { return 0.0016f + 0.0002f * wobble(x, z); },
               [](float x, float z, float) { return shade(mix(mud, sand, 0.4f), x, z, 0.1f); });
    Part newLand("New land");
    newLand.field(0.004f, 0.014f, 0.008f, 0.016f, 4, 3, [](float x, float z) { return 0.0021f + 0.0002f * wobble(x, z); },
                  [](float x, float z, float) { return shade(mix(grass, sand, 0.5f), x, z, 0.1f); });
    Part islands("Islands");
    // Both islands lie beyond the coast's end, the nearest shore at x = 0.026, and stand on y = 0,
    // so the water at about 0.0008 surrounds their feet.
    islands.dome({0.03f, 0.0f, -0.016f}, {0.004f, 0.0025f, 0.003f}, 8, 3, grass);
    islands.dome({0.031f, 0.0f, 0.014f}, {0.003f, 0.002f, 0.004f}, 8, 3, mix(grass, sand, 0.3f));
    Part deltaPart("Delta", Finish::water);
    deltaPart.field(0.024f, halfX, -halfZ, halfZ, 4, 10, [](float x, float z) { return 0.0008f + 0.0002f * std::sin(x * 900.0f + z * 600.0f); },
                    [](float x, float z, float) { return shade(mix(water, teal, 0.5f), x, z, 0.05f); });
    return model("delta", {std::move(coast), std::move(branches), std::move(silt), std::move(newLand), std::move(islands),
                           std::move(deltaPart)});
}

ModelDesign estuary() {
    Part fresh = waterSheet("Fresh water", -halfX, -0.002f, -halfZ, halfZ, 0.0014f, water, 0.0003f, 10);
    // Fresh and salt water meet at x = -0.002 on the same level. The salt side has waves twice as
    // high, so the border shows in the shape as well as in the colour.
    Part salt = waterSheet("Salt water", -0.002f, halfX, -halfZ, halfZ, 0.0014f, teal, 0.0006f, 10);
    Part tide("Tide");
    // The foam line winds between z = 0.018 and 0.022 along the beach's edge at 0.021. At 0.0024
    // it is just above the sand, which reaches 0.0023.
    tide.ribbon(curve(-halfX, halfX, 16, 0.0024f, [](float x) { return 0.02f + 0.002f * std::sin(x * 300.0f); }), 0.0024f, foam);
    Part beach("Beach");
    beach.field(-halfX, halfX, 0.021f, halfZ, 12, 2, [](float x, float z) { return 0.002f + 0.0003f * wobble(x, z); },
                [](float x, float z, float) { return shade(sand, x, z, 0.1f); });
    // `side` takes the values -1 and 1 and mirrors the legs in z, three on each side. They start
    // inside the body, 1.5 mm from its middle, and spread out and down to 3.8 mm.
    Part crab("Crab");
    crab.ball({0.014f, 0.003f, 0.023f}, {0.0026f, 0.0012f, 0.002f}, 8, 4, red);
    for (int side = -1; side <= 1; side += 2)
        for (int leg = 0; leg < 3; ++leg)
            crab.frustum({0.0125f + 0.0015f * static_cast<float>(leg), 0.0028f, 0.023f + 0.0015f * static_cast<float>(side)},
                         {0.0115f + 0.002f * static_cast<float>(leg), 0.002f, 0.023f + 0.0038f * static_cast<float>(side)}, 0.0003f,
                         0.0002f, 4, red);
    Part mussels("Mussels");
    for (int i = 0; i < 6; ++i)
        mussels.ball({-0.02f + 0.0025f * static_cast<float>(i), 0.0024f, 0.023f + 0.0012f * static_cast<float>(i % 2)},
                     {0.0011f, 0.0006f, 0.0006f}, 5, 3, mix(blue, coal, 0.6f));
    // The fish are centred at 0.0012, below the mean water level of 0.0014, and show through
    // because the water part is blended. They stay on the fresh side or close to the border.
    Part fish("Young fish");
    for (int i = 0; i < 5; ++i)
        fish.ball({-0.016f + 0.004f * static_cast<float>(i), 0.0012f, -0.006f + 0.003f * static_cast<float>(i % 3)},
                  {0.0016f, 0.0005f, 0.0006f}, 6, 3, steel);
    return model("estuary", {std::move(fresh), std::move(salt), std::move(tide), std::move(crab), std::move(mussels),
                             std::move(fish), std::move(beach)});
}

ModelDesign lighthouse() {
    Part rockPart("Rock");
    rockPart.dome({-0.022f, 0.0f, -0.01f}, {0.012f, 0.008f, 0.011f}, 9, 3, darkRock);
    Part tower("Lighthouse");
    for (int band = 0; band < 5; ++band) {
        const float y0 = 0.006f + 0.0065f * static_cast<float>(band), y1 = y0 + 0.0065f;
        // Each band starts with the radius the one below it ended with, so the tower narrows
        // without steps from 0.0045 to 0.0025. The lowest starts at 0.006, 2 mm inside the rock's
        // top at 0.008.
        const float r0 = 0.0045f - 0.0004f * static_cast<float>(band), r1 = r0 - 0.0004f;
        tower.frustum({-0.022f, y0, -0.01f}, {-0.022f, y1, -0.01f}, r0, r1, 10, band % 2 == 0 ? red : white);
    }
    // The lamp room begins at 0.0385, where the fifth band ends, and the roof where the lamp room
    // ends. More or taller bands would mean moving both, and the beam too.
    tower.frustum({-0.022f, 0.0385f, -0.01f}, {-0.022f, 0.043f, -0.01f}, 0.0022f, 0.0022f, 8, sun);
    tower.frustum({-0.022f, 0.043f, -0.01f}, {-0.022f, 0.047f, -0.01f}, 0.003f, 0.0f, 8, coal);
    Part beam("Light beam", Finish::beam);
    // The beam is a frustum that widens from 0.8 to 6 mm and sinks towards the ship's side of the
    // plate. Its narrow end is just inside the lamp room, whose surface is at x = -0.0198.
    beam.frustum({-0.02f, 0.041f, -0.01f}, {0.02f, 0.036f, 0.006f}, 0.0008f, 0.006f, 10, yellow);
    Part ship("Ship");
    hull(ship, 0.016f, 0.01f, 0.022f, 0.007f, 0.0045f, mix(blue, coal, 0.3f), 0.0008f);
    // The cabin stands on the deck at 0.0045 and the funnel on the cabin's roof at 0.009, so a new
    // deck height has to be carried through both.
    ship.box({0.008f, 0.0045f, 0.008f}, {0.014f, 0.009f, 0.012f}, white);
    ship.frustum({0.012f, 0.009f, 0.01f}, {0.012f, 0.013f, 0.01f}, 0.001f, 0.001f, 6, red);
    Part harbour("Harbour");
    harbour.box({0.0f, 0.0f, -halfZ}, {halfX, 0.004f, -0.012f}, stone, mix(stone, sand, 0.3f));
    harbour.box({0.0f, 0.0f, -0.012f}, {0.004f, 0.004f, 0.004f}, stone);
    Part goods("Goods");
    for (int i = 0; i < 4; ++i) {
        // Three crates stand on the quay's top at 0.004 and the fourth, i = 3, on the first one at
        // 0.0075. The layer step is 0.2 mm more than the crate's height, so a slit shows.
        const float x = 0.014f + 0.0045f * static_cast<float>(i % 3), y = 0.004f + 0.0035f * static_cast<float>(i / 3);
        goods.box({x, y, -0.022f}, {x + 0.004f, y + 0.0033f, -0.017f}, i % 2 ? wood : mix(wood, wheat, 0.5f));
    }
    Part sea = waterSheet("Sea", -halfX, halfX, -halfZ, halfZ, 0.0012f, mix(deepWater, teal, 0.3f), 0.0005f, 14);
    return model("lighthouse", {std::move(rockPart), std::move(tower), std::move(beam), std::move(ship), std::move(harbour),
                                std::move(goods), std::move(sea)});
}

ModelDesign waterCycle() {
    Part sea = waterSheet("Sea", -halfX, 0.0f, -halfZ, halfZ, 0.0012f, mix(water, teal, 0.4f), 0.0006f, 10);
    Part sunPart("Sun", Finish::glow);
    sunPart.ball({-0.026f, 0.046f, -0.018f}, Vec3(0.006f), 12, 8, sun);
    // The puffs climb 5 mm at a time, from 0.008 to 0.043, and grow from 1.2 to 2.6 mm, so the
    // column leads from the sea up to the clouds' height.
    Part vapour("Water vapour", Finish::water);
    for (int i = 0; i < 8; ++i)
        vapour.ball({-0.02f + 0.004f * static_cast<float>(i % 4), 0.008f + 0.005f * static_cast<float>(i), 0.004f * static_cast<float>(i % 3)},
                    Vec3(0.0012f + 0.0002f * static_cast<float>(i)), 6, 4, foam);
    Part clouds("Clouds");
    // x, y, z and radius of the overlapping balls that form one cloud. They are flattened to 0.7
    // of the radius in y and 0.8 in z.
    const float puffs[][4] = {{0.004f, 0.044f, 0.0f, 0.006f},  {0.011f, 0.046f, 0.002f, 0.007f}, {0.018f, 0.044f, -0.001f, 0.0055f},
                              {0.024f, 0.042f, 0.001f, 0.005f}, {0.014f, 0.049f, 0.0f, 0.005f}};
    for (const auto& p : puffs) clouds.ball({p[0], p[1], p[2]}, {p[3], p[3] * 0.7f, p[3] * 0.8f}, 9, 6, cloud);
    Part wind("Wind");
    for (int i = 0; i < 3; ++i) {
        const float y = 0.03f + 0.004f * static_cast<float>(i);
        // The three bands lie 4 mm above one another, and adding i to the angle shifts their waves
        // by one radian each, so they do not run in parallel.
        wind.ribbon(curve(-0.016f, 0.0f, 8, y, [=](float x) { return 0.014f + 0.003f * std::sin(x * 300.0f + static_cast<float>(i)); }),
                    0.0007f, mix(foam, steel, 0.3f));
    }
    Part rain("Rain and snow");
    for (int i = 0; i < 16; ++i) {
        // z repeats after four drops and the starting height after three, so the pattern repeats
        // after twelve and no plain grid shows. The highest start, 0.036, is below the cloud's
        // underside.
        const float x = 0.008f + 0.0018f * static_cast<float>(i), z = -0.004f + 0.0025f * static_cast<float>(i % 4);
        const float top = 0.036f - 0.004f * static_cast<float>(i % 3);
        // Every fourth drop is a snowflake. As i % 4 also chooses z, the flakes share the row at z
        // = 0.0035. The raindrops lean by 0.8 mm over a fall of 6 mm.
        if (i % 4 == 3) rain.ball({x, top - 0.01f, z}, Vec3(0.0009f), 5, 3, snow);
        else rain.frustum({x, top, z}, {x - 0.0008f, top - 0.006f, z}, 0.00035f, 0.00035f, 4, water);
    }
    // Left of x = 0 the ground is level sand under the sea. The main hill reaches about 0.014, so
    // the snow colour above 0.011 covers just its top.
    Part hills = ground("Hills",
                        [](float x, float z) { return x < 0.0f ? 0.0008f : 0.002f + bump(x, z, 0.02f, 0.0f, 0.014f, 0.012f) + bump(x, z, 0.03f, -0.016f, 0.01f, 0.008f); },
                        [](float x, float z, float h) { return shade(x < 0.0f ? sand : (h > 0.011f ? snow : grass), x, z, 0.1f); });
    return model("water-cycle", {std::move(sea), std::move(sunPart), std::move(vapour), std::move(clouds), std::move(wind),
                                 std::move(rain), std::move(hills)});
}

}  // namespace

std::vector<SampleModel> sampleModels() {
    std::vector<SampleModel> out;
    // Pairs of scene id and function; the order here is the order of the result. A new scene needs
    // its function above and an entry in this table.
    const std::pair<const char*, ModelDesign (*)()> scenes[] = {
        {"scene-1-1", snowPeaks},  {"scene-1-2", spring},          {"scene-1-3", mountainStream}, {"scene-1-4", waterfall},
        {"scene-2-1", forestBrook}, {"scene-2-2", beaverDam},      {"scene-2-3", tributary},      {"scene-2-4", waterMill},
        {"scene-3-1", meanders},   {"scene-3-2", fields},          {"scene-3-3", wetland},        {"scene-3-4", stoneBridge},
        {"scene-4-1", riverPort},  {"scene-4-2", lock},            {"scene-4-3", treatmentPlant}, {"scene-4-4", riversidePark},
        {"scene-5-1", delta},      {"scene-5-2", estuary},         {"scene-5-3", lighthouse},     {"scene-5-4", waterCycle},
    };
    for (const auto& [scene, make] : scenes) {
        ModelDesign design = make();
        // The members of a braced list are set from left to right, so the path is built from
        // design.name before the design is moved into the third member. snowPeaks gives
        // "models/snow-peaks.glb".
        out.push_back({scene, "models/" + design.name + ".glb", std::move(design)});
    }
    return out;
}

}  // namespace sample_models
