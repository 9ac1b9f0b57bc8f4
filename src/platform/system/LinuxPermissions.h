// The permissions as Linux has them: bluetoothd's answer on the system bus, access to the video
// device nodes, and an X server that can composite windows.
#pragma once

#include <atomic>

#include "platform/system/Permissions.h"

namespace velotrine {

class LinuxPermissions final : public Permissions {
public:
    Status bluetooth() override;
    Status camera() override;
    Status screenRecording() override;
    void requestCamera(std::function<void(bool granted)> answer) override;
    bool requestScreenRecording() override;

private:
    std::atomic<bool> cameraDenialLogged_{false};
};

} // namespace velotrine
