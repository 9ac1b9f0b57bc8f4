// Tells the structure of JSON text apart from what stands inside its strings, one character at a time.
#pragma once

namespace velotrine {

class JsonTextScanner {
public:
    // Whether `c`, the next character of the text, is structure: outside every string and not the
    // quote that opens or closes one. In text that is not JSON the answers are of no use.
    bool isStructure(char c);

private:
    bool inString_ = false;
    bool escaped_ = false; // the last character inside the string was an unescaped backslash
};

} // namespace velotrine
