#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

// How one GET ended. `error` is set when no complete response arrived (no
// connection, the time-out, a transfer cut half way, a scheme the client cannot
// open); otherwise the response is complete and `status` holds its HTTP status
// (0 for non-HTTP URLs such as "file:", which succeed with their bytes).
struct HttpResponse {
    QString error;
    bool timedOut = false;
    bool tooLarge = false;
    int status = 0;
    QString statusMessage; // the reason text of the status line ("Not Found")
    QByteArray body;

    bool IsComplete() const { return error.isEmpty(); }
    // A complete response whose status counts as success: 200 to 299, or 304.
    bool IsSuccess() const { return IsComplete() && (status == 0 || (status >= 200 && status < 300) || status == 304); }
};

// The game's HTTP client: one QNetworkAccessManager on the main thread,
// redirects followed, the client's own response cache bypassed while
// HttpCache is disabled.
class HttpGet {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    // The transfer time-out used when none (or a non-positive one) is given.
    static constexpr float kDefaultTimeoutSeconds = 30;

    // Main thread only. Starts a GET of `url` and returns at once; `completion`
    // runs exactly once, later, on the main thread. The transfer is abandoned
    // (a time-out error) when `timeoutSeconds` of real time pass without any
    // data arriving once its connection has started, so a silent server
    // cannot hold the caller forever; time spent queued for a free connection
    // does not count.
    static void Send(const QUrl& url, float timeoutSeconds, Completion completion);
    // As Send, but a body of more than `maxBytes` is refused while it arrives
    // (an announced length above it at once): the transfer is abandoned with
    // an error and `tooLarge` set, so an oversized answer is never held whole.
    static void SendLimited(const QUrl& url, float timeoutSeconds, qint64 maxBytes, Completion completion);

    // Whether a transfer has been sent whose completion has not run yet.
    static bool AnyInFlight();

    // The shared client, made on first use and owned by the application object.
    static QNetworkAccessManager& Manager();
};
