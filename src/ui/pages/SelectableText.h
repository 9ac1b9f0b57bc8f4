// A text the owner can select and copy (a result sentence, a settings snippet), wrapped onto as
// many lines as it needs and never read as markup.
#pragma once

#include <QLabel>

#include "ui/design/TextBlock.h"

namespace velotrine {

class SelectableText : public QLabel {
    Q_OBJECT
public:
    SelectableText(const QString& text, const TextStyle& style, QWidget* parent = nullptr);

    // Shows another text in another colour; nothing is laid out again when both stay.
    void set(const QString& text, QColor colour);
    QColor colour() const;
};

} // namespace velotrine
