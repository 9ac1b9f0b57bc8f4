// Tesseract's OpenMP starts no threads of its own: each engine reads on its own thread alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/image/ImageCodec.h"
#include "platform/vision/TesseractRecognizer.h"

namespace velotrine {
namespace {

int threadsOfThisProcess() {
    int count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

// Run, as ctest runs every test, in a process of its own and without OMP_THREAD_LIMIT: the limit
// must hold whatever the environment says.
TEST(OpenMPThreadLimitTest, ARecognitionRunsOnThePoolsThreadsAlone) {
    if (std::getenv("OMP_THREAD_LIMIT")) GTEST_SKIP() << "the variable limits the threads already";
    const Image screen = *ImageCodec::load(std::string(VELOTRINE_FIXTURES) + "/checkout-light.png");
    const int before = threadsOfThisProcess();
    TesseractRecognizer recognizer(2);
    ASSERT_FALSE(recognizer.perform(screen).observations.empty());
    EXPECT_EQ(threadsOfThisProcess(), before + 2);
}

} // namespace
} // namespace velotrine
