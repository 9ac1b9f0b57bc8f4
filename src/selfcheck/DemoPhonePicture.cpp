#include "selfcheck/DemoPhonePicture.h"

#include <QImage>
#include <QString>

#include "app/TryIt.h"
#include "capture/TextRecognition.h"
#include "ui/design/QtPixels.h"
#include "ui/illustrations/DemoSettingsScreen.h"

namespace velotrine {

namespace {

constexpr std::size_t labelTexts = 4;
constexpr double drawnScale = 3;

QImage drawnSettingsScreen() { return DemoSettingsScreen::image((DemoSettingsScreen::designSize * drawnScale).toSize()); }

SharedImage pictureFrom(const QImage& picture) {
    if (picture.isNull()) return nullptr;
    return std::make_shared<const Image>(QtPixels::toImage(picture));
}

std::vector<std::string> readableTexts(const SharedImage& image) {
    if (!image) return {};
    std::vector<std::string> texts;
    for (const OCRLine& line : recognize(*image)) texts.push_back(line.value("text", ""));
    return TryIt::readable(texts);
}

} // namespace

DemoPhonePicture DemoPhonePicture::choose(const std::optional<std::string>& path) {
    SharedImage image;
    if (path) image = pictureFrom(QImage(QString::fromStdString(*path)));
    if (!image) image = pictureFrom(drawnSettingsScreen());
    return {image, labelFor(readableTexts(image))};
}

std::string DemoPhonePicture::labelFor(const std::vector<std::string>& readable) {
    std::string label = "USB cable. It can read: ";
    for (std::size_t i = 0; i < readable.size() && i < labelTexts; ++i) label += (i ? ", " : "") + readable[i];
    return label;
}

} // namespace velotrine
