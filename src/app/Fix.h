// What the button of a checklist item, a notice or a setup page does; every fix runs through AppState::perform.
#pragma once

namespace velotrine {

class Fix {
public:
    enum class Kind {
        step,                 // open the setup window at a page (1 to 6)
        allowBluetooth,       // ask for the Bluetooth permission
        bluetoothPrivacy,     // open Privacy & Security › Bluetooth
        bluetoothSettings,    // open the Bluetooth settings
        allowCamera,          // ask for the camera permission (the USB screen)
        cameraPrivacy,        // open Privacy & Security › Camera
        airplaySettings,      // open the AirPlay Receiver settings
        allowScreenRecording, // ask for the screen-recording permission
        checkPointer,         // run the AssistiveTouch pointer check
        moveToApplications,   // move the app into the Applications folder
        approveHelper,        // run the helper once to learn whether the system lets it run
        reconnect,            // reconnect the phone or match it again
        resume,               // resume control after a pause
        test,                 // run the quick phone test
    };

    static constexpr Fix step(int page) { return Fix(Kind::step, page); }

    constexpr Kind kind() const { return kind_; }
    // The setup page of a `step` fix; 0 for every other kind.
    constexpr int page() const { return page_; }

    friend constexpr bool operator==(const Fix&, const Fix&) = default;

    // The fixes without a page, by name: Fix::reconnect, Fix::test, …
    static const Fix allowBluetooth, bluetoothPrivacy, bluetoothSettings, allowCamera, cameraPrivacy, airplaySettings,
        allowScreenRecording, checkPointer, moveToApplications, approveHelper, reconnect, resume, test;

private:
    constexpr explicit Fix(Kind kind, int page = 0) : kind_(kind), page_(page) {}
    Kind kind_;
    int page_ = 0;
};

inline constexpr Fix Fix::allowBluetooth{Kind::allowBluetooth};
inline constexpr Fix Fix::bluetoothPrivacy{Kind::bluetoothPrivacy};
inline constexpr Fix Fix::bluetoothSettings{Kind::bluetoothSettings};
inline constexpr Fix Fix::allowCamera{Kind::allowCamera};
inline constexpr Fix Fix::cameraPrivacy{Kind::cameraPrivacy};
inline constexpr Fix Fix::airplaySettings{Kind::airplaySettings};
inline constexpr Fix Fix::allowScreenRecording{Kind::allowScreenRecording};
inline constexpr Fix Fix::checkPointer{Kind::checkPointer};
inline constexpr Fix Fix::moveToApplications{Kind::moveToApplications};
inline constexpr Fix Fix::approveHelper{Kind::approveHelper};
inline constexpr Fix Fix::reconnect{Kind::reconnect};
inline constexpr Fix Fix::resume{Kind::resume};
inline constexpr Fix Fix::test{Kind::test};

} // namespace velotrine
