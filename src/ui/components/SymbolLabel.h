// One symbol image as a widget, in a square frame as large as the symbol's font.
#pragma once

#include <string>

#include <QColor>
#include <QWidget>

namespace velotrine {

class SymbolLabel : public QWidget {
    Q_OBJECT
public:
    SymbolLabel(std::string name, double size, QColor colour, QWidget* parent = nullptr);

    const std::string& name() const { return name_; }
    QColor colour() const { return colour_; }
    void setSymbol(std::string name, QColor colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string name_;
    double size_;
    QColor colour_;
};

} // namespace velotrine
