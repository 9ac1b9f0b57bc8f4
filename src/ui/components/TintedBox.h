// The tinted rounded box of the setup pages' notices: a symbol in the accent colour beside a
// column of texts and buttons, on the accent at a low opacity, with a margin below the box.
#pragma once

#include <string>

#include <QColor>
#include <QVBoxLayout>
#include <QWidget>

namespace velotrine {

class SymbolLabel;

class TintedBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int padding = 14;
    static constexpr int spacing = 12;
    static constexpr int bottomMargin = 16;
    static constexpr double cornerRadius = 12;

    struct Look {
        std::string symbol;
        double symbolSize = 0;
        QColor accent;
        double backgroundOpacity = 0;
        int columnSpacing = 0;
    };

    explicit TintedBox(Look look, QWidget* parent = nullptr);

    // Where the box's texts and buttons go, top to bottom.
    QVBoxLayout* column() const { return column_; }
    const Look& look() const { return look_; }
    // The rounded background; the margin below lies outside it.
    QRectF background() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
    QVBoxLayout* column_;
};

} // namespace velotrine
