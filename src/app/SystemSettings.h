// The System Settings links of the app's fixes; what opens them is the platform's matter.
#pragma once

#include <string>

namespace velotrine::SystemSettings {

// A pane of Privacy & Security.
inline std::string privacyPane(const std::string& anchor) {
    return "x-apple.systempreferences:com.apple.preference.security?" + anchor;
}
inline std::string bluetoothPrivacy() { return privacyPane("Privacy_Bluetooth"); }
inline std::string cameraPrivacy() { return privacyPane("Privacy_Camera"); }
inline std::string screenRecordingPrivacy() { return privacyPane("Privacy_ScreenCapture"); }
inline constexpr const char* bluetoothSettings = "x-apple.systempreferences:com.apple.BluetoothSettings";

} // namespace velotrine::SystemSettings
