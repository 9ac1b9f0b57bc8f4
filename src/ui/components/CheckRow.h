// A status line of a setup page: its mark, a title and an optional detail below it.
#pragma once

#include <optional>

#include <QColor>
#include <QString>
#include <QWidget>

#include "app/CheckState.h"

namespace velotrine {

class CheckIcon;
class TextLabel;

class CheckRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int spacing = 12;
    static constexpr int verticalMargin = 6;
    static constexpr int lineGap = 2;
    static constexpr double fadedTitle = 0.85;
    static constexpr double titleSize = 15;
    static constexpr double detailSize = 13;

    CheckRow(CheckState state, const QString& title, std::optional<QString> detail = std::nullopt, QWidget* parent = nullptr);

    // Shows another state and texts in place; a change of the mark animates as CheckIcon does.
    void set(CheckState state, const QString& title, std::optional<QString> detail = std::nullopt);

    // The title is full-strength ink only once the step is done; a problem's detail is amber.
    static QColor titleColour(CheckState state);
    static QColor detailColour(CheckState state);

    const CheckIcon& icon() const { return *icon_; }
    const TextLabel& title() const { return *title_; }
    const TextLabel& detail() const { return *detail_; }
    bool showsDetail() const;

private:
    CheckIcon* icon_;
    TextLabel* title_;
    TextLabel* detail_;
};

} // namespace velotrine
