// The report's lines and summary, and a run over groups that fail or are stopped by a signal.
#include <csignal>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "selfcheck/SelfTest.h"
#include "selfcheck/SelfTestInterruption.h"
#include "selfcheck/SelfTestReport.h"

namespace velotrine {
namespace {

// Everything written to a FILE*, read back.
class Captured {
public:
    Captured() : file_(std::tmpfile()) {}
    ~Captured() { std::fclose(file_); }
    std::FILE* file() const { return file_; }
    std::string text() const {
        std::fflush(file_);
        std::rewind(file_);
        std::string all;
        for (int c; (c = std::fgetc(file_)) != EOF;) all += static_cast<char>(c);
        return all;
    }

private:
    std::FILE* file_;
};

TEST(SelfTestReportTest, PrintsOneNumberedLinePerCheck) {
    Captured out;
    SelfTestReport report(out.file());
    int detailsAsked = 0;
    report.check(true, "first", [&] { return ++detailsAsked, std::string("unused"); });
    report.check(false, "second", [] { return std::string("[\"9:41\"]"); });
    report.check(false, "third");
    report.fail("drawn transfer renders");
    report.check(true, "fifth");
    report.summary();
    EXPECT_EQ(out.text(), "ok 1 - first\n"
                          "not ok 2 - second [\"9:41\"]\n"
                          "not ok 3 - third \n"
                          "not ok 4 - drawn transfer renders \n"
                          "ok 5 - fifth\n"
                          "# 3 of 5 failed\n");
    EXPECT_EQ(detailsAsked, 0);
    EXPECT_EQ(report.status(), 1);
}

TEST(SelfTestReportTest, AllPassedEndsWithStatusZero) {
    Captured out;
    SelfTestReport report(out.file());
    const int status = SelfTest::runGroups({[](SelfTestReport& r) { r.check(true, "a"); },
                                            [](SelfTestReport& r) { r.check(true, "b"); }},
                                           report);
    EXPECT_EQ(out.text(), "ok 1 - a\nok 2 - b\n# all 2 passed\n");
    EXPECT_EQ(status, 0);
}

TEST(SelfTestReportTest, OneFailingCheckFailsTheRunAndTheRestStillRun) {
    Captured out;
    SelfTestReport report(out.file());
    const int status = SelfTest::runGroups({[](SelfTestReport& r) {
                                                r.check(false, "codex: one entry", [] { return std::string("two"); });
                                                r.check(true, "after");
                                            },
                                            [](SelfTestReport& r) { r.check(true, "next group"); }},
                                           report);
    EXPECT_EQ(out.text(), "not ok 1 - codex: one entry two\nok 2 - after\nok 3 - next group\n# 1 of 3 failed\n");
    EXPECT_EQ(status, 1);
}

TEST(SelfTestReportTest, QuotedListsOfTexts) {
    EXPECT_EQ(SelfTestReport::quotedList({}), "[]");
    EXPECT_EQ(SelfTestReport::quotedList({"9:41"}), "[\"9:41\"]");
    EXPECT_EQ(SelfTestReport::quotedList({"a", "b c"}), "[\"a\", \"b c\"]");
}

// A signal stops the run at the next check: what a group holds is released on the way out, and
// no summary claims a result.
TEST(SelfTestReportTest, ASignalStopsTheRunAtTheNextCheck) {
    Captured out;
    const SelfTestInterruption interruption;
    SelfTestReport report(out.file(), interruption.flag());
    bool released = false;
    struct Holder {
        bool& released;
        ~Holder() { released = true; }
    };
    const int status = SelfTest::runGroups({[&](SelfTestReport& r) {
                                                const Holder holder{released};
                                                r.check(true, "before");
                                                std::raise(SIGINT);
                                                r.check(true, "after");
                                            },
                                            [](SelfTestReport& r) { r.check(true, "never"); }},
                                           report);
    EXPECT_EQ(status, 128 + SIGINT);
    EXPECT_TRUE(released);
    EXPECT_EQ(out.text(), "ok 1 - before\n");
    EXPECT_EQ(interruption.signal(), SIGINT);
}

} // namespace
} // namespace velotrine
