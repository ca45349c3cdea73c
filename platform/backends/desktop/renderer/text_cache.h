// The glyph quads of every label and text mesh, kept per component and rebuilt only when the
// component's source changes: its text, font, sizes, box, anchor or direction, or when the
// glyph atlas started a new generation. Colours and alpha are not part of the source: a fade
// rebuilds nothing. Entries of components that are gone, or that were not drawn for a
// while, are dropped at a sweep.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/backends/desktop/renderer/text_block.h"
#include "platform/engine/component.h"
#include "platform/engine/text_mesh.h"

namespace engine {

class TextCache {
public:
    [[nodiscard]] const TextBlock& label(const Component& owner, const LabelRequest& request, GlyphAtlas& atlas,
                                         std::uint64_t frame);
    [[nodiscard]] const TextBlock& textMesh(const TextMesh& mesh, int rasterSize, GlyphAtlas& atlas,
                                            std::uint64_t frame);
    // Drops the entries whose component is gone or was not drawn in the last `frames` frames.
    void sweep(std::uint64_t frame, std::uint64_t frames = 120);
    [[nodiscard]] std::uint64_t rebuilds() const { return rebuilds_; }

private:
    struct Source {
        std::string text;
        const Font* font = nullptr;
        int layoutSize = 0, rasterSize = 0, anchor = 0, alignment = 0;
        Vec2 boxMin{0.0f}, boxSize{0.0f};
        float characterSize = 0.0f, lineSpacing = 0.0f;
        bool richText = false, rightToLeft = false, alignByGeometry = false;
        std::uint64_t atlasGeneration = 0;
    };
    struct Entry {
        Ref<Component> owner;
        Source source;
        TextBlock block;
        std::uint64_t lastFrame = 0;
        bool built = false;
    };
    [[nodiscard]] Entry& entryFor(const Component& owner, std::uint64_t frame);

    std::unordered_map<const Component*, Entry> entries_;
    std::uint64_t rebuilds_ = 0;
};

}  // namespace engine
