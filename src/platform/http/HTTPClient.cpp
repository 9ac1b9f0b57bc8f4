// libcurl, one easy handle per request: loopback services answer in milliseconds, so nothing is pooled.
#include "platform/http/HTTPClient.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <curl/curl.h>

namespace velotrine {

namespace {

bool curlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

std::size_t append(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// The smaller limit in whole milliseconds, at least one; a limit that is not a number counts as none.
long limitInMilliseconds(Seconds timeout, Seconds wait) {
    double seconds = std::min(timeout.count(), wait.count());
    if (!(seconds > 0.001)) seconds = 0.001;
    return std::lround(std::min(seconds, 86'400.0) * 1000);
}

// A part of a parsed URL as curl spells it (schemes lower-cased), or the empty text.
std::string part(CURLU* url, CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(url, which, &text, 0) != CURLUE_OK || !text) return "";
    std::string value(text);
    curl_free(text);
    return value;
}

} // namespace

HTTPClient::Result HTTPClient::get(const std::string& url, Seconds timeout, Seconds wait) {
    return perform(url, nullptr, timeout, wait);
}

HTTPClient::Result HTTPClient::post(const std::string& url, const std::string& body, const std::string& contentType,
                                    Seconds timeout, Seconds wait) {
    const Upload upload{body, contentType};
    return perform(url, &upload, timeout, wait);
}

HTTPClient::Result HTTPClient::perform(const std::string& url, const Upload* upload, Seconds timeout, Seconds wait) {
    if (!curlReady()) return {std::nullopt, "the HTTP client could not start"};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
    if (!handle) return {std::nullopt, "the HTTP client could not start"};
    CURL* curl = handle.get();
    std::string body;
    char error[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Every service this client talks to is on this computer: a proxy from the environment
    // would only see (or break) the owner's phone traffic.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limitInMilliseconds(timeout, wait));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, curl_slist_free_all);
    if (upload) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, upload->body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(upload->body.size()));
        // No "Expect: 100-continue": a loopback service answers the whole request at once.
        headers.reset(curl_slist_append(curl_slist_append(nullptr, ("Content-Type: " + upload->contentType).c_str()), "Expect:"));
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    }

    const CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK) return {std::nullopt, error[0] ? error : curl_easy_strerror(code)};
    Response response;
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    char* contentType = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType) {
        response.contentType = contentType;
    }
    response.body = std::move(body);
    return {std::move(response), ""};
}

bool HTTPClient::fetchable(const std::string& url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
    const std::string scheme = part(parsed.get(), CURLUPART_SCHEME);
    return (scheme == "http" || scheme == "https") && !part(parsed.get(), CURLUPART_HOST).empty();
}

} // namespace velotrine
