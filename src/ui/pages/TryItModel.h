// What the try-it page shows for a state and a quick-test model: the test button, the hint, the
// test's lines, its summary, the open-at-login choice and the phone picture. Plain data.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/PhoneTest.h"

namespace velotrine {

struct TryItModel {
    std::string buttonLabel;
    bool buttonEnabled = false;
    bool resumeShown = false; // "Turn control back on" beside the test button
    std::optional<std::string> hint;
    std::vector<PhoneTest::Line> lines;
    std::optional<std::string> summary;
    bool passed = false; // the summary is the green one, and the open-at-login choice shows
    bool openAtLogin = false;
    SharedImage image;

    // The model the page draws: the state's faked result when it has one, else `test`.
    static const PhoneTest& shown(const AppState& state, const PhoneTest& test);
    static TryItModel of(const AppState& state, const PhoneTest& test);

    // Steps 1 to 3 (Bluetooth, the screen, the pairing) are done, or the state is a demo.
    static bool phoneSetUp(const AppState& state);
};

} // namespace velotrine
