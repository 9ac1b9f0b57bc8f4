// Bad values inside a case never fail the check: they take the defaults of the fixture format.
#include "payments/GuardFixtureCheck.h"

#include <algorithm>
#include <iostream>

#include "payments/PaymentDetails.h"
#include "payments/PaymentGuard.h"
#include "util/Files.h"
#include "util/JsonFields.h"
#include "util/JsonReader.h"
#include "util/JsonWriter.h"

namespace velotrine::PaymentGuard {

namespace {

using JsonFields::member;

std::optional<double> number(const Json& object, const char* key) { return JsonFields::finiteNumber(object, key); }

std::optional<Json> usableFixtures(const std::string& path) {
    auto text = Files::read(path);
    if (!text) return std::nullopt;
    auto fixtures = JsonReader::object(*text);
    const Json* cases = fixtures ? member(*fixtures, "cases") : nullptr;
    if (!cases || !cases->is_array()) return std::nullopt;
    if (!std::all_of(cases->begin(), cases->end(), [](const Json& one) { return one.is_object(); })) return std::nullopt;
    return *cases;
}

Action actionOf(const Json& check) {
    Action action;
    const Json* given = member(check, "action");
    if (!given || !given->is_object()) return action;
    if (auto kind = JsonFields::string(*given, "kind")) action.kind = kindNamed(*kind).value_or(Kind::tap);
    action.x = number(*given, "x");
    action.y = number(*given, "y");
    action.x2 = number(*given, "x2");
    action.y2 = number(*given, "y2");
    action.text = JsonFields::string(*given, "text");
    return action;
}

std::vector<OCRLine> recordsOf(const Json& fixture) {
    const Json* ocr = member(fixture, "ocr");
    if (!ocr || !ocr->is_array()) return {};
    return std::vector<OCRLine>(ocr->begin(), ocr->end());
}

Json judged(const Json& fixture) {
    std::vector<Line> screen = lines(recordsOf(fixture));
    Size size;
    if (const Json* frame = member(fixture, "frame")) size = {number(*frame, "w").value_or(0), number(*frame, "h").value_or(0)};
    Json reasons = Json::array();
    if (const Json* checks = member(fixture, "checks"); checks && checks->is_array()) {
        for (const auto& check : *checks) {
            auto why = assess(screen, size, actionOf(check));
            reasons.push_back(why ? Json(*why) : Json(nullptr));
        }
    }
    Details found = details(texts(screen));
    return Json{{"name", JsonFields::string(fixture, "name").value_or("")},
                {"paymentScreen", paymentScreen(texts(screen))},
                {"why", reasons},
                {"key", found.key},
                {"summary", found.summary},
                {"title", found.title}};
}

} // namespace

int checkFixtures(const std::string& path, std::ostream& out, std::ostream& err) {
    if (path.empty()) {
        err << "usage: VelotrineApp --guard-check <fixtures.json>\n";
        err.flush();
        return 2;
    }
    auto cases = usableFixtures(path);
    if (!cases) {
        err << "can't read " << path << "\n";
        err.flush();
        return 2;
    }
    Json results = Json::array();
    for (const auto& fixture : *cases) results.push_back(judged(fixture));
    out << JsonWriter::write(results, JsonWriter::Style::pretty).value_or("[]") << "\n";
    out.flush();
    return 0;
}

int checkFixtures(const std::string& path) { return checkFixtures(path, std::cout, std::cerr); }

} // namespace velotrine::PaymentGuard
