// The process entry: picks the face of the program from the first argument.
#include <cstdio>
#include <cstring>

#include "engine/AppInfo.h"
#include "payments/GuardFixtureCheck.h"

int main(int argc, char** argv) {
    using namespace velotrine;
    if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("Velotrine %s\n", AppInfo::version().c_str());
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--guard-check") == 0) {
        return PaymentGuard::checkFixtures(argc >= 3 ? argv[2] : "");
    }
    return 0;
}
