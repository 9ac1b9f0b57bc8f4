// OpenMP's max-active-levels of the calling thread set to zero: its parallel regions are inactive.
#include "platform/vision/OpenMPThreadLimit.h"

#include <dlfcn.h>

namespace velotrine::OpenMPThreadLimit {

void applyToThisThread() {
    // Looked up, not linked: the runtime comes with Tesseract, when Tesseract was built with it.
    using SetMaxActiveLevels = void (*)(int);
    static const auto setMaxActiveLevels =
        reinterpret_cast<SetMaxActiveLevels>(::dlsym(RTLD_DEFAULT, "omp_set_max_active_levels"));
    if (setMaxActiveLevels) setMaxActiveLevels(0);
}

} // namespace velotrine::OpenMPThreadLimit
