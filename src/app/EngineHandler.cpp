// In this order: gone, paused, "/look", the gated actions, then the route table with the status decorated.
#include "app/EngineHandler.h"

#include "app/Engine.h"
#include "app/GatePhone.h"
#include "capture/TextRecognition.h"
#include "engine/AppInfo.h"
#include "platform/image/ImageCodec.h"
#include "util/Base64.h"
#include "util/Numbers.h"
#include "util/StopCondition.h"
#include "util/Utf8.h"

namespace velotrine {

namespace {

bool isAction(const HTTPRequest& request) { return request.method == "POST" && Engine::actions.count(request.path); }

HTTPResponse pausedAnswer() { return HTTPResponse::error(EngineHandler::pausedText, 423); }

// A header value as JSON: a whole number when it is one (an optional sign, digits only).
Json headerValue(const std::string& value) {
    if (auto number = Numbers::parseInteger(value)) return *number;
    return value;
}

// The screenshot of the request's query with its recognised text; the texts the payment guard
// keeps go to the gate, so that a payment the AI has looked at puts the next actions under checking.
HTTPResponse look(const Engine& engine, const HTTPRequest& request) {
    const Engine::Services& services = engine.services();
    HTTPResponse screenshot = services.link->handle(HTTPRequest{"GET", "/screenshot", request.query, Json::object()});
    if (screenshot.status != 200 || screenshot.contentType.rfind("image/", 0) != 0) return screenshot;
    auto image = ImageCodec::decode(screenshot.body);
    if (!image) return HTTPResponse::error("couldn't read the frame", 500);
    std::vector<OCRLine> lines = recognize(*image, *services.recognizer);
    services.gate->saw(PaymentGuard::texts(PaymentGuard::lines(lines)));
    Json answer{{"image", Base64::encoded(screenshot.body)}, {"mimeType", screenshot.contentType}, {"ocr", lines}};
    for (const auto& [name, value] : screenshot.headers) answer[Utf8::lowercased(name)] = headerValue(value);
    return HTTPResponse::json(answer);
}

// The route table's status object with the app's four keys; any other answer unchanged. The
// table writes its answers in the engine's one form, so the keys go into its text as it stands;
// a text in another form is parsed and written again.
HTTPResponse decorated(const Engine& engine, HTTPResponse response) {
    const Json keys{{"app", Engine::appName},
                    {"version", AppInfo::version()},
                    {"paused", engine.paused()},
                    {"paymentGuard", PaymentGate::isOn(*engine.services().defaults)}};
    if (auto body = JsonWriter::withMembers(response.body, keys)) {
        response.body = std::move(*body);
        return response;
    }
    Json status = Json::parse(response.body, nullptr, false);
    if (!status.is_object()) return response;
    status.update(keys);
    if (auto body = JsonWriter::write(status)) response.body = std::move(*body);
    return response;
}

// The route table reads the action once; the gate judges that reading and the route plays it, so
// what is judged is what the phone is sent. A request the route refuses is answered at once.
HTTPResponse act(const Engine& engine, const HTTPRequest& request) {
    const Engine::Services& services = engine.services();
    Routes::Reading reading = services.link->read(request);
    if (const auto* refusal = std::get_if<HTTPResponse>(&reading)) return *refusal;
    const PhoneAction& action = std::get<PhoneAction>(reading);
    GatePhone phone(engine, action);
    // The action may have waited its turn behind a payment question: the owner may have paused
    // control meanwhile, and that holds for it too.
    auto perform = [&] { return engine.paused() ? pausedAnswer() : services.link->play(action); };
    return services.gate->run(action, phone, perform);
}

// An action under the pause switch: a pause the owner makes while it plays stops it before its
// next report, and it is then answered as a paused action is.
HTTPResponse pausable(const Engine& engine, const HTTPRequest& request) {
    StopCondition::Scope pause([&engine] { return engine.paused(); });
    HTTPResponse response = act(engine, request);
    return pause.stopped() ? pausedAnswer() : response;
}

} // namespace

EngineHandler::EngineHandler(std::weak_ptr<Engine> engine) : engine_(std::move(engine)) {}

HTTPResponse EngineHandler::operator()(const HTTPRequest& request) const {
    auto engine = engine_.lock();
    if (!engine) return HTTPResponse::error("shutting down", 503);
    if (isAction(request) && engine->paused()) return pausedAnswer();
    if (request.method == "GET" && request.path == "/look") return look(*engine, request);
    if (isAction(request)) return pausable(*engine, request);
    HTTPResponse response = engine->services().link->handle(request);
    if (request.path == "/status" || request.path == "/") return decorated(*engine, std::move(response));
    return response;
}

} // namespace velotrine
