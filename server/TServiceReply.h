#pragma once
// What a web service answers to one request: either an XML reply or a
// one-sentence error text, both sent with HTTP status 200 because the client
// tells them apart by the body alone.

#include <chrono>
#include <string>
#include <utility>
#include <vector>

struct TServiceReply
{
    bool IsXml = false;
    std::string Body;
    // An expected plain answer ("OK" of the upload service), not worth a line
    // in the service's log.
    bool Quiet = false;
    // Not sent before this time (a login after repeated failures).
    std::chrono::steady_clock::time_point NotBefore{};
    // Headers sent with it, beside the body.
    std::vector<std::pair<std::string, std::string>> Headers{};

    static TServiceReply Xml(std::string body) { return {true, std::move(body), true, {}}; }
    static TServiceReply Error(std::string text) { return {false, std::move(text), false, {}}; }
    static TServiceReply Plain(std::string text) { return {false, std::move(text), true, {}}; }
};
