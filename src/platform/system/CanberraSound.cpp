// libcanberra plays on its own thread; a machine without a sound server or theme plays nothing,
// and that is logged once.
#include "platform/system/CanberraSound.h"

#include <canberra.h>

#include "log/Log.h"

namespace velotrine {

AlertSound& AlertSound::shared() {
    static auto* sound = new CanberraSound;
    return *sound;
}

CanberraSound::~CanberraSound() {
    if (context_) ca_context_destroy(context_);
}

void CanberraSound::play(const std::string& name) {
    std::lock_guard<std::mutex> hold(mutex_);
    if (failed_) return;
    if (!context_) {
        int made = ca_context_create(&context_);
        if (made == CA_SUCCESS) made = ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Velotrine", nullptr);
        if (made != CA_SUCCESS) {
            log(std::string("sound: can't play sounds: ") + ca_strerror(made));
            if (context_) ca_context_destroy(context_);
            context_ = nullptr;
            failed_ = true;
            return;
        }
    }
    int played = ca_context_play(context_, 0, CA_PROP_EVENT_ID, name.c_str(), nullptr);
    if (played != CA_SUCCESS) log("sound: can't play \"" + name + "\": " + ca_strerror(played));
}

} // namespace velotrine
