/*
 * Paints small images from character maps, where each character selects one of four palette
 * colours. The two public functions only choose a map and a palette; Paint then resizes the target
 * to the map and sets every pixel, so nothing the image held before remains. Tool pictures use a
 * fully transparent ground, while axis letters use the key colour as theirs.
 */
#include "core/vector/scene3d/scene3d_pictures.h"

#include <algorithm>
#include <string_view>

namespace zenk {
namespace {

// One character a pixel: '.' the ground, '#' ink, '+' the accent, 'w' a white halo.

constexpr std::string_view kSelect[] = {
    "........................", "........................", "........#...............",
    "........##..............", "........#w#.............", "........#ww#............",
    "........#www#...........", "........#wwww#..........", "........#wwwww#.........",
    "........#wwwwww#........", "........#wwwwwww#.......", "........#wwww#####......",
    "........#ww#w#..........", "........#w#.#w#.........", "........##..#w#.........",
    "........#....#w#........", ".............#w#........", "..............##........",
    "........................", "........................",
};

// The map's own size becomes the picture's size. A tool map must therefore stay 24 characters by
// 20 rows to agree with kToolPictureWidth and kToolPictureHeight, which nothing here checks.
constexpr std::string_view kMove[] = {
    "........................", "...........#............", "..........###...........",
    ".........#####..........", "...........#............", "...........#............",
    ".....#.....#.....#......", "....##.....#.....##.....", "...###############+#....",
    "....##.....#.....##.....", ".....#.....#.....#......", "...........#............",
    "...........#............", ".........#####..........", "..........###...........",
    "...........#............", "........................", "........................",
    "........................", "........................",
};

constexpr std::string_view kRotate[] = {
    "........................", "........................", "..........#####.........",
    "........##.....##.......", ".......#.........#......", "......#...........#.....",
    ".....#.............#....", ".....#.............#....", "....###............#....",
    "...#####...........#....", "..#######..........#....", "....................#...",
    "......+.............#...", "......#............#....", ".......#..........#.....",
    "........##......##......", "..........######........", "........................",
    "........................", "........................",
};

// The letter maps are solid 9 x 7 blocks of ink and halo without a '.', so the key colour appears
// only if a map gains a ground character or a short row.
constexpr std::string_view kAxisX[] = {
    "wwwwwwwww", "w##www##w", "ww##w##ww", "www###www", "ww##w##ww", "w##www##w", "wwwwwwwww",
};
constexpr std::string_view kAxisY[] = {
    "wwwwwwwww", "w##www##w", "ww##w##ww", "www###www", "wwww#wwww", "wwww#wwww", "wwwwwwwww",
};
constexpr std::string_view kAxisZ[] = {
    "wwwwwwwww", "w#######w", "wwwww##ww", "wwww##www", "www##wwww", "w#######w", "wwwwwwwww",
};

// The palettes below are filled by position, so the order of these fields matters.
struct TPalette {
  std::uint32_t ground;
  std::uint32_t ink;
  std::uint32_t accent;
  std::uint32_t halo;
};

// The row count is deduced from the array, which lets the 20-row tools and the 7-row letters share
// this code.
template <std::size_t Rows>
void Paint(CImage32& image, const std::string_view (&rows)[Rows], const TPalette& palette) {
  // The first row sets the width: a longer row is cut off there and a shorter one is filled up
  // with ground.
  const auto width = static_cast<std::int32_t>(rows[0].size());
  image.Resize(width, static_cast<std::int32_t>(Rows));
  for (std::size_t y = 0; y < Rows; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      const char c =
          x < static_cast<std::int32_t>(rows[y].size()) ? rows[y][static_cast<std::size_t>(x)] : '.';
      // Ground is the starting colour, so a character outside the legend also paints as ground.
      std::uint32_t color = palette.ground;
      if (c == '#') color = palette.ink;
      if (c == '+') color = palette.accent;
      if (c == 'w') color = palette.halo;
      image.SetPixel(x, static_cast<std::int32_t>(y), color);
    }
  }
}

}  // namespace

void DrawToolPicture(CImage32& image, std::int32_t tool) {
  constexpr TPalette palette{0x00000000, 0xff202020, 0xffd02020, 0xffffffff};
  if (tool == 1) return Paint(image, kMove, palette);
  if (tool == 2) return Paint(image, kRotate, palette);
  Paint(image, kSelect, palette);
}

void DrawAxisMarker(CImage32& image, std::int32_t axis) {
  // Each letter in its own colour on a white halo, legible over any object.
  constexpr TPalette kX{kAxisMarkerKey, 0xffd02020, 0xffd02020, 0xffffffff};
  constexpr TPalette kY{kAxisMarkerKey, 0xff10a010, 0xff10a010, 0xffffffff};
  // Ink must differ from kAxisMarkerKey, or the renderer would skip the letter itself; this blue
  // is 0xff2050e0 against the key 0xff0000ff. The accent repeats the ink because the letters
  // contain no '+'.
  constexpr TPalette kZ{kAxisMarkerKey, 0xff2050e0, 0xff2050e0, 0xffffffff};
  if (axis == 1) return Paint(image, kAxisY, kY);
  if (axis == 2) return Paint(image, kAxisZ, kZ);
  Paint(image, kAxisX, kX);
}

}  // namespace zenk
