// Draws a book's printed target pages: for every image target of the package's English scene
// (content/printed_book.h says what a page holds and where its texts are), OUTPUT_DIR/<imageFile>,
// an A4 portrait page (840 x 1188 pixels, 4 pixels per millimetre, the
// target's printed width across) made for a feature tracker to find: high contrast everywhere,
// a texture that never repeats (shapes of many sizes, seeded per page), and text.
//
// What a page shows, from the top: a dark band with the book's title and the chapter's title,
// in English and then in the package's other languages written left to right (the pen neither
// shapes nor reorders text); the chapter's illustration (a river winding through shapes of
// every size), with each scene's title at the place of that scene on the page; the opening
// narration of the chapter's first scene; the page number. The same package always gives the
// same pixels.
//
// The sample book's pages are drawn into its package and committed, so that the package stands
// alone: after the book changes, run make_targets content/sample_package
// content/sample_package/targets (a test compares the committed pages with what this draws).
//
// Usage: make_targets PACKAGE_DIR OUTPUT_DIR
// Exit 0 once every page is written. Otherwise one line on stderr names the first failure
// (a package that cannot be read, a text it lacks, no font found, a file not written) and the
// exit status is 1.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/printed_book.h"
#include "package/content_package.h"
#include "platform/engine/log_escape.h"

namespace {

namespace fs = std::filesystem;

constexpr int pageWidth = 840;
constexpr int pageHeight = 1188;
// The language a page is printed in first.
const std::string printLanguage = "EN";

[[noreturn]] void fail(const std::string& line) {
    std::fprintf(stderr, "make_targets: %s\n", line.c_str());
    std::exit(1);
}

struct Rgb {
    std::uint8_t r, g, b;
};

// A small deterministic generator, so that a page is the same on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(next() >> 11) / 9007199254740992.0; }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

struct Point {
    double x, y;
};

class Canvas {
public:
    Canvas(int w, int h, Rgb fill) : w_(w), h_(h), pixels_(static_cast<std::size_t>(w) * h, fill) {}

    [[nodiscard]] int width() const { return w_; }
    [[nodiscard]] int height() const { return h_; }

    void blend(int x, int y, Rgb c, int alpha) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || alpha <= 0) return;
        Rgb& p = pixels_[static_cast<std::size_t>(y) * w_ + x];
        auto mix = [alpha](std::uint8_t a, std::uint8_t b) {
            return static_cast<std::uint8_t>((a * (255 - alpha) + b * alpha + 127) / 255);
        };
        p = {mix(p.r, c.r), mix(p.g, c.g), mix(p.b, c.b)};
    }

    void fillRect(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = std::max(0, y0); y < std::min(h_, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w_, x1); ++x) pixels_[static_cast<std::size_t>(y) * w_ + x] = c;
    }

    // Even-odd fill of any simple or self-crossing polygon, sampled at pixel centres.
    void fillPolygon(const std::vector<Point>& poly, Rgb c) {
        double top = h_, bottom = 0;
        for (const Point& p : poly) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        std::vector<double> crossings;
        for (int y = std::max(0, static_cast<int>(top)); y <= std::min(h_ - 1, static_cast<int>(bottom)); ++y) {
            const double sy = y + 0.5;
            crossings.clear();
            for (std::size_t i = 0; i < poly.size(); ++i) {
                const Point& a = poly[i];
                const Point& b = poly[(i + 1) % poly.size()];
                if ((a.y <= sy) != (b.y <= sy)) crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
            std::sort(crossings.begin(), crossings.end());
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
                fillRect(static_cast<int>(std::ceil(crossings[i] - 0.5)), y,
                         static_cast<int>(std::ceil(crossings[i + 1] - 0.5)), y + 1, c);
        }
    }

    void fillEllipse(Point centre, double rx, double ry, double angle, Rgb c) {
        std::vector<Point> poly;
        const int steps = std::clamp(static_cast<int>(std::max(rx, ry)), 12, 96);
        for (int i = 0; i < steps; ++i) {
            const double t = 2.0 * M_PI * i / steps;
            const double x = rx * std::cos(t), y = ry * std::sin(t);
            poly.push_back({centre.x + x * std::cos(angle) - y * std::sin(angle),
                            centre.y + x * std::sin(angle) + y * std::cos(angle)});
        }
        fillPolygon(poly, c);
    }

    void strokeLine(Point a, Point b, double width, Rgb c) {
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len = std::max(1e-9, std::hypot(dx, dy));
        const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
        fillPolygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, c);
        fillEllipse(a, width / 2, width / 2, 0, c);
        fillEllipse(b, width / 2, width / 2, 0, c);
    }

    void write(const fs::path& file) const {
        FILE* out = std::fopen(file.c_str(), "wb");
        if (!out) fail("cannot write " + file.string());
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png ? png_create_info_struct(png) : nullptr;
        if (!png || !info || setjmp(png_jmpbuf(png))) fail("libpng failed to write " + file.string());
        png_init_io(png, out);
        png_set_IHDR(png, info, w_, h_, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        // 4 pixels per millimetre, so that the page prints at A4 size.
        png_set_pHYs(png, info, 4000, 4000, PNG_RESOLUTION_METER);
        png_write_info(png, info);
        for (int y = 0; y < h_; ++y)
            png_write_row(png, reinterpret_cast<png_const_bytep>(&pixels_[static_cast<std::size_t>(y) * w_]));
        png_write_end(png, info);
        png_destroy_write_struct(&png, &info);
        if (std::fclose(out) != 0) fail("cannot write " + file.string());
    }

private:
    int w_, h_;
    std::vector<Rgb> pixels_;
};

