// The process gate's asker: the installed one while there is one, else every question counts as unanswered.
#include <gtest/gtest.h>

#include "payments/ApprovalAsker.h"

namespace velotrine {
namespace {

class Answering final : public ApprovalAsker {
public:
    ApprovalAnswer ask(const ApprovalRequest& request, Clock::TimePoint) override {
        asked.push_back(request.title);
        return ApprovalAnswer::approve;
    }
    std::vector<std::string> asked;
};

TEST(ApprovalAskerTest, TheProgramAskerForwardsToTheInstalledOne) {
    const ApprovalRequest question{"Approve €5?", "press Return", "€5", "why"};
    EXPECT_EQ(ProgramAsker::shared().ask(question, {}), ApprovalAnswer::timeout);
    Answering panel;
    ProgramAsker::install(&panel);
    EXPECT_EQ(ProgramAsker::shared().ask(question, {}), ApprovalAnswer::approve);
    ProgramAsker::install(nullptr);
    EXPECT_EQ(ProgramAsker::shared().ask(question, {}), ApprovalAnswer::timeout);
    EXPECT_EQ(panel.asked, std::vector<std::string>{"Approve €5?"});
}

} // namespace
} // namespace velotrine
