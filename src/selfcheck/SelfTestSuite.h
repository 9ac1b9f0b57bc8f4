// The self test's private user-defaults suite, removed with any folder its first write made.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/defaults/Defaults.h"

namespace velotrine {

class SelfTestSuite {
public:
    // Opens "velotrine.selftest." + this process's id.
    SelfTestSuite();
    // Removes the suite's persistent domain, and the folders that did not exist before it was opened
    // when nothing else has been put into them since.
    ~SelfTestSuite();
    SelfTestSuite(const SelfTestSuite&) = delete;
    SelfTestSuite& operator=(const SelfTestSuite&) = delete;

    // Nothing when the platform refused to open it.
    Defaults* defaults() const { return defaults_.get(); }
    static std::string name();

private:
    std::unique_ptr<Defaults> defaults_;
    std::vector<std::string> missingFolders_; // deepest first
};

} // namespace velotrine
