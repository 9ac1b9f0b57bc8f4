// The parts of a screen that are read one at a time: the layout's lines, cut where words stand far apart.
#pragma once

#include <vector>

#include "platform/image/Image.h"
#include "platform/vision/TextPolarity.h"

namespace velotrine {

// One line of the layout: the boxes of its words, left to right, and the height of its small
// letters, all in pixels of the screen.
struct LayoutLine {
    std::vector<PixelRect> words;
    double xHeight = 0;
};

namespace TextRegions {

// The lines cut into runs of words wherever two words stand further apart than a word space
// (an icon and its label, a label and its value on the far side of a row), in the lines' order,
// without the runs that are shapes, which the recognizer would read as letters: those mostly of
// ink (colour bars, progress bars, filled shapes), and icons beside their labels.
std::vector<PixelRect> of(const std::vector<LayoutLine>& lines, const GreyImage& screen);

// The smallest box that holds both.
PixelRect covering(PixelRect a, PixelRect b);

} // namespace TextRegions
} // namespace velotrine
