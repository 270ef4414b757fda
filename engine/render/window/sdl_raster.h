#pragma once
// Textured triangles drawn into a 32-bit canvas by the CPU, far faster than SDL's own triangles
// there: each pixel whose centre lies inside (as spans.h counts them) takes the nearest texel of an
// ARGB8888 picture at its place on it (mapped linearly, as SDL maps a triangle), tinted, blended
// over what the canvas holds.
#include <SDL.h>

#include <vector>

#include "engine/render/spans.h"

namespace engine::render::sdl {

void BlitTriangle(SDL_Surface* canvas, const SDL_Surface* picture, const SDL_Vertex& a, const SDL_Vertex& b,
                  const SDL_Vertex& c, std::vector<Span>& scratch);

}  // namespace engine::render::sdl
