// The process entry: picks the face of the program from the first argument, before anything else runs.
#include <cstdio>
#include <string>
#include <vector>

#include "app/HelperCheck.h"
#include "capture/MirrorCommand.h"
#include "engine/AppInfo.h"
#include "payments/GuardFixtureCheck.h"
#include "platform/system/Allocator.h"
#include "platform/vision/TextRecognizer.h"
#include "selfcheck/Screenshots.h"
#include "selfcheck/SelfTest.h"
#include "ui/app/VelotrineApp.h"

namespace {

int dispatch(int argc, char** argv) {
    using namespace velotrine;
    const std::vector<std::string> arguments(argv, argv + argc);
    if (arguments.size() >= 2) {
        const std::string& first = arguments[1];
        if (first == "--version") {
            std::printf("Velotrine %s\n", AppInfo::version().c_str());
            return 0;
        }
        if (first == "--helper-check") return HelperCheck::command(arguments.size() >= 3 && arguments[2] == "run");
        if (first == "--guard-check") return PaymentGuard::checkFixtures(arguments.size() >= 3 ? arguments[2] : "");
        if (first == "--self-test") return SelfTest::run();
        if (first == "--render-steps") return Screenshots::render({arguments.begin() + 2, arguments.end()});
        // A first word that is no option may name a command-line tool; one it does not know starts the app.
        if (!first.starts_with('-') && mirrorCommand(arguments)) return 0;
    }
    return VelotrineApp::run(argc, argv);
}

} // namespace

int main(int argc, char** argv) {
    velotrine::Allocator::returnFreedMemory();
    const int status = dispatch(argc, argv);
    velotrine::TextRecognizer::prepareForExit();
    return status;
}
