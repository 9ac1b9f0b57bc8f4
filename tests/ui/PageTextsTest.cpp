// The texts of the setup window, on every page, for the renderer's states and the faked ones:
// every character has a glyph in the font that draws it (none shows as the font's empty box), and
// every text is whole: all its lines lie inside the widgets that hold it. Only the window's own
// edge may cut a page taller than the window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QTextLayout>

#include "FakedStates.h"
#include "UiTest.h"
#include "selfcheck/DemoPhonePicture.h"
#include "selfcheck/Shots.h"
#include "ui/setup/Scroller.h"
#include "ui/setup/SetupView.h"
#include "ui/components/StyledButton.h"
#include "ui/components/TextLabel.h"
#include "ui/design/WidgetPicture.h"
#include "ui/pages/SelectableText.h"

namespace velotrine {
namespace {

constexpr double oneLine = 1e6;

// Calls `check` with the window of each state on each of its pages, laid out and drawn, and the
// name of what it shows.
void forEveryPage(const std::function<void(SetupView&, const std::string&)>& check) {
    auto pages = [&](AppState& state, const std::string& name) {
        SetupView view(state);
        for (int page = 0; page <= 6; ++page) {
            state.step = page;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the page before goes
            WidgetPicture::draw(view, SetupView::contentSize, 1);
            check(view, name + ", page " + std::to_string(page));
        }
    };
    const DemoPhonePicture phone{std::make_shared<const Image>(Image::blank(1206, 2622)),
                                 "USB cable. It can read: Settings, Airplane Mode, Wi-Fi, Home"};
    for (const Shot& shot : Shots::all(phone)) pages(*shot.make(), shot.name);
    for (const auto& faked : testing::fakedStates()) {
        testing::FakeApp app;
        faked.make(app);
        pages(app.state(), faked.name);
    }
}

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

// The scroller and a scroll area's viewport show the page as far as the window reaches.
bool shownByTheWindow(const QWidget* holder) {
    return qobject_cast<const Scroller*>(holder) || qobject_cast<const QAbstractScrollArea*>(holder->parentWidget());
}

// The shown labels of `view` whose lines reach past a widget that holds them: the label itself,
// or one of its parents inside the page area or the rail.
std::vector<std::string> textsCut(const SetupView& view) {
    std::vector<std::string> cut;
    for (const TextLabel* label : view.findChildren<TextLabel*>()) {
        if (!label->isVisibleTo(&view) || label->text().isEmpty()) continue;
        const QRectF lines(QPointF(label->mapTo(&view, QPoint(0, 0))), label->block().size(label->width()));
        bool whole = true;
        for (const QWidget* holder = label; holder != &view && !shownByTheWindow(holder); holder = holder->parentWidget()) {
            const QRectF room(QPointF(holder->mapTo(&view, QPoint(0, 0))), QSizeF(holder->size()));
            whole = whole && lines.bottom() <= room.bottom() + 0.5 && lines.right() <= room.right() + 0.5;
        }
        if (!whole) cut.push_back(label->text().toStdString());
    }
    return cut;
}

TEST(PageTextsTest, EveryCharacterOfEveryPageHasItsGlyph) {
    testing::ensureApplication();
    forEveryPage([](SetupView& view, const std::string& shown) { EXPECT_EQ(textsWithBoxes(view), std::vector<std::string>{}) << shown; });
}

TEST(PageTextsTest, EveryTextShowsWhole) {
    testing::ensureApplication();
    forEveryPage([](SetupView& view, const std::string& shown) { EXPECT_EQ(textsCut(view), std::vector<std::string>{}) << shown; });
}

} // namespace
} // namespace velotrine
