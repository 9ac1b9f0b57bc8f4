// mkdtemp for the folder, remove_all for the clean-up.
#include "support/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>

namespace velotrine::testing {

TemporaryFolder::TemporaryFolder() {
    char name[] = "/tmp/velotrine-test.XXXXXX";
    if (const char* made = mkdtemp(name)) path_ = made;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

} // namespace velotrine::testing
