// The header of a setup page: a small capitalised eyebrow, the title and a lead paragraph.
#pragma once

#include <QString>
#include <QWidget>

namespace velotrine {

class TextLabel;

class StepHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr int spacing = 10;
    static constexpr int bottomMargin = 22;
    static constexpr double eyebrowTracking = 0.6;
    static constexpr double eyebrowSize = 11;
    static constexpr double titleSize = 30;
    static constexpr double leadSize = 16;
    static constexpr double leadLineSpacing = 3;

    StepHeader(const QString& eyebrow, const QString& title, const QString& lead, QWidget* parent = nullptr);

    // Shows other texts in place.
    void setTexts(const QString& eyebrow, const QString& title, const QString& lead);

    const TextLabel& eyebrow() const { return *eyebrow_; }
    const TextLabel& title() const { return *title_; }
    const TextLabel& lead() const { return *lead_; }

private:
    TextLabel* eyebrow_;
    TextLabel* title_;
    TextLabel* lead_;
};

} // namespace velotrine
