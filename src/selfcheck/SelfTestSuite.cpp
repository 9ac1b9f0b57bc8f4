// The private suite lives only as long as the two checks that need it.
#include "selfcheck/SelfTestSuite.h"

#include <filesystem>

#include <unistd.h>

#include "platform/paths/Paths.h"

namespace velotrine {

namespace fs = std::filesystem;

SelfTestSuite::SelfTestSuite() : defaults_(Defaults::suite(name())) {
    std::error_code error;
    for (fs::path folder = fs::path(Paths::current().defaultsFile(name())).parent_path();
         !folder.empty() && folder != folder.root_path() && !fs::exists(folder, error); folder = folder.parent_path()) {
        missingFolders_.push_back(folder.string());
    }
}

SelfTestSuite::~SelfTestSuite() {
    if (defaults_) defaults_->removePersistentDomain();
    for (const std::string& folder : missingFolders_) ::rmdir(folder.c_str()); // fails while not empty
}

std::string SelfTestSuite::name() { return "velotrine.selftest." + std::to_string(::getpid()); }

} // namespace velotrine
