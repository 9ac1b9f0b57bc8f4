// QTextLayout breaks the lines; it never reads markup, so a text is drawn exactly as it is.
#include "ui/design/TextBlock.h"

#include <algorithm>
#include <memory>
#include <optional>

#include <QFontMetricsF>
#include <QTextLayout>

#include "ui/design/Symbols.h"

namespace velotrine {

namespace {

QList<QTextLayout::FormatRange> boldRanges(const StyledText& text, const QFont& font) {
    QList<QTextLayout::FormatRange> ranges;
    for (const StyledText::Span& span : text.bold()) {
        QTextLayout::FormatRange range;
        range.start = span.start;
        range.length = span.length;
        QFont bold = font;
        bold.setWeight(QFont::Bold);
        range.format.setFont(bold);
        ranges.push_back(range);
    }
    return ranges;
}

// Characters that the text's fonts lack, such as "ⓘ", become the symbol that looks like them, as
// tall as the text's capitals; the text itself stays as it was given.
QList<QTextLayout::FormatRange> symbolRanges(QString& shown, const QFont& font) {
    QList<QTextLayout::FormatRange> ranges;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const std::optional<char16_t> symbol = Symbols::standIn(shown[i].unicode());
        if (!symbol) continue;
        shown[i] = QChar(*symbol);
        QTextLayout::FormatRange range;
        range.start = static_cast<int>(i);
        range.length = 1;
        range.format.setFont(Symbols::font(QFontMetricsF(font).capHeight()));
        ranges.push_back(range);
    }
    return ranges;
}

// Wide enough for any text on one line.
constexpr double unbounded = 1e6;

} // namespace

TextBlock::TextBlock(StyledText text, TextStyle style) : text_(std::move(text)), style_(std::move(style)) {}

struct TextBlock::Laid {
    std::unique_ptr<QTextLayout> layout;
    double height = 0;
};

// The text's lines at `width`, one below the other with the extra spacing between them.
TextBlock::Laid TextBlock::layOut(double width, QTextOption::WrapMode wrap) const {
    QString shown = text_.text();
    // The symbols come last, so that they keep their font inside a bold span.
    QList<QTextLayout::FormatRange> formats = boldRanges(text_, style_.font) + symbolRanges(shown, style_.font);
    Laid laid{std::make_unique<QTextLayout>(shown, style_.font), 0};
    QTextOption option;
    option.setWrapMode(wrap);
    laid.layout->setTextOption(option);
    laid.layout->setFormats(formats);
    laid.layout->beginLayout();
    for (QTextLine line = laid.layout->createLine(); line.isValid(); line = laid.layout->createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(std::max(width, 0.0));
        if (line.lineNumber() > 0) laid.height += style_.lineSpacing;
        line.setPosition(QPointF(0, laid.height));
        laid.height += line.height();
    }
    laid.layout->endLayout();
    if (laid.layout->lineCount() == 0) laid.height = QFontMetricsF(style_.font).height();
    return laid;
}

QSizeF TextBlock::size(double width) const {
    Laid laid = layOut(width);
    double widest = 0;
    for (int i = 0; i < laid.layout->lineCount(); ++i) widest = std::max(widest, laid.layout->lineAt(i).naturalTextWidth());
    return QSizeF(widest, laid.height);
}

double TextBlock::naturalWidth() const { return size(unbounded).width(); }

double TextBlock::widestWord() const {
    Laid laid = layOut(0, QTextOption::WordWrap);
    double widest = 0;
    for (int i = 0; i < laid.layout->lineCount(); ++i) widest = std::max(widest, laid.layout->lineAt(i).naturalTextWidth());
    return widest;
}

double TextBlock::firstBaseline() const {
    Laid laid = layOut(unbounded);
    return laid.layout->lineCount() > 0 ? laid.layout->lineAt(0).ascent() : QFontMetricsF(style_.font).ascent();
}

QList<QGlyphRun> TextBlock::glyphRuns(double width) const { return layOut(width).layout->glyphRuns(); }

void TextBlock::draw(QPainter& painter, QPointF topLeft, double width) const {
    Laid laid = layOut(width);
    painter.save();
    painter.setPen(style_.colour);
    painter.setRenderHint(QPainter::TextAntialiasing);
    laid.layout->draw(&painter, topLeft);
    painter.restore();
}

} // namespace velotrine
