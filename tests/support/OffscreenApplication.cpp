#include "support/OffscreenApplication.h"

#include <cstdlib>

#include <QApplication>

namespace velotrine::testing {

void ensureOffscreenApplication() {
    if (QCoreApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char program[] = "velotrine_tests";
    static char* argv[] = {program, nullptr};
    new QApplication(argc, argv);
}

} // namespace velotrine::testing
