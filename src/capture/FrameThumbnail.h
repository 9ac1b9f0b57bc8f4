// The grey thumbnail of every captured frame, and the test that tells a changed picture from noise.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/image/Image.h"

namespace velotrine::FrameThumbnail {

constexpr int columns = 96;
constexpr int rows = 192;

// 96 × 192 bytes, row by row: the luma of the pixel near the centre of each cell.
std::vector<std::uint8_t> of(const Image& frame);

// True as soon as a second position differs by more than 18: one noisy sample, or a slow
// drift of the whole picture, is not a change.
bool differs(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);

} // namespace velotrine::FrameThumbnail
