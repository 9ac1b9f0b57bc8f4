// What the owner's questions share (the approval panel, the pairing question): a white panel with
// a countdown, an answer that says no and one that says yes.
#pragma once

#include <functional>
#include <optional>

#include <QHBoxLayout>
#include <QImage>

#include <QString>
#include <QWidget>

namespace velotrine {

class PromptModel;
class StyledButton;
class TextLabel;

class PromptView : public QWidget {
    Q_OBJECT
public:
    static QString countdown(int secondsLeft);

    const TextLabel& countdownLabel() const { return *countdown_; }

protected:
    // The buttons in the secondary and the primary style; the view lays them and the countdown
    // out. `model` outlives the view.
    PromptView(PromptModel& model, const QString& noLabel, const QString& yesLabel, std::function<void()> no, std::function<void()> yes,
               QWidget* parent);

    // The row at the top: the mark (when there is one), the app's name and the countdown.
    QHBoxLayout* header(std::optional<QImage> mark, double markSide, int spacing) const;
    // The row at the bottom: the no and the yes, at its trailing edge.
    QHBoxLayout* answers(int spacing) const;
    StyledButton& noButton() const { return *no_; }
    StyledButton& yesButton() const { return *yes_; }

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    PromptModel& model_;
    TextLabel* countdown_;
    StyledButton* no_;
    StyledButton* yes_;
};

} // namespace velotrine
