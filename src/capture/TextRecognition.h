// Reading the text of a picture: the recognised lines of an image, top to bottom, then left to right.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "capture/OCRLine.h"
#include "platform/image/Image.h"
#include "platform/vision/TextRecognizer.h"

namespace velotrine {

// The lines of the image, boxes in its pixels, sorted stably by "y" then "x". Never fails: a
// recognizer that cannot run gives no lines.
std::vector<OCRLine> recognize(const Image& image, TextRecognizer& recognizer = TextRecognizer::shared());

// The same lines, or nothing when the recognizer could not run: for readers such as the payment
// guard that must not take a broken recognizer for a screen without text.
std::optional<std::vector<OCRLine>> recognizeChecked(const Image& image,
                                                     TextRecognizer& recognizer = TextRecognizer::shared());

// The lines read for work that nobody waits on (the app's periodic look at the screen): the
// recognizer reads them on one engine and keeps no more of itself warm for them.
std::vector<OCRLine> recognizeInBackground(const Image& image, TextRecognizer& recognizer);

// Observations with normalised, bottom-left boxes as records in pixels of a width × height image.
std::vector<OCRLine> linesFromObservations(const std::vector<TextObservation>& observations, int width, int height);

// The picture in the file at `path` (relative to the current folder); PNG and JPEG are read.
std::optional<Image> loadImage(const std::string& path);

} // namespace velotrine
