/*
 * Keeps one built text block per component and rebuilds it when something the quads depend on
 * differs from the stored source. label() and textMesh() find the entry through entryFor(), which
 * also stamps the frame, then compare, and build only on a difference. sweep() uses that stamp to
 * drop entries no longer drawn. A returned reference stays good until its entry is rebuilt, reset
 * or swept.
 */
#include "platform/backends/desktop/renderer/text_cache.h"

namespace engine {

TextCache::Entry& TextCache::entryFor(const Component& owner, std::uint64_t frame) {
    // Creates an empty entry on first use, whose null owner fails the test below and is then
    // filled in.
    Entry& entry = entries_[&owner];
    if (entry.owner.get() != &owner) {  // a new component, or another one at a reused address
        entry = Entry{};
        entry.owner = const_cast<Component*>(&owner);
    }
    entry.lastFrame = frame;
    return entry;
}

const TextBlock& TextCache::label(const Component& owner, const LabelRequest& r, GlyphAtlas& atlas,
                                  std::uint64_t frame) {
    Entry& entry = entryFor(owner, frame);
    const Source& s = entry.source;
    // The numbers are compared first and the text last, so its characters are read only when all
    // else agrees. `built` keeps a fresh entry from matching a request that happens to equal the
    // default source.
    const bool same = entry.built && s.font == r.font && s.layoutSize == r.layoutSize && s.rasterSize == r.rasterSize &&
                      s.anchor == static_cast<int>(r.anchor) && s.boxMin == r.boxMin && s.boxSize == r.boxSize &&
                      s.lineSpacing == r.lineSpacing && s.richText == r.richText && s.rightToLeft == r.rightToLeft &&
                      s.alignByGeometry == r.alignByGeometry && s.atlasGeneration == atlas.generation() &&
                      s.text == r.text;
    if (same) return entry.block;
    buildLabelBlock(r, atlas, entry.block);
    Source& n = entry.source;
    n.text.assign(r.text);
    n.font = r.font;
    n.layoutSize = r.layoutSize;
    n.rasterSize = r.rasterSize;
    n.anchor = static_cast<int>(r.anchor);
    n.boxMin = r.boxMin;
    n.boxSize = r.boxSize;
    n.lineSpacing = r.lineSpacing;
    n.richText = r.richText;
    n.rightToLeft = r.rightToLeft;
    n.alignByGeometry = r.alignByGeometry;
    // Taken from the block, since building may itself move the atlas to a new generation; the one
    // read before the build would force another rebuild on the next call.
    n.atlasGeneration = entry.block.atlasGeneration;
    entry.built = true;
    ++rebuilds_;
    return entry.block;
}

const TextBlock& TextCache::textMesh(const TextMesh& mesh, int rasterSize, GlyphAtlas& atlas, std::uint64_t frame) {
    Entry& entry = entryFor(mesh, frame);
    Source wanted;
    wanted.font = mesh.font;
    wanted.layoutSize = mesh.fontSize;
    wanted.rasterSize = rasterSize;
    wanted.anchor = static_cast<int>(mesh.anchor);
    wanted.alignment = static_cast<int>(mesh.alignment);
    wanted.characterSize = mesh.characterSize;
    wanted.lineSpacing = mesh.lineSpacing;
    wanted.atlasGeneration = atlas.generation();
    // Compared field by field before the text is copied, so an unchanged mesh copies nothing.
    Source& s = entry.source;
    const bool same = entry.built && s.font == wanted.font && s.layoutSize == wanted.layoutSize &&
                      s.rasterSize == wanted.rasterSize && s.anchor == wanted.anchor &&
                      s.alignment == wanted.alignment && s.characterSize == wanted.characterSize &&
                      s.lineSpacing == wanted.lineSpacing && s.atlasGeneration == wanted.atlasGeneration &&
                      s.text == mesh.text;
    if (same) return entry.block;
    // A mesh without a font is stored as a built, empty block, so it is not tried again until one
    // of its compared fields changes.
    if (mesh.font)
        buildTextMeshBlock(mesh.text, *mesh.font, mesh.layoutSettings(), rasterSize, atlas, entry.block);
    else
        entry.block.quads.clear();
    wanted.text = mesh.text;
    // Read again after the build, which may have started a new generation.
    wanted.atlasGeneration = atlas.generation();
    s = std::move(wanted);
    entry.built = true;
    ++rebuilds_;
    return entry.block;
}

void TextCache::sweep(std::uint64_t frame, std::uint64_t frames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last drawn in frame 380 survives a sweep at frame 500 with a limit of 120, and
        // one from 379 is dropped. The difference is unsigned, so `frame` must not lie before a
        // stored lastFrame.
        if (!it->second.owner.get() || frame - it->second.lastFrame > frames)
            it = entries_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
