// Every text of every setup page, for the renderer's states and the faked ones, has a glyph for
// each of its characters in the font that draws it: none shows as the font's empty box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QCoreApplication>
#include <QTextLayout>

#include "FakedStates.h"
#include "UiTest.h"
#include "selfcheck/DemoPhonePicture.h"
#include "selfcheck/Shots.h"
#include "ui/SetupView.h"
#include "ui/StyledButton.h"
#include "ui/TextLabel.h"
#include "ui/pages/SelectableText.h"

namespace velotrine {
namespace {

constexpr double oneLine = 1e6;

// Glyph 0 is what a font draws for a character it lacks.
bool drawsEveryCharacter(const QList<QGlyphRun>& runs) {
    for (const QGlyphRun& run : runs)
        if (run.glyphIndexes().contains(0)) return false;
    return true;
}

QList<QGlyphRun> runsOf(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine().setLineWidth(oneLine);
    layout.endLayout();
    return layout.glyphRuns();
}

// The texts of `view`'s page and shell whose characters do not all have a glyph.
std::vector<std::string> textsWithBoxes(const SetupView& view) {
    std::vector<std::string> boxed;
    for (const TextLabel* label : view.findChildren<TextLabel*>())
        if (!drawsEveryCharacter(label->block().glyphRuns(oneLine))) boxed.push_back(label->text().toStdString());
    for (const StyledButton* button : view.findChildren<StyledButton*>())
        if (!drawsEveryCharacter(runsOf(button->text(), button->buttonStyle().look().font))) boxed.push_back(button->text().toStdString());
    for (const SelectableText* text : view.findChildren<SelectableText*>())
        if (!drawsEveryCharacter(runsOf(text->text(), text->font()))) boxed.push_back(text->text().toStdString());
    return boxed;
}

// Each of the seven pages of the window for `state`.
void expectEveryPageDrawsItsTexts(AppState& state, const std::string& name) {
    SetupView view(state);
    for (int page = 0; page <= 6; ++page) {
        state.step = page;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the page before goes
        EXPECT_EQ(textsWithBoxes(view), std::vector<std::string>{}) << name << ", page " << page;
    }
}

TEST(PageGlyphsTest, EveryCharacterOfEveryPageHasItsGlyph) {
    testing::ensureApplication();
    const DemoPhonePicture phone{std::make_shared<const Image>(Image::blank(1206, 2622)), "USB cable. It can read: Settings"};
    for (const Shot& shot : Shots::all(phone)) {
        auto state = shot.make();
        expectEveryPageDrawsItsTexts(*state, shot.name);
    }
    for (const auto& faked : testing::fakedStates()) {
        testing::FakeApp app;
        faked.make(app);
        expectEveryPageDrawsItsTexts(app.state(), faked.name);
    }
}

} // namespace
} // namespace velotrine
