// The sixth page of the setup window: the quick phone test, shown line by line as it runs, its
// summary and the last picture of the phone, and after a passed test the open-at-login choice.
#pragma once

#include <vector>

#include "app/PhoneTest.h"
#include "ui/pages/Page.h"
#include "ui/pages/TryItModel.h"

class QVBoxLayout;

namespace velotrine {

class CheckChoice;
class FixButton;
class Hint;
class PhonePicture;
class StyledButton;
class TestLineRow;
class TextLabel;

class TryItStep final : public Page {
    Q_OBJECT
public:
    static constexpr int columnGap = 24;
    static constexpr int partSpacing = 12;
    static constexpr int buttonSpacing = 10;
    static constexpr int choiceTopMargin = 4;
    static constexpr double summarySize = 14;
    static constexpr double choiceSize = 13.5;

    // Runs `test` on `state`, and draws the state's faked result instead when it has one.
    TryItStep(AppState& state, PhoneTest& test, QWidget* parent = nullptr);

    void refresh() override;

    const TryItModel& model() const { return model_; }
    StyledButton& testButton() const { return *testButton_; }
    FixButton& resumeButton() const { return *resume_; }
    Hint& hint() const { return *hint_; }
    QWidget& linesCard() const { return *linesCard_; }
    const std::vector<TestLineRow*>& rows() const { return rows_; }
    TextLabel& summary() const { return *summary_; }
    CheckChoice& openAtLogin() const { return *choice_; }
    PhonePicture& picture() const { return *picture_; }

private:
    void showLines(const std::vector<PhoneTest::Line>& lines);

    PhoneTest& test_;
    TryItModel model_;
    StyledButton* testButton_;
    FixButton* resume_;
    Hint* hint_;
    QWidget* linesCard_;
    QVBoxLayout* lines_;
    std::vector<TestLineRow*> rows_;
    TextLabel* summary_;
    QWidget* choiceRow_;
    CheckChoice* choice_;
    PhonePicture* picture_;
};

} // namespace velotrine
