#pragma once
// What the software renderer's drawing of turned art reads of a texture: its pixels, and where
// they are clear, of one colour or mixed.

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace platform {

/// The art cut into blocks of kBlock x kBlock texels, each known to be clear, one colour or
/// mixed, counting the row and column just past it too: a bilinear sample whose first texel
/// lies in a clear block reads only transparency, and one in a block of one colour reads that
/// colour. Flat cartoon art is mostly such blocks, so turned art is drawn without sampling them.
struct Blocks {
    static constexpr int kBlock = 8;
    enum Kind : Uint8 { Clear, Mixed, Solid };
    int columns = 0;
    int rows = 0;
    std::vector<Uint8> kinds;     // row by row
    std::vector<Uint32> colours;  // a Solid block's colour, ARGB8888

    /// Worked out from `texel(x, y)`, each texel as ARGB8888.
    template <class Texel>
    static Blocks of(int width, int height, Texel texel);
    std::size_t at(int x, int y) const {
        return static_cast<std::size_t>((y / kBlock) * columns + x / kBlock);
    }
};

/// Pixels in memory, four bytes each in SDL_PIXELFORMAT_ARGB8888 order.
struct PixelView {
    const Uint8* pixels = nullptr;
    int pitch = 0;  // bytes from one row to the next
    int width = 0;
    int height = 0;
    const Blocks* blocks = nullptr;
};

template <class Texel>
Blocks Blocks::of(int width, int height, Texel texel) {
    Blocks b;
    b.columns = (width + kBlock - 1) / kBlock;
    b.rows = (height + kBlock - 1) / kBlock;
    b.kinds.assign(static_cast<std::size_t>(b.columns * b.rows), Clear);
    b.colours.assign(b.kinds.size(), 0);
    for (int by = 0; by < b.rows; ++by)
        for (int bx = 0; bx < b.columns; ++bx) {
            const Uint32 first = texel(bx * kBlock, by * kBlock);
            bool clear = true, solid = true;
            const int lastX = std::min(width - 1, (bx + 1) * kBlock);
            const int lastY = std::min(height - 1, (by + 1) * kBlock);
            for (int y = by * kBlock; y <= lastY; ++y)
                for (int x = bx * kBlock; x <= lastX; ++x) {
                    const Uint32 t = texel(x, y);
                    clear = clear && (t >> 24) == 0;
                    solid = solid && t == first;
                }
            const std::size_t i = static_cast<std::size_t>(by * b.columns + bx);
            b.kinds[i] = clear ? Clear : solid ? Solid : Mixed;
            b.colours[i] = first;
        }
    return b;
}

}  // namespace platform
