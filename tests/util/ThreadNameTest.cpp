// A queue's thread carries the start of the queue's label, as much of it as Linux keeps.
#include <gtest/gtest.h>

#include <pthread.h>

#include "util/SerialQueue.h"

namespace velotrine {
namespace {

std::string threadNameOf(SerialQueue& queue) {
    return queue.sync([] {
        char name[64] = {};
        pthread_getname_np(pthread_self(), name, sizeof name);
        return std::string(name);
    });
}

TEST(ThreadNameTest, KeepsTheStartOfTheLabelAndWholeCharacters) {
    struct Case {
        std::string label;
        std::string name;
    } cases[] = {
        {"video-plug", "video-plug"},
        {"pocket-run.http.io", "pocket-run.http"},
        {"pocket-run.input.0000000A-5349-4D00-8000-00000000000A", "pocket-run.inpu"},
        {"capture.\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "capture.\xC3\xA9\xC3\xA9\xC3\xA9"}, // é at bytes 15-16 stays out
    };
    for (const Case& c : cases) {
        SerialQueue queue(c.label);
        EXPECT_EQ(threadNameOf(queue), c.name) << c.label;
    }
}

} // namespace
} // namespace velotrine
