// libcanberra plays on its own thread; a machine without a sound server or theme plays nothing,
// and says so once in the log. Its ALSA driver's library prints every error on standard error by
// default, a dozen lines each time a sound finds no device: those lines are caught here instead,
// and the first of a failed sound goes into that one log line.
#include "platform/system/CanberraSound.h"

#include <cstdarg>
#include <cstdio>
#include <optional>
#include <utility>

#include <alsa/asoundlib.h>
#include <canberra.h>

#include "log/Log.h"

namespace velotrine {

namespace {

// What libasound reported since it was last asked; its handler is one for the whole process and
// runs on whichever thread called the library.
std::mutex alsaLock;
std::optional<std::string> firstAlsaError;

void keepAlsaError(const char*, int, const char*, int, const char* format, ...) {
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    std::lock_guard<std::mutex> hold(alsaLock);
    if (!firstAlsaError) firstAlsaError = text;
}

std::optional<std::string> takeAlsaError() {
    std::lock_guard<std::mutex> hold(alsaLock);
    return std::exchange(firstAlsaError, std::nullopt);
}

} // namespace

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
        snd_lib_error_set_handler(keepAlsaError);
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
    takeAlsaError(); // what an earlier sound's playing reported is not about this one
    int played = ca_context_play(context_, 0, CA_PROP_EVENT_ID, name.c_str(), nullptr);
    std::optional<std::string> alsa = takeAlsaError();
    if (played == CA_SUCCESS) {
        lastFailure_.clear();
        return;
    }
    std::string failure = "sound: can't play \"" + name + "\": " + ca_strerror(played) + (alsa ? " (ALSA: " + *alsa + ")" : "");
    if (failure != lastFailure_) log(failure); // the same failure again, question after question, is no news
    lastFailure_ = std::move(failure);
}

} // namespace velotrine
