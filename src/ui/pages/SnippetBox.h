// A settings text to paste by hand, on a light rounded panel, with a link button that copies it.
#pragma once

#include "ui/pages/TintPanel.h"

namespace velotrine {

class SelectableText;
class StyledButton;

class SnippetBox final : public TintPanel {
    Q_OBJECT
public:
    static constexpr int padding = 10;
    static constexpr double cornerRadius = 8;
    static constexpr double fontSize = 11.5;

    explicit SnippetBox(const QString& snippet, QWidget* parent = nullptr);

    void setSnippet(const QString& snippet);
    const SelectableText& text() const { return *text_; }
    StyledButton& copyButton() const { return *copy_; }

private:
    SelectableText* text_;
    StyledButton* copy_;
};

} // namespace velotrine
