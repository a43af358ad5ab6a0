// The plain per-pixel drawing loops the renderer's fast paths are checked against.
#pragma once

#include "render/renderer.h"

namespace render::reference {

void blit(const Pixels& src, int x, int y);
void draw_transformed(const Pixels& src, bool filtered, bool mipmapped, double x, double y, int hx,
                      int hy);
void fill_span(int y, int x0, int x1);

}  // namespace render::reference
