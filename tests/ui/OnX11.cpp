// The X server is asked directly, on a connection of the test's own, so what the tests see is
// what a window manager would find.
#include "OnX11.h"

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <xcb/xcb.h>

#include "platform/windows/X11Connection.h"
#include "support/Xvfb.h"
#include "ui/design/Brand.h"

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

std::string atomName(X11Connection& x, std::uint32_t atom) {
    XReply reply(xcb_get_atom_name_reply(x.get(), xcb_get_atom_name(x.get(), atom), nullptr));
    return reply ? std::string(xcb_get_atom_name_name(reply.value), xcb_get_atom_name_name_length(reply.value)) : std::string();
}

std::vector<std::uint32_t> property(const QWidget& window, const char* name, xcb_atom_t type) {
    X11Connection x;
    auto cookie = xcb_get_property(x.get(), 0, static_cast<xcb_window_t>(window.winId()), x.atom(name), type, 0, 64);
    XReply reply(xcb_get_property_reply(x.get(), cookie, nullptr));
    if (!reply || reply->format != 32) return {};
    auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.value));
    return std::vector<std::uint32_t>(values, values + xcb_get_property_value_length(reply.value) / 4);
}

} // namespace

std::uint32_t atom(const char* name) { return X11Connection().atom(name); }

void expectOnEveryWorkspaceAndAbove(const QWidget& window) {
    X11Connection x;
    std::vector<std::string> states;
    for (std::uint32_t state : property(window, "_NET_WM_STATE", XCB_ATOM_ATOM)) states.push_back(atomName(x, state));
    for (const char* state : {"_NET_WM_STATE_STICKY", "_NET_WM_STATE_ABOVE"})
        EXPECT_EQ(std::count(states.begin(), states.end(), state), 1) << state << " in " << ::testing::PrintToString(states);
    EXPECT_EQ(property(window, "_NET_WM_DESKTOP", XCB_ATOM_CARDINAL), std::vector<std::uint32_t>{0xFFFFFFFF});
}

void PrintTo(const RootMessages::Message& message, std::ostream* out) {
    *out << message.type;
    for (std::uint32_t value : message.data) *out << ' ' << value;
}

RootMessages::RootMessages() : x_(std::make_unique<X11Connection>()) {
    const std::uint32_t listen = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x_->get(), x_->root(), XCB_CW_EVENT_MASK, &listen);
    XReply sync(xcb_get_input_focus_reply(x_->get(), xcb_get_input_focus(x_->get()), nullptr)); // listening from here on
}

RootMessages::~RootMessages() = default;

std::vector<RootMessages::Message> RootMessages::about(const QWidget& window) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(x_->get())) {
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            Message heard{atomName(*x_, message->type), {}};
            std::copy(message->data.data32, message->data.data32 + 4, heard.data.begin());
            heard_.emplace_back(message->window, heard);
        }
        std::free(event);
    }
    std::vector<Message> messages;
    for (const auto& [id, message] : heard_)
        if (id == static_cast<std::uint32_t>(window.winId())) messages.push_back(message);
    return messages;
}

} // namespace velotrine::testing
