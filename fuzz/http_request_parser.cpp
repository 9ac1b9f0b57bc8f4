// Feeds arbitrary bytes to the engine's request parser and to the reader of outside JSON. Besides
// what the sanitizers catch, a body that was read must write back to text that reads as the same value.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/HTTPRequestParser.h"
#include "util/JsonReader.h"

namespace {

using velotrine::Json;

void expectWritesBackTheSame(const Json& object) {
    const auto text = velotrine::JsonWriter::write(object);
    if (!text) std::abort();
    const auto again = velotrine::JsonReader::object(*text);
    if (!again || *again != object) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto parsed = velotrine::HTTPRequestParser::parse(bytes)) expectWritesBackTheSame(parsed->request.body);
    if (auto body = velotrine::JsonReader::object(bytes)) expectWritesBackTheSame(*body);
    return 0;
}
