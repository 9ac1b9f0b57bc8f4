// One line of the quick test: its mark (a spinner while it runs), the title and an optional detail.
#pragma once

#include <QWidget>

#include "app/PhoneTest.h"

namespace velotrine {

class CheckIcon;
class Spinner;
class TextLabel;

class TestLineRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int spacing = 12;
    static constexpr int verticalMargin = 5;
    static constexpr int lineGap = 2;
    static constexpr double titleSize = 14.5;
    static constexpr double detailSize = 12.5;

    explicit TestLineRow(const PhoneTest::Line& line, QWidget* parent = nullptr);

    // Shows another state of the line in place.
    void set(const PhoneTest::Line& line);
    // Muted under a line that went well; amber under every other (a running one too).
    static QColor detailColour(PhoneTest::Mark mark);

    const PhoneTest::Line& line() const { return line_; }
    const Spinner& spinner() const { return *spinner_; }
    const CheckIcon& icon() const { return *icon_; }
    const TextLabel& title() const { return *title_; }
    const TextLabel& detail() const { return *detail_; }
    bool showsDetail() const;

private:
    PhoneTest::Line line_;
    Spinner* spinner_;
    CheckIcon* icon_;
    TextLabel* title_;
    TextLabel* detail_;
};

} // namespace velotrine
