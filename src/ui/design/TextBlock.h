// Text laid out in lines of a given width, in one font and colour with extra space between the
// lines, as every text of the setup window and the approval panel is drawn. A character the fonts
// lack that looks like one of the app's symbols is drawn as that symbol.
#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QSizeF>
#include <QTextOption>

#include "ui/design/StyledText.h"

namespace velotrine {

struct TextStyle {
    QFont font;
    QColor colour;
    double lineSpacing = 0; // points added between two lines
};

class TextBlock {
public:
    TextBlock(StyledText text, TextStyle style);

    // The text wrapped at word boundaries (inside a word only where one word is wider than
    // `width`) onto as many lines as it needs: the widest line and the total height.
    QSizeF size(double width) const;
    // The width of the whole text on one line.
    double naturalWidth() const;
    // The width of the widest word, below which lines break inside words.
    double widestWord() const;
    // From the top of the first line to its baseline.
    double firstBaseline() const;
    void draw(QPainter& painter, QPointF topLeft, double width) const;
    // The glyphs drawn at `width`, run by run, each run in the font that draws it.
    QList<QGlyphRun> glyphRuns(double width) const;

    const StyledText& text() const { return text_; }
    const TextStyle& style() const { return style_; }
    void setText(StyledText text) { text_ = std::move(text); }
    void setColour(QColor colour) { style_.colour = colour; }
    void setStyle(TextStyle style) { style_ = std::move(style); }

private:
    struct Laid;
    Laid layOut(double width, QTextOption::WrapMode wrap = QTextOption::WrapAtWordBoundaryOrAnywhere) const;

    StyledText text_;
    TextStyle style_;
};

} // namespace velotrine
