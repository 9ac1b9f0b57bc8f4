// The self test as the program's "--self-test": off-screen drawing, the fonts, the report on standard output.
#include <cstdio>

#include <QGuiApplication>

#include "selfcheck/SelfTest.h"
#include "selfcheck/SelfTestInterruption.h"
#include "selfcheck/qt/DrawnScreens.h"
#include "ui/design/Brand.h"

namespace velotrine::SelfTest {

int run() {
    const SelfTestInterruption interruption;
    // The drawn screens need a GUI application for their fonts; it draws off screen whatever
    // display there is, and shows nothing.
    static char name[] = "Velotrine";
    static char platformOption[] = "-platform";
    static char platform[] = "offscreen";
    static char* arguments[] = {name, platformOption, platform, nullptr};
    int count = 3;
    const QGuiApplication application(count, arguments);
    Brand::registerFonts();

    SelfTestReport report(stdout, interruption.flag());
    const int status = runGroups(groups({DrawnScreens::lockScreen, DrawnScreens::transfer}), report);
    interruption.endProcessBySignal();
    return status;
}

} // namespace velotrine::SelfTest
