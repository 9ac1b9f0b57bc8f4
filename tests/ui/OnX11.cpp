// The X server is asked directly, on a connection of the test's own, so what the tests see is
// what a window manager would find.
#include "OnX11.h"

#include <cstdlib>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <xcb/xcb.h>

#include "platform/windows/X11Connection.h"
#include "support/Xvfb.h"
#include "ui/Brand.h"

namespace velotrine::testing {

bool ensureX11Application() {
    if (QCoreApplication::instance()) return QGuiApplication::platformName() == QStringLiteral("xcb");
    if (!Xvfb::shared().running()) return false;
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    static int argc = 1;
    static char program[] = "ui_tests";
    static char* argv[] = {program, nullptr};
    new QApplication(argc, argv); // kept for the life of the test program
    Brand::registerFonts(VELOTRINE_BUNDLE "/Contents/Resources");
    return true;
}

std::vector<const QWidget*> tabRound(QWidget& window, std::initializer_list<int> keys) {
    QPointer<QWidget> shown(&window);
    auto focus = [&]() -> QWidget* { return QApplication::focusWidget() ? QApplication::focusWidget() : shown.data(); };
    const QWidget* first = focus();
    std::vector<const QWidget*> visited;
    do {
        QTest::keyClick(focus(), Qt::Key_Tab);
        visited.push_back(focus());
        for (int key : keys) {
            if (shown && shown->isVisible()) QTest::keyClick(focus(), static_cast<Qt::Key>(key));
        }
    } while (shown && shown->isVisible() && focus() != first && visited.size() < 20);
    return visited;
}

namespace {

std::optional<std::vector<std::uint32_t>> property(const QWidget& window, const char* name, xcb_atom_t type) {
    X11Connection x;
    if (!x.ok()) return std::nullopt;
    auto cookie = xcb_get_property(x.get(), 0, static_cast<xcb_window_t>(window.winId()), x.atom(name), type, 0, 64);
    XReply reply(xcb_get_property_reply(x.get(), cookie, nullptr));
    if (!reply || reply->format != 32) return std::nullopt;
    auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.value));
    return std::vector<std::uint32_t>(values, values + xcb_get_property_value_length(reply.value) / 4);
}

} // namespace

std::vector<std::string> windowManagerStates(const QWidget& window) {
    X11Connection x;
    std::vector<std::string> names;
    for (std::uint32_t atom : property(window, "_NET_WM_STATE", XCB_ATOM_ATOM).value_or(std::vector<std::uint32_t>{})) {
        XReply reply(xcb_get_atom_name_reply(x.get(), xcb_get_atom_name(x.get(), atom), nullptr));
        if (reply) names.emplace_back(xcb_get_atom_name_name(reply.value), xcb_get_atom_name_name_length(reply.value));
    }
    return names;
}

std::optional<std::uint32_t> windowManagerDesktop(const QWidget& window) {
    auto values = property(window, "_NET_WM_DESKTOP", XCB_ATOM_CARDINAL);
    if (!values || values->empty()) return std::nullopt;
    return values->front();
}

} // namespace velotrine::testing
