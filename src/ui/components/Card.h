// The white rounded container of the setup pages: its content with an inner margin, as wide as
// the column that holds it.
#pragma once

#include <QWidget>

namespace velotrine {

class Card : public QWidget {
    Q_OBJECT
public:
    static constexpr double defaultPadding = 16;
    static constexpr double cornerRadius = 14;

    // Takes `content` as its child.
    explicit Card(QWidget* content, double padding = defaultPadding, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace velotrine
