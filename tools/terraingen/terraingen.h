// terraingen: the scene script of a mission's ground, written from a short description.
//
// The ground is a square of `size` world units from the world's origin towards +x and -z,
// cut into nodes of `cell` units a side, each a model of quads x quads squares in world
// coordinates (the nodes stand at the origin), filed in the parent world and marked can-modify.
// Description lines ('#' starts a comment), applied in order:
//   GROUND name parent size cell quads   first: the node names' stem and the world they join
//   HILL x z radius height               adds a raised-cosine bump
//   FLAT x0 z0 x1 z1 height              the heights inside the rectangle
//   RAMP x0 z0 x1 z1 h0 h1 x|z           heights from h0 at the low edge to h1 at the high edge
//   BASIN x z radius depth               lowers the ground into a bowl down to -depth
//   SURFACE x0 z0 x1 z1 type             squares whose centre is inside get the surface type
//   LOOK type TEXTURE name | COLOR r g b how a surface type is drawn (colours 0..255)
//   SHEET name x0 z0 x1 z1 height type   a flat node of squares (a lake's water)
//   BOX name x0 y0 z0 x1 y1 z1 type [TEXTURE name | COLOR r g b]
//                                        a box node, all six faces outward (walls, a roof), in
//                                        its type's look or its own
// Surface types are the names of the engine's table: default, water, seafloor, quicksand,
// lava, fire. Rectangles may be given in either corner order. Limits: size up to 4096, at most
// 64 x 64 nodes, 16 x 16 squares a node.
// No state; any thread.
#pragma once

#include <string>

namespace tools {

// The script, or false with "file:line: reason" in error.
bool TerrainScript(const std::string& description, const std::string& file, std::string* script,
                   std::string* error);

}  // namespace tools
