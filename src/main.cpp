// The process entry: picks the face of the program from the first argument.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/HeadlessApp.h"
#include "app/HelperCheck.h"
#include "capture/MirrorCommand.h"
#include "engine/AppInfo.h"
#include "payments/GuardFixtureCheck.h"
#include "platform/vision/OpenMPThreadLimit.h"

int main(int argc, char** argv) {
    using namespace velotrine;
    OpenMPThreadLimit::ensure(argv);
    if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("Velotrine %s\n", AppInfo::version().c_str());
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--helper-check") == 0) {
        return HelperCheck::command(argc >= 3 && std::strcmp(argv[2], "run") == 0);
    }
    // Until the graphical app exists, the program without arguments is the app without its windows.
    if (argc < 2) return HeadlessApp::run();
    if (argc >= 2 && std::strcmp(argv[1], "--guard-check") == 0) {
        return PaymentGuard::checkFixtures(argc >= 3 ? argv[2] : "");
    }
    // A first word that is no option names a command-line tool; anything else starts the app.
    if (argc >= 2 && argv[1][0] != '-' && mirrorCommand(std::vector<std::string>(argv, argv + argc))) return 0;
    return 0;
}
