// The pages' area of the setup window: a vertical scroll view, or, where pictures are taken of
// the window, the page laid out from the top and cut off at the bottom.
#pragma once

#include <QWidget>

class QScrollArea;

namespace velotrine {

class Scroller final : public QWidget {
    Q_OBJECT
public:
    explicit Scroller(bool enabled, QWidget* parent = nullptr);

    // Shows `content` (taking it) in place of what was shown, which is deleted soon after.
    void setContent(QWidget* content);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void placeContent();

    QScrollArea* scroll_ = nullptr; // none when scrolling is off
    QWidget* content_ = nullptr;
};

} // namespace velotrine
