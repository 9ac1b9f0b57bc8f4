// The checks of the phone-screen judgements: lock screen, pointer, Settings, error wording and quarantine.
#include <cmath>
#include <string>
#include <vector>

#include "app/Explain.h"
#include "app/HelperCheck.h"
#include "app/PhoneScreen.h"
#include "app/PhoneTest.h"
#include "app/PointerCheck.h"
#include "capture/TextRecognition.h"
#include "selfcheck/SelfTest.h"

namespace velotrine::SelfTest {

namespace {

using Texts = std::vector<std::string>;

struct ScreenCase {
    const char* name;
    Texts lines;
    double meanLuma;
    PhoneScreen expected;
};

const std::vector<ScreenCase> screenCases{
    {"lock screen: clock and weekday date", {"9:41", "Monday 12 October"}, 0.4, PhoneScreen::locked},
    {"lock screen with a notification", {"9:41", "Monday, October 12", "Messages", "Robin: see you"}, 0.4,
     PhoneScreen::locked},
    {"passcode screen", {"Enter Passcode", "Emergency", "Cancel"}, 0.2, PhoneScreen::locked},
    {"black frame is a sleeping screen", {}, 0.005, PhoneScreen::off},
    {"home screen is awake",
     {"9:41", "FaceTime", "Calendar", "Photos", "Camera", "Mail", "Notes", "Reminders", "Clock", "News", "Maps",
      "Settings"},
     0.5, PhoneScreen::awake},
    {"Settings is awake", {"9:41", "Settings", "General", "Accessibility"}, 0.9, PhoneScreen::awake},
    {"calendar widget isn't a lock screen", {"MONDAY", "12", "9:41"}, 0.6, PhoneScreen::awake},
};

// The "text" of every recognised line that has one, in order.
Texts recognisedTexts(const Image& image) {
    Texts texts;
    for (const OCRLine& line : recognize(image)) {
        if (line.contains("text") && line["text"].is_string()) texts.push_back(line["text"].get<std::string>());
    }
    return texts;
}

constexpr int frameWidth = 390;
constexpr int frameHeight = 845;

std::uint8_t greyLevel(double grey) { return static_cast<std::uint8_t>(std::lround(grey * 255)); }

// A 390 × 845 grey frame, 0.85 (0.2 when `shift`), with a 36-pixel dot of grey 0.35 centred at
// `dotAt` (fractions of the frame, y from the top) when one is given.
Image image(std::optional<PointerCheck::Point> dotAt, bool shift) {
    Image frame = Image::blank(frameWidth, frameHeight);
    const double radius = 18;
    for (int y = 0; y < frameHeight; ++y) {
        std::uint8_t* row = frame.row(y);
        for (int x = 0; x < frameWidth; ++x) {
            bool onDot = false;
            if (dotAt) {
                const double dx = x + 0.5 - dotAt->x * frameWidth;
                const double dy = y + 0.5 - dotAt->y * frameHeight;
                onDot = dx * dx + dy * dy <= radius * radius;
            }
            const std::uint8_t level = greyLevel(onDot ? 0.35 : shift ? 0.2 : 0.85);
            row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = level;
            row[x * 4 + 3] = 255;
        }
    }
    return frame;
}

using Thumbnail = std::optional<std::vector<std::uint8_t>>;

Thumbnail thumbnail(std::optional<PointerCheck::Point> dotAt, bool shift) {
    return PointerCheck::gray(image(dotAt, shift), PointerCheck::width, PointerCheck::height);
}

} // namespace

void screen(SelfTestReport& report, const Drawing& lockScreen) {
    for (const ScreenCase& fixture : screenCases) {
        report.check(PhoneScreen::classify(fixture.lines, fixture.meanLuma) == fixture.expected, fixture.name);
    }
    std::optional<Image> drawn = lockScreen ? lockScreen() : std::nullopt;
    if (!drawn) {
        report.fail("drawn lock screen renders");
        return;
    }
    const Texts texts = recognisedTexts(*drawn);
    const std::optional<double> luma = PhoneScreen::meanLuma(*drawn);
    report.check(PhoneScreen::classify(texts, luma) == PhoneScreen::locked, "drawn lock screen, read by Vision",
                 [&] { return SelfTestReport::quotedList(texts); });
}

void pointer(SelfTestReport& report) {
    const Thumbnail a = thumbnail(PointerCheck::a, false);
    const Thumbnail b = thumbnail(PointerCheck::b, false);
    const Thumbnail even = thumbnail(std::nullopt, false);
    const Thumbnail shifted = thumbnail(std::nullopt, true);
    // A pair with a thumbnail missing fails whichever way the check expects.
    auto moved = [](const Thumbnail& before, const Thumbnail& after, bool expected) {
        return before && after && PointerCheck::pointerMoved(*before, *after) == expected;
    };
    report.check(moved(a, b, true), "pointer seen moving from a to b");
    report.check(moved(even, even, false), "nothing moved");
    report.check(moved(even, shifted, false), "the whole screen changing isn't the pointer");
    report.check(moved(a, a, false), "pointer stayed put");
}

void settings(SelfTestReport& report) {
    struct Case {
        const char* name;
        Texts texts;
        bool expected;
    };
    const std::vector<Case> cases{
        {"Settings main page", {"Settings", "Apple Account", "Airplane Mode", "Wi-Fi", "Bluetooth", "General"}, true},
        {"Settings, AssistiveTouch page", {"Touch", "AssistiveTouch", "Idle Opacity"}, true},
        {"Spotlight results listing Settings", {"Settings", "Top Hit", "Siri Suggestions", "General"}, false},
        {"Home screen with the Settings icon", {"FaceTime", "Calendar", "Photos", "Settings"}, false},
    };
    for (const Case& fixture : cases) {
        report.check(PhoneTest::looksLikeSettings(fixture.texts) == fixture.expected, fixture.name);
    }
}

void explain(SelfTestReport& report) {
    struct Case {
        const char* name;
        const char* error;
        int status;
        const char* phrase;
        bool atStart;
    };
    const std::vector<Case> cases{
        {"explain: paused", "Velotrine is paused: \u2026", 423, "Control is paused", true},
        {"explain: no Bluetooth", "no iPhone connected over Bluetooth and no screen on USB: pair \"Velotrine\"", 400,
         "isn't connected over Bluetooth", false},
        {"explain: unmatched", "could not tell which Bluetooth connection is iPhone: unlock it", 400,
         "can't tell it apart", false},
        {"explain: engine down", "could not connect", 0, "isn't answering", false},
    };
    for (const Case& fixture : cases) {
        const std::string sentence = Explain::actionError(fixture.error, fixture.status);
        const bool found = fixture.atStart ? sentence.starts_with(fixture.phrase)
                                           : sentence.find(fixture.phrase) != std::string::npos;
        report.check(found, fixture.name);
    }
}

void helper(SelfTestReport& report) {
    report.check(HelperCheck::parseFlags("0081;6acc5795;Safari;") == 0x81u, "quarantine flags read");
    const auto approved = HelperCheck::parseFlags("00c1;6acc5795;Safari;");
    report.check(approved && (*approved & 0x40u) != 0, "quarantine: approved bit");
    report.check(!HelperCheck::parseFlags(""), "quarantine: none");
    report.check(!HelperCheck::needsApproval(std::nullopt),
                 "helper: app not quarantined (built here, or quarantine cleared)");
    report.check(!HelperCheck::needsApproval(0xC1u), "helper: app approved by its owner");
    report.check(HelperCheck::needsApproval(0x81u), "helper: app downloaded, not approved yet");
}

} // namespace velotrine::SelfTest