// UTF-8 to code points; a malformed byte reads as U+FFFD.
std::u32string decode(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= s.size()) {
            out.push_back(0xFFFD), ++i;
            continue;
        }
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

class TextPen {
public:
    explicit TextPen(const char* family) {
        if (FT_Init_FreeType(&library_) != 0) fail("FreeType did not start");
        FcConfig* config = FcInitLoadConfigAndFonts();
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        FcChar8* file = nullptr;
        if (!match || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch ||
            FT_New_Face(library_, reinterpret_cast<const char*>(file), 0, &face_) != 0)
            fail(std::string("no font for \"") + family + "\"; scripts/setup.sh installs fonts-dejavu-core");
        FcPatternDestroy(match);
        FcPatternDestroy(pattern);
        FcConfigDestroy(config);
    }
    ~TextPen() {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    TextPen(const TextPen&) = delete;
    TextPen& operator=(const TextPen&) = delete;

    [[nodiscard]] int advance(std::string_view text, int size) {
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(size));
        int x = 0;
        for (char32_t c : decode(text))
            if (FT_Load_Char(face_, c, FT_LOAD_DEFAULT) == 0) x += static_cast<int>(face_->glyph->advance.x >> 6);
        return x;
    }

    // Draws `text` with its baseline starting at (x, y); returns the pen's x after it.
    int draw(Canvas& canvas, int x, int y, std::string_view text, int size, Rgb colour) {
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(size));
        for (char32_t c : decode(text)) {
            if (FT_Load_Char(face_, c, FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot g = face_->glyph;
            for (unsigned row = 0; row < g->bitmap.rows; ++row)
                for (unsigned col = 0; col < g->bitmap.width; ++col)
                    canvas.blend(x + g->bitmap_left + static_cast<int>(col), y - g->bitmap_top + static_cast<int>(row),
                                 colour, g->bitmap.buffer[row * g->bitmap.pitch + col]);
            x += static_cast<int>(g->advance.x >> 6);
        }
        return x;
    }

    // Draws `text` word-wrapped into lines of at most `width` pixels; returns the next baseline.
    int drawWrapped(Canvas& canvas, int x, int y, int width, std::string_view text, int size, int lineHeight,
                    Rgb colour) {
        std::string line;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find(' ', start);
            if (end == std::string_view::npos) end = text.size();
            const std::string word(text.substr(start, end - start));
            const std::string candidate = line.empty() ? word : line + " " + word;
            if (!line.empty() && advance(candidate, size) > width) {
                draw(canvas, x, y, line, size, colour);
                y += lineHeight;
                line = word;
            } else {
                line = candidate;
            }
            start = end + 1;
        }
        if (!line.empty()) draw(canvas, x, y, line, size, colour), y += lineHeight;
        return y;
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

// Each chapter's colours: a light ground, a dark ink and three bright accents, so that every
// shape stands out from what lies under it.
struct Palette {
    Rgb ground, ink;
    std::array<Rgb, 3> accents;
};
constexpr std::array<Palette, 5> palettes{{
    {{236, 242, 250}, {20, 30, 60}, {{{70, 130, 200}, {240, 240, 255}, {120, 90, 60}}}},    // mountains
    {{232, 246, 228}, {20, 50, 25}, {{{40, 150, 60}, {250, 220, 60}, {30, 110, 180}}}},     // hills
    {{250, 240, 220}, {60, 30, 10}, {{{200, 90, 40}, {30, 120, 170}, {230, 200, 120}}}},    // plain and town
    {{225, 240, 240}, {10, 45, 55}, {{{20, 150, 150}, {240, 120, 80}, {250, 250, 230}}}},   // delta
    {{228, 236, 248}, {15, 20, 70}, {{{50, 80, 200}, {255, 255, 255}, {110, 170, 230}}}},  // sea and sky
}};

// What one page prints, its texts resolved.
struct PrintedScene {
    glm::vec3 position;  // on the page, metres
    std::string title;
};

struct PrintedPage {
    fs::path file;
    float width, height;  // metres
    std::string title;
    std::vector<std::string> otherTitles;  // in the other languages, in the package's order
    std::vector<PrintedScene> scenes;
    std::string openingNarration;  // of its first scene
};

Point onPage(const glm::vec3& p, const PrintedPage& page) {
    return {(p.x / page.width + 0.5) * pageWidth, (0.5 - p.z / page.height) * pageHeight};
}

Rgb pick(Random& random, const Palette& palette) {
    const int k = random.below(5);
    if (k < 3) return palette.accents[static_cast<std::size_t>(k)];
    return k == 3 ? palette.ink : palette.ground;
}

// Shapes of every size from large to small, each outlined in the ink colour, so that corners
// and blobs appear at every scale of a tracker's image pyramid.
void drawShapes(Canvas& canvas, Random& random, const Palette& palette, int top, int bottom) {
    for (double size = 90; size >= 5; size *= 0.8) {
        const int count = static_cast<int>(9000.0 * 90.0 / (size * size) * (bottom - top) / pageHeight) + 4;
        for (int i = 0; i < std::min(count, 260); ++i) {
            const Point c{random.uniform(-20, pageWidth + 20), random.uniform(top - 10, bottom + 10)};
            const double r = size * random.uniform(0.6, 1.4);
            const Rgb fill = pick(random, palette);
            switch (random.below(3)) {
            case 0: {
                const double rx = r, ry = r * random.uniform(0.4, 1.0), a = random.uniform(0, M_PI);
                canvas.fillEllipse(c, rx + 2, ry + 2, a, palette.ink);
                canvas.fillEllipse(c, rx, ry, a, fill);
                break;
            }
            case 1: {
                std::vector<Point> poly;
                const int corners = 3 + random.below(5);
                double angle = random.uniform(0, 2 * M_PI);
                for (int k = 0; k < corners; ++k, angle += 2 * M_PI / corners * random.uniform(0.6, 1.4))
                    poly.push_back({c.x + r * random.uniform(0.5, 1.2) * std::cos(angle),
                                    c.y + r * random.uniform(0.5, 1.2) * std::sin(angle)});
                canvas.fillPolygon(poly, fill);
                for (std::size_t k = 0; k < poly.size(); ++k)
                    canvas.strokeLine(poly[k], poly[(k + 1) % poly.size()], std::max(1.5, r / 14), palette.ink);
                break;
            }
            default: {
                const double a = random.uniform(0, M_PI);
                const Point d{std::cos(a) * r, std::sin(a) * r};
                canvas.strokeLine({c.x - d.x, c.y - d.y}, {c.x + d.x, c.y + d.y}, std::max(2.0, r / 4), fill);
                break;
            }
            }
        }
    }
}

// The river: a wide ribbon winding down the page, with a dark bank on each side; each page's
// river winds its own way (where it starts, how far and how often it swings).
void drawRiver(Canvas& canvas, Random& random, const Palette& palette, int top, int bottom) {
    const double start = random.uniform(0.25, 0.75) * pageWidth, drift = random.uniform(-0.3, 0.3) * pageWidth;
    const double phase = random.uniform(0, 2 * M_PI), wiggle = random.uniform(50, 150);
    const double often = random.uniform(0.006, 0.02);
    const auto at = [&](int y) {
        const double s = static_cast<double>(y - top) / (bottom - top);
        return Point{start + drift * s + wiggle * std::sin(phase + y * often), static_cast<double>(y)};
    };
    for (const auto& [width, colour] : {std::pair{58.0, palette.ink}, std::pair{40.0, palette.accents[0]}})
        for (int y = top; y < bottom; y += 12) canvas.strokeLine(at(y), at(std::min(bottom, y + 12)), width, colour);
}

void drawPage(const PrintedPage& page, const std::string& bookTitle, int index, int pageCount, TextPen& bold,
              TextPen& regular) {
    const Palette& palette = palettes[static_cast<std::size_t>(index) % palettes.size()];
    Canvas canvas(pageWidth, pageHeight, palette.ground);
    Random random(static_cast<std::uint64_t>(index) + 1);
    constexpr int bandBottom = 170, textTop = 985;

    drawShapes(canvas, random, palette, bandBottom, textTop);
    drawRiver(canvas, random, palette, bandBottom, textTop);

    // Each scene's title where the scene stands, on a plate of its own.
    for (const PrintedScene& scene : page.scenes) {
        const Point c = onPage(scene.position, page);
        const int w = regular.advance(scene.title, 26) + 24;
        canvas.fillRect(static_cast<int>(c.x) - w / 2 - 3, static_cast<int>(c.y) - 23, static_cast<int>(c.x) + w / 2 + 3,
                        static_cast<int>(c.y) + 23, palette.ink);
        canvas.fillRect(static_cast<int>(c.x) - w / 2, static_cast<int>(c.y) - 20, static_cast<int>(c.x) + w / 2,
                        static_cast<int>(c.y) + 20, palette.ground);
        regular.draw(canvas, static_cast<int>(c.x) - w / 2 + 12, static_cast<int>(c.y) + 9, scene.title, 26, palette.ink);
    }

    canvas.fillRect(0, 0, pageWidth, bandBottom, palette.ink);
    bold.draw(canvas, 36, 52, bookTitle, 30, palette.accents[1]);
    bold.draw(canvas, 36, 112, "Chapter " + std::to_string(index + 1) + ": " + page.title, 44, {255, 255, 255});
    int x = 36;
    for (const std::string& title : page.otherTitles) x = regular.draw(canvas, x, 150, title + "   ", 24, palette.accents[2]);

    canvas.fillRect(0, textTop, pageWidth, pageHeight, {255, 255, 255});
    canvas.fillRect(0, textTop, pageWidth, textTop + 6, palette.ink);
    regular.drawWrapped(canvas, 36, textTop + 44, pageWidth - 72, page.openingNarration, 25, 34, palette.ink);
    const std::string number = std::to_string(index + 1) + " / " + std::to_string(pageCount);
    bold.draw(canvas, pageWidth - 36 - bold.advance(number, 28), pageHeight - 28, number, 28, palette.ink);
    canvas.write(page.file);
}

// Whether the text holds a letter of a right-to-left script (U+0590 to U+08FF: Hebrew, Arabic
// and their neighbours), which the pen would draw in the wrong order and unshaped.
bool readsRightToLeft(std::string_view text) {
    for (char32_t c : decode(text))
        if (c >= 0x0590 && c <= 0x08FF) return true;
    return false;
}

// The text of `key` in `language`; a package without it is a failure.
std::string need(const package::ContentPackage& package, const std::string& language, std::string_view key) {
    std::optional<std::string> text = content::bookText(package, language, key);
    if (!text) fail("no text '" + std::string(key) + "' in " + package::ContentPackage::stringsFile(language));
    return *text;
}

// The first scene of the manifest in the language the pages are printed in that holds image
// targets (a gate or a master scene in that language holds none).
std::string printedScene(const package::ContentPackage& package) {
    bool inLanguage = false;
    for (const package::Json& name : package.manifest.value("scenes", package::Json::array())) {
        const auto doc = package.scenes.find(name.get<std::string>());
        if (doc == package.scenes.end() || doc->second.value("language", "") != printLanguage) continue;
        inLanguage = true;
        if (!content::readBook(package, doc->first).empty()) return doc->first;
    }
    fail(inLanguage ? "the package's " + printLanguage + " scenes have no image target"
                    : "the package has no scene in " + printLanguage);
}

std::vector<PrintedPage> printedPages(const package::ContentPackage& package, const fs::path& outDir) {
    std::vector<PrintedPage> pages;
    for (const content::BookPage& book : content::readBook(package, printedScene(package))) {
        const package::PackageTarget& target = book.target;
        if (target.imageFile.empty() || fs::path(target.imageFile).filename() != target.imageFile)
            fail("target '" + engine::escapeForLog(target.name) + "' needs a plain image file name, not '" +
                 engine::escapeForLog(target.imageFile) + "'");
        if (!(target.printedWidth > 0.0f))
            fail("target '" + engine::escapeForLog(target.name) + "' needs its printed width");
        // The page is A4 in portrait: its printed height follows from its width.
        PrintedPage page{outDir / target.imageFile, target.printedWidth,
                         static_cast<float>(static_cast<double>(target.printedWidth) * pageHeight / pageWidth),
                         need(package, printLanguage, content::titleKey(target.name)), {}, {}, {}};
        for (const std::string& language : package.languages) {
            if (language == printLanguage) continue;
            std::string title = need(package, language, content::titleKey(target.name));
            if (!readsRightToLeft(title)) page.otherTitles.push_back(std::move(title));
        }
        for (const content::BookScene& scene : book.scenes)
            page.scenes.push_back({scene.position, need(package, printLanguage, content::titleKey(scene.name))});
        if (!book.scenes.empty()) {
            if (book.scenes.front().narrationKey.empty())
                fail("scene '" + engine::escapeForLog(book.scenes.front().name) +
                     "' names no narration clip of the manifest");
            page.openingNarration = need(package, printLanguage, book.scenes.front().narrationKey);
        }
        pages.push_back(std::move(page));
    }
    if (pages.empty()) fail("the package's " + printLanguage + " scene has no image target");
    return pages;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) fail("usage: make_targets PACKAGE_DIR OUTPUT_DIR");
    package::Problems problems;
    const package::ContentPackage package = package::readPackage(argv[1], {}, problems);
    if (!problems.empty()) fail(problems.front().line());
    const fs::path outDir = argv[2];
    const std::vector<PrintedPage> pages = printedPages(package, outDir);
    const std::string bookTitle = need(package, printLanguage, content::bookTitleKey);
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) fail("cannot create " + outDir.string() + ": " + ec.message());
    TextPen bold("DejaVu Sans:bold");
    TextPen regular("DejaVu Sans");
    for (std::size_t i = 0; i < pages.size(); ++i)
        drawPage(pages[i], bookTitle, static_cast<int>(i), static_cast<int>(pages.size()), bold, regular);
    return 0;
}
