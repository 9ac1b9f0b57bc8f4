// The program's HTTP client for its local services (the engine, the AirPlay frame server), never through a proxy.
#pragma once

#include <optional>
#include <string>

#include "util/Clock.h"

namespace velotrine {

class HTTPClient {
public:
    // Any HTTP answer, whatever its status.
    struct Response {
        int status = 0;
        std::string contentType;
        std::string body;
    };
    // An answer, or why none came: the server could not be reached, did not answer in time or
    // did not speak HTTP.
    struct Result {
        std::optional<Response> response;
        std::string error;
    };

    // GET `url`. `timeout` is the caller's request time-out, `wait` how long it waits for the
    // whole answer; both are hard limits, so the call returns within the smaller of them.
    static Result get(const std::string& url, Seconds timeout, Seconds wait);
    // POST `body` of the given content type to `url`, with the same limits.
    static Result post(const std::string& url, const std::string& body, const std::string& contentType, Seconds timeout,
                       Seconds wait);

    // Whether `url` is one this client can fetch: an http or https URL naming a host.
    static bool fetchable(const std::string& url);

private:
    // One request; a body (with its content type) makes it a POST.
    struct Upload {
        const std::string& body;
        const std::string& contentType;
    };
    static Result perform(const std::string& url, const Upload* upload, Seconds timeout, Seconds wait);
};

} // namespace velotrine
