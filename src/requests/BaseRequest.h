#pragma once

#include "framework/registry/Caching.h"
#include "platform/routine/Routine.h"

#include <QString>

#include <any>
#include <memory>
#include <optional>

// The shape of every asynchronous request: pending until exactly one of
// `Result()` and `ErrorMessage()` is set, never reset afterwards. Requests are
// shared through the object cache and finished by a routine on the
// application-wide runner, so they outlive the screen that asked. Main thread only.
class BaseRequest : public std::enable_shared_from_this<BaseRequest> {
public:
    virtual ~BaseRequest() = default;
    BaseRequest(const BaseRequest&) = delete;
    BaseRequest& operator=(const BaseRequest&) = delete;

    // The product (empty while there is none); derived requests read it typed.
    const std::any& Result() const { return result_; }
    // Empty until the request fails, then a readable reason.
    const QString& ErrorMessage() const { return errorMessage_; }

    bool IsError() const { return !errorMessage_.isEmpty(); }
    bool IsSuccess() const { return result_.has_value(); }
    bool IsFinished() const { return IsSuccess() || IsError(); }

    // A routine that ends in the first frame in which the request is finished
    // (at once when it already is). It keeps the request alive while it waits.
    Routine WaitFinish() const;

protected:
    BaseRequest() = default;

    // Finishing twice is a no-op: the first outcome stays.
    void Fail(const QString& message);
    void Success(std::any result);

    // The object the result holds as `T`; nothing when there is no result.
    template <class T>
    const T* ResultAs() const
    {
        return std::any_cast<T>(&result_);
    }
    template <class T>
    std::optional<T> ResultValue() const
    {
        const T* value = ResultAs<T>();
        return value ? std::optional<T>(*value) : std::nullopt;
    }

    // Fails, and takes the request out of the cache so that the next request
    // for the same key starts a fresh attempt.
    void FailAndForget(const QString& message);

    // The work that finishes the request; `this` stays alive until it ends.
    virtual Routine Run() = 0;

    // The factory rule: the request cached under `key` (finished or not), else
    // `create()` stored under `key` with its routine started.
    template <class T, class Create>
    static std::shared_ptr<T> Share(const QString& key, const Create& create)
    {
        if (Caching::Contains(key))
            if (std::shared_ptr<T> cached = Caching::Find<T>(key))
                return cached;
        std::shared_ptr<T> request = create();
        request->key_ = key;
        Caching::Add(key, request);
        request->Start();
        return request;
    }

private:
    void Start();
    static Routine RunKeepingAlive(std::shared_ptr<BaseRequest> self);
    static Routine WaitFor(std::shared_ptr<const BaseRequest> request);

    QString key_;
    std::any result_;
    QString errorMessage_;
};
