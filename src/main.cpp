// The process entry: picks the face of the program from the first argument.
#include <cstdio>
#include <cstring>

#include "engine/AppInfo.h"
#include "engine/StandaloneEngine.h"

int main(int argc, char** argv) {
    using namespace velotrine;
    if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("Velotrine %s\n", AppInfo::version().c_str());
        return 0;
    }
    // Until the graphical app exists, the program without arguments is the engine.
    if (argc < 2) return StandaloneEngine::run();
    return 0;
}
