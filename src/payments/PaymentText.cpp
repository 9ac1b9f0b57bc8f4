// Code points come from ICU's UTF-8 macros and properties; characters from the grapheme iterator.
#include "payments/PaymentText.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "util/Utf8.h"

namespace velotrine::PaymentText {

namespace {

// Calls `visit(codePoint, start, end)` for each code point; invalid bytes read as U+FFFD.
template <typename Visit>
void eachCodePoint(const std::string& text, Visit&& visit) {
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    int32_t length = static_cast<int32_t>(text.size());
    int32_t offset = 0;
    while (offset < length) {
        int32_t start = offset;
        UChar32 c;
        U8_NEXT(data, offset, length, c);
        visit(c < 0 ? 0xFFFD : c, static_cast<std::size_t>(start), static_cast<std::size_t>(offset));
    }
}

bool isWhiteSpace(UChar32 c) { return u_isUWhiteSpace(c); }

} // namespace

std::size_t characterCount(const std::string& text) { return Utf8::characters(text).size(); }

std::string firstCharacters(const std::string& text, std::size_t count) {
    std::string out;
    std::size_t taken = 0;
    for (auto& character : Utf8::characters(text)) {
        if (taken++ == count) break;
        out += character;
    }
    return out;
}

std::size_t wordCount(const std::string& text) {
    std::size_t words = 0;
    bool inWord = false;
    eachCodePoint(text, [&](UChar32 c, std::size_t, std::size_t) {
        bool blank = isWhiteSpace(c);
        if (!blank && !inWord) ++words;
        inWord = !blank;
    });
    return words;
}

std::string trimmed(const std::string& text) {
    std::size_t begin = text.size();
    std::size_t end = 0;
    eachCodePoint(text, [&](UChar32 c, std::size_t start, std::size_t stop) {
        if (isWhiteSpace(c)) return;
        if (begin == text.size()) begin = start;
        end = stop;
    });
    return begin < end ? text.substr(begin, end - begin) : std::string();
}

std::string withoutWhiteSpace(const std::string& text) {
    std::string out;
    eachCodePoint(text, [&](UChar32 c, std::size_t start, std::size_t stop) {
        if (!isWhiteSpace(c)) out.append(text, start, stop - start);
    });
    return out;
}

bool hasNumeric(const std::string& text) {
    bool found = false;
    eachCodePoint(text, [&](UChar32 c, std::size_t, std::size_t) {
        if (u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE) != U_NT_NONE) found = true;
    });
    return found;
}

} // namespace velotrine::PaymentText
