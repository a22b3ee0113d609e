#pragma once

#include <QNetworkReply>

namespace sivaro {

// The one error of the HTTP layer, returned as a value. isTransport() separates "the network
// failed" from "a reply came and was unusable", which the store shows as different messages.
class OnlineHTTPError {
public:
    enum class Kind {
        transport,          // the network layer failed: networkError() says how
        badServerResponse,  // the peer did not speak HTTP, or the address is not http(s)
        status,             // an HTTP status outside 200-299: statusCode()
        invalidResponse,    // the reply arrived but its content is unusable (or over the size cap)
        decode,             // the body is not the JSON that was expected
    };

    static OnlineHTTPError transport(QNetworkReply::NetworkError error) { return {Kind::transport, error, 0}; }
    static OnlineHTTPError badServerResponse() { return {Kind::badServerResponse, QNetworkReply::NoError, 0}; }
    static OnlineHTTPError status(int code) { return {Kind::status, QNetworkReply::NoError, code}; }
    static OnlineHTTPError invalidResponse() { return {Kind::invalidResponse, QNetworkReply::NoError, 0}; }
    static OnlineHTTPError decode() { return {Kind::decode, QNetworkReply::NoError, 0}; }

    Kind kind() const { return m_kind; }
    bool isTransport() const { return m_kind == Kind::transport || m_kind == Kind::badServerResponse; }
    QNetworkReply::NetworkError networkError() const { return m_networkError; }
    int statusCode() const { return m_statusCode; }

    friend bool operator==(const OnlineHTTPError&, const OnlineHTTPError&) = default;

private:
    OnlineHTTPError(Kind kind, QNetworkReply::NetworkError error, int code)
        : m_kind(kind), m_networkError(error), m_statusCode(code)
    {
    }

    Kind m_kind;
    QNetworkReply::NetworkError m_networkError;
    int m_statusCode;
};

}  // namespace sivaro
