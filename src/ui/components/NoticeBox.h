// An information or warning box of a setup page: an icon, a title, a detail and the caller's buttons.
#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include "ui/components/TintedBox.h"

namespace velotrine {

class TextLabel;

class NoticeBox : public TintedBox {
    Q_OBJECT
public:
    static constexpr int lineGap = 6;
    static constexpr int buttonSpacing = 10;
    static constexpr int buttonsTopMargin = 4;
    static constexpr double backgroundOpacity = 0.07;
    static constexpr double iconSize = 17;
    static constexpr double titleSize = 15;
    static constexpr double detailSize = 13.5;
    static constexpr double detailLineSpacing = 2;

    struct Options {
        bool warning = true;
        bool hasButtons = true;
    };

    // Takes the buttons as its children, in a row under the detail; without `hasButtons` there
    // is no row and the buttons are dropped.
    NoticeBox(const QString& title, const QString& detail, QList<QWidget*> buttons, Options options, QWidget* parent = nullptr);
    NoticeBox(const QString& title, const QString& detail, QList<QWidget*> buttons = {}, QWidget* parent = nullptr);

    // Shows other texts in place (the state's notice changed).
    void setTexts(const QString& title, const QString& detail);

    // Amber and the exclamation mark for a warning, the accent and "i" for information.
    static Look lookFor(bool warning);

    bool warning() const { return options_.warning; }
    bool hasButtonRow() const { return options_.hasButtons; }
    const TextLabel& title() const { return *title_; }
    const TextLabel& detail() const { return *detail_; }

private:
    Options options_;
    TextLabel* title_;
    TextLabel* detail_;
};

} // namespace velotrine
