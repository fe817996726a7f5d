#include "requests/BaseRequest.h"

#include "framework/runner/Runner.h"
#include "platform/log/Log.h"

#include <exception>

void BaseRequest::Fail(const QString& message)
{
    if (IsFinished())
        return;
    // An empty message would leave the request pending for ever.
    errorMessage_ = message.isEmpty() ? QStringLiteral("Request failed") : message;
}

void BaseRequest::Success(std::any result)
{
    if (IsFinished() || !result.has_value())
        return;
    result_ = std::move(result);
}

Routine BaseRequest::WaitFinish() const
{
    return WaitFor(shared_from_this());
}

Routine BaseRequest::WaitFor(std::shared_ptr<const BaseRequest> request)
{
    const WaitUntil finished([request] { return request->IsFinished(); });
    co_await finished;
}

void BaseRequest::Start()
{
    // Without the runner nothing would ever finish the request.
    if (!Runner::bridge()) {
        Fail(QStringLiteral("No runner to carry out the request"));
        return;
    }
    Runner::StartRoutine(RunKeepingAlive(shared_from_this()));
}

Routine BaseRequest::RunKeepingAlive(std::shared_ptr<BaseRequest> self)
{
    // A request may leave the cache while its routine runs; holding it here
    // keeps `this` valid for the member routine.
    Routine work = self->Run();
    try {
        co_await work;
    } catch (const std::exception& failure) {
        // A failure inside the work must not leave waiters hanging.
        Log::Error(u"Request failed: {0}", failure.what());
        self->Fail(QStringLiteral("Request failed: %1").arg(QString::fromUtf8(failure.what())));
    } catch (...) {
        Log::Error(u"Request failed");
        self->Fail(QStringLiteral("Request failed"));
    }
    self->Fail(QStringLiteral("Request ended without a result"));
}

void BaseRequest::FailAndForget(const QString& message)
{
    Caching::Remove(key_);
    Fail(message);
}
