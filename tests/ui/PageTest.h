// What the setup pages' tests share: a faked app, its states, and a page laid out and drawn at
// the width the setup window gives its pages.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include "FakedStates.h"
#include "UiTest.h"

namespace velotrine::testing {

// The content column of the setup window less the page's margins (40 points each side).
constexpr int pageWidth = 880 - 236 - 1 - 2 * 40;

// Nothing done yet: the engine runs and macOS has not been asked for Bluetooth.
inline void freshInstall(AppState& state) {
    state.engineUp = true;
    state.bluetoothPerm = AppState::Perm::notAsked;
}

// Every step done.
inline void setupComplete(AppState& state) {
    phoneReady(state);
    state.assistiveTouchOn = true;
    state.claudeCodeLink = AIConnect::Link::current();
    state.testPassed = true;
}

// Laid out at the page width, as tall as it needs.
inline QImage renderPage(QWidget& page) {
    page.setFixedWidth(pageWidth);
    page.show();
    QCoreApplication::processEvents();
    const int height = page.hasHeightForWidth() ? page.heightForWidth(pageWidth) : page.sizeHint().height();
    page.setFixedHeight(height);
    QCoreApplication::processEvents();
    return render(page, QSize(pageWidth, height));
}

// Where `child` lies within `page`.
inline QRect within(const QWidget& page, const QWidget& child) {
    return QRect(child.mapTo(&page, QPoint(0, 0)), child.size());
}

// Where a drawn phone lies in the page: at 0.82 of its 196 by 407.68 points, hanging from the
// middle of the top of its frame at the page's trailing edge, `top` down.
inline QRect pictureArea(int top) {
    const int width = 161, height = 335; // rounded up
    const int frameLeft = pageWidth - 170;
    return QRect(frameLeft + (170 - width) / 2, top, width, height);
}

class PageTest : public ::testing::Test {
protected:
    void SetUp() override { ensureApplication(); }
    FakeApp app;
    AppState& state() { return app.state(); }
};

} // namespace velotrine::testing
