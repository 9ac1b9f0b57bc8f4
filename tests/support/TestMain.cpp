// The test programs' entry: GoogleTest with a private, writable home so no test touches the real one.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    char folder[] = "/tmp/velotrine-test-home.XXXXXX";
    const char* home = mkdtemp(folder);
    if (home) {
        setenv("HOME", home, 1);
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) unsetenv(name);
    }
    testing::InitGoogleTest(&argc, argv);
    int status = RUN_ALL_TESTS();
    std::error_code ignored;
    if (home) std::filesystem::remove_all(home, ignored);
    return status;
}
