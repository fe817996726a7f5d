#include "services/dialogs/SaveFailureNotice.h"

#include "platform/storage/SaveFailures.h"
#include "services/dialogs/Dialog.h"

SaveFailureNotice::SaveFailureNotice(QQuickItem* parent)
    : Component(parent)
{}

void SaveFailureNotice::setTitle(const QString& title)
{
    if (title_ == title)
        return;
    title_ = title;
    emit titleChanged();
}

void SaveFailureNotice::setMessage(const QString& message)
{
    if (message_ == message)
        return;
    message_ = message;
    emit messageChanged();
}

void SaveFailureNotice::Awake()
{
    // Queued: a write can fail deep inside a boot step or a move; the dialog
    // opens between frames, not in the middle of it.
    connect(&SaveFailures::Instance(), &SaveFailures::failed, this, &SaveFailureNotice::Tell, Qt::QueuedConnection);
}

void SaveFailureNotice::Tell()
{
    if (told_)
        return;
    told_ = true;
    Dialog::ShowMessage(title_, message_);
}
