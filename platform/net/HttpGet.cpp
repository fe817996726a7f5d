#include "platform/net/HttpGet.h"

#include "platform/net/HttpCache.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

// Everything one transfer needs until its completion has run.
struct Transfer {
    QUrl url;
    float timeoutSeconds = 0;
    qint64 maxBytes = 0; // 0: no limit
    HttpGet::Completion completion;
    bool delivered = false;
    bool timedOut = false;
    bool tooLarge = false;
    QByteArray body; // what a limited transfer has taken so far
};

constexpr qint64 kLimitedReadBufferBytes = 64 * 1024;

HttpResponse ResponseOf(QNetworkReply& reply, const Transfer& transfer)
{
    HttpResponse response;
    response.timedOut = transfer.timedOut;
    response.tooLarge = transfer.tooLarge;
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    response.status = status.isValid() ? status.toInt() : 0;
    response.statusMessage = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    response.body = transfer.body;
    if (reply.isOpen() && !transfer.tooLarge) // an aborted reply is closed
        response.body += reply.readAll();
    const QString target = transfer.url.toDisplayString();
    if (transfer.tooLarge) {
        response.error
            = QStringLiteral("Response larger than %1 bytes: %2").arg(QString::number(transfer.maxBytes), target);
    } else if (transfer.timedOut) {
        response.error
            = QStringLiteral("Transfer timed out after %1 s: %2").arg(QString::number(transfer.timeoutSeconds), target);
    } else if (!status.isValid() && reply.error() != QNetworkReply::NoError) {
        response.error = QStringLiteral("No response from %1: %2").arg(target, reply.errorString());
    } else if (status.isValid() && response.IsSuccess() && reply.error() != QNetworkReply::NoError) {
        // The status line said success but the body did not arrive whole.
        response.error = QStringLiteral("Transfer cut off after %1 bytes: %2: %3")
                             .arg(QString::number(response.body.size()), target, reply.errorString());
    }
    // A failing status (404, 500) is a complete response: the caller reads
    // `status` and `statusMessage`, whatever error Qt derived from it.
    return response;
}

// Transfers sent whose completion has not run; main thread only.
int transfersInFlight = 0;

void Deliver(QNetworkReply* reply, const std::shared_ptr<Transfer>& transfer)
{
    if (transfer->delivered)
        return;
    transfer->delivered = true;
    --transfersInFlight;
    const HttpResponse response = ResponseOf(*reply, *transfer);
    reply->deleteLater();
    if (transfer->completion)
        transfer->completion(response);
}

} // namespace

bool HttpGet::AnyInFlight()
{
    return transfersInFlight > 0;
}

QNetworkAccessManager& HttpGet::Manager()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

void HttpGet::Send(const QUrl& url, float timeoutSeconds, Completion completion)
{
    SendLimited(url, timeoutSeconds, 0, std::move(completion));
}

void HttpGet::SendLimited(const QUrl& url, float timeoutSeconds, qint64 maxBytes, Completion completion)
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    auto transfer = std::make_shared<Transfer>();
    transfer->url = url;
    transfer->timeoutSeconds = timeoutSeconds > 0 ? timeoutSeconds : kDefaultTimeoutSeconds;
    transfer->maxBytes = maxBytes > 0 ? maxBytes : 0;
    transfer->completion = std::move(completion);

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (HttpCache::IsDisabled()) {
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    }
    QNetworkReply* reply = Manager().get(request);
    ++transfersInFlight;

    // An inactivity timer rather than QNetworkRequest::setTransferTimeout, so a
    // time-out is told apart from other aborts and always reaches the caller.
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    timer->setInterval(int(transfer->timeoutSeconds * 1000));
    QObject::connect(timer, &QTimer::timeout, reply, [reply, transfer] {
        transfer->timedOut = true;
        reply->abort();
        Deliver(reply, transfer); // in case the abort did not emit finished()
    });
    // The client opens at most six connections per server and queues the rest;
    // the clock starts when this transfer gets its connection (or sends on a
    // reused one), so a queued transfer is not blamed for the others' time.
    const auto restart = [timer] { timer->start(); };
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, timer, restart);
    QObject::connect(reply, &QNetworkReply::requestSent, timer, restart);
    QObject::connect(reply, &QNetworkReply::downloadProgress, timer, restart);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, timer, restart);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, transfer] { Deliver(reply, transfer); });
    if (transfer->maxBytes > 0) {
        const auto refuse = [reply, transfer] {
            transfer->tooLarge = true;
            transfer->body.clear();
            reply->abort();
            Deliver(reply, transfer);
        };
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, transfer, refuse] {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (!transfer->delivered && length.isValid() && length.toLongLong() > transfer->maxBytes)
                refuse();
        });
        // The body is taken as it arrives, and the client reads no further
        // ahead of that than its small buffer: the connection is not drained
        // faster than the limit is checked.
        reply->setReadBufferSize(kLimitedReadBufferBytes);
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, transfer, refuse] {
            if (transfer->delivered)
                return;
            transfer->body += reply->readAll();
            if (transfer->body.size() > transfer->maxBytes)
                refuse();
        });
    }
}
