#pragma once
// Art drawn turned, mirrored or scaled straight onto the pixels of SDL's software renderer, in
// one pass over the pixels it covers. SDL's own way makes a turned copy of the whole texture
// every frame and then blends all of it, transparent corners included: for the finale's large
// turning sunburst that is half of a frame. Here each covered pixel is sampled (bilinear, as SDL
// does) and blended once, and texels that are fully transparent cost next to nothing.

#include <SDL.h>

#include "platform/TextureCache.h"

namespace platform {

/// Where a sprite's rectangle lies on the target: `width` x `height` pixels about the centre,
/// turned clockwise by `angle` degrees (as SDL turns) and mirrored before turning.
struct TurnedRect {
    float centreX = 0.0f, centreY = 0.0f;
    float width = 0.0f, height = 0.0f;
    float angle = 0.0f;
    bool flipX = false, flipY = false;
};

/// Blends the `source` part of `art` over the part `part` of `rect` (x and y from the rect's
/// top-left before mirroring and turning, in its pixels), multiplied by `tint`, onto `target`
/// within `clip`. False, drawing nothing, when the target is not a 32-bit RGB surface this knows
/// (the caller then lets SDL draw it).
bool blendTurned(SDL_Surface& target, const SDL_Rect& clip, const PixelView& art,
                 const SDL_Rect& source, const SDL_FRect& part, const TurnedRect& rect,
                 SDL_Color tint);

/// Whether blendTurned() draws on `target`.
bool canBlendOnto(const SDL_Surface& target);

}  // namespace platform
