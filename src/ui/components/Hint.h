// A small grey note under a page's instructions.
#pragma once

#include "ui/components/TextLabel.h"

namespace velotrine {

class Hint : public TextLabel {
    Q_OBJECT
public:
    static constexpr double textSize = 13;
    static constexpr double lineSpacing = 2;

    explicit Hint(const QString& text, QWidget* parent = nullptr);
};

} // namespace velotrine
