// Plays a short named sound of the desktop's sound theme, for events that want the owner's attention.
#pragma once

#include <string>

namespace velotrine {

class AlertSound {
public:
    virtual ~AlertSound() = default;
    // The desktop's sound player; plays nothing where there is none.
    static AlertSound& shared();
    // Starts the sound and returns at once. A sound that can't be played is not an error.
    virtual void play(const std::string& name) = 0;
};

} // namespace velotrine
