// The test program's QApplication on Qt's offscreen platform, which draws the same pixels on every machine.
#pragma once

namespace velotrine::testing {

// Made on first use, on the calling thread (the test's main thread), and kept for the life of the
// test program; later calls do nothing.
void ensureOffscreenApplication();

} // namespace velotrine::testing
