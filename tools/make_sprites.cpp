// make_sprites OUT_DIR: draws the sample content's sprites into OUT_DIR as PNG files: the
// annotations' label plate, pin and four arrows, and the loading page's spinner. Each is drawn
// from shapes with anti-aliased edges (4 x 4 samples a pixel), so the same program always
// writes the same pictures.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/backends/desktop/png_image.h"

namespace {

struct Rgba {
    float r, g, b, a;
};

// Coverage-weighted: `inside` says which colour a point (0..1 square, y down) has, if any.
engine::RgbaImage draw(int w, int h, const std::function<bool(float x, float y, Rgba& colour)>& inside) {
    engine::RgbaImage image;
    image.width = w;
    image.height = h;
    image.pixels.assign(static_cast<std::size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int s = 0; s < 16; ++s) {
                const float px = (static_cast<float>(x) + (static_cast<float>(s % 4) + 0.5f) / 4.0f) / static_cast<float>(w);
                const float py = (static_cast<float>(y) + (static_cast<float>(s / 4) + 0.5f) / 4.0f) / static_cast<float>(h);
                Rgba c{};
                if (inside(px, py, c)) {
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            std::uint8_t* p = image.pixels.data() + (static_cast<std::size_t>(y) * w + x) * 4;
            const float alpha = a / 16.0f;
            p[0] = static_cast<std::uint8_t>(a > 0 ? r / a * 255.0f : 0);
            p[1] = static_cast<std::uint8_t>(a > 0 ? g / a * 255.0f : 0);
            p[2] = static_cast<std::uint8_t>(a > 0 ? b / a * 255.0f : 0);
            p[3] = static_cast<std::uint8_t>(alpha * 255.0f);
        }
    return image;
}

constexpr Rgba plate{0.99f, 0.97f, 0.90f, 1.0f};
constexpr Rgba edge{0.16f, 0.30f, 0.52f, 1.0f};
constexpr Rgba arrow{0.95f, 0.55f, 0.12f, 1.0f};

// A rounded rectangle plate with a dark rim, twice as wide as high.
bool labelPlate(float x, float y, Rgba& c) {
    const float w = 2.0f, r = 0.25f;
    const float px = x * w, py = y;
    const float dx = std::max({r - px, 0.0f, px - (w - r)}), dy = std::max({r - py, 0.0f, py - (1.0f - r)});
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d > r - 0.02f) return false;
    c = d > r - 0.1f ? edge : plate;
    return true;
}

// An arrow pointing right: a shaft and a head, with a dark rim.
bool arrowRight(float x, float y, Rgba& c) {
    auto in = [](float x, float y, float grow) {
        const bool shaft = x > 0.08f - grow && x < 0.6f && std::fabs(y - 0.5f) < 0.13f + grow;
        const bool head = x >= 0.5f - grow && x < 0.94f + grow && std::fabs(y - 0.5f) < (0.94f + grow - x) * 0.85f;
        return shaft || head;
    };
    if (!in(x, y, 0.0f)) return false;
    c = in(x, y, -0.05f) ? arrow : edge;
    return true;
}

// A round marker, dark with a light rim: the point a label names.
bool pin(float x, float y, Rgba& c) {
    const float d = std::sqrt((x - 0.5f) * (x - 0.5f) + (y - 0.5f) * (y - 0.5f));
    if (d > 0.3f) return false;
    c = d > 0.22f ? plate : edge;
    return true;
}

// A ring with a quarter missing, the loading page's busy sign.
bool spinner(float x, float y, Rgba& c) {
    const float dx = x - 0.5f, dy = y - 0.5f;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d < 0.3f || d > 0.46f) return false;
    const float angle = std::atan2(-dy, dx);
    if (angle > 0.0f && angle < 1.5708f) return false;
    c = Rgba{0.16f, 0.45f, 0.78f, 0.35f + 0.65f * (angle + 3.1416f) / 6.2832f};
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sprites OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out(argv[1]);
    std::filesystem::create_directories(out);
    using Shape = std::function<bool(float, float, Rgba&)>;
    const struct {
        const char* name;
        int w, h;
        Shape shape;
    } sprites[] = {
        {"label", 128, 64, labelPlate},
        {"arrow-right", 128, 128, arrowRight},
        {"arrow-left", 128, 128, [](float x, float y, Rgba& c) { return arrowRight(1 - x, y, c); }},
        {"arrow-up", 128, 128, [](float x, float y, Rgba& c) { return arrowRight(1 - y, x, c); }},
        {"arrow-down", 128, 128, [](float x, float y, Rgba& c) { return arrowRight(y, x, c); }},
        {"pin", 128, 128, pin},
        {"spinner", 128, 128, spinner},
    };
    for (const auto& s : sprites) {
        std::string error;
        if (!engine::writePng(out / (std::string(s.name) + ".png"), draw(s.w, s.h, s.shape), error)) {
            std::fprintf(stderr, "make_sprites: %s: %s\n", s.name, error.c_str());
            return 1;
        }
    }
    return 0;
}
