// Only the double-asterisk bold of the instruction lines is understood; everything else stays text.
#include "ui/design/StyledText.h"

namespace velotrine {

StyledText StyledText::plain(QString text) {
    StyledText made;
    made.text_ = std::move(text);
    return made;
}

StyledText StyledText::bold(QString text) {
    StyledText made = plain(std::move(text));
    if (!made.text_.isEmpty()) made.bold_.push_back({0, static_cast<int>(made.text_.size())});
    return made;
}

StyledText StyledText::operator+(const StyledText& more) const {
    StyledText made = *this;
    const int offset = static_cast<int>(made.text_.size());
    made.text_ += more.text_;
    for (const Span& span : more.bold_) made.bold_.push_back({span.start + offset, span.length});
    return made;
}

StyledText StyledText::markup(const QString& line) {
    static const QString marker = QStringLiteral("**");
    StyledText made;
    qsizetype at = 0;
    while (at < line.size()) {
        qsizetype open = line.indexOf(marker, at);
        qsizetype close = open < 0 ? -1 : line.indexOf(marker, open + marker.size());
        if (close < 0) break;
        made.text_ += line.mid(at, open - at);
        QString bold = line.mid(open + marker.size(), close - open - marker.size());
        made.bold_.push_back({static_cast<int>(made.text_.size()), static_cast<int>(bold.size())});
        made.text_ += bold;
        at = close + marker.size();
    }
    made.text_ += line.mid(at);
    return made;
}

} // namespace velotrine
