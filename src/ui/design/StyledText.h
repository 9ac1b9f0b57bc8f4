// A text to show with the spans that are drawn bold. Texts from the state, the phone or another
// program are plain: nothing in them is ever read as markup.
#pragma once

#include <vector>

#include <QString>

namespace velotrine {

class StyledText {
public:
    struct Span {
        int start = 0;
        int length = 0;
        friend bool operator==(const Span&, const Span&) = default;
    };

    StyledText() = default;
    // Shown exactly as given.
    static StyledText plain(QString text);
    // An instruction line of the app's own: each span between a pair of double asterisks is
    // bold and the asterisks are dropped; a pair left open is shown as written.
    static StyledText markup(const QString& line);
    // Shown exactly as given, all of it bold: a name from the system inside an instruction line.
    static StyledText bold(QString text);

    // This text followed by `more`, each keeping its bold spans.
    StyledText operator+(const StyledText& more) const;

    const QString& text() const { return text_; }
    const std::vector<Span>& bold() const { return bold_; }

private:
    QString text_;
    std::vector<Span> bold_;
};

} // namespace velotrine
