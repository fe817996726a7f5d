/*
 * Opens the stored URL when the parent button is clicked. The URL is read at click time, so a
 * later setUrl counts.
 */
#include "services/ui/OpenUrlAction.h"

#include "platform/system/UrlOpener.h"
#include "platform/ui/Button.h"

void OpenUrlAction::setUrl(const QString& url)
{
    if (url_ == url)
        return;
    url_ = url;
    emit urlChanged();
}

void OpenUrlAction::Start()
{
    if (auto* button = qobject_cast<Button*>(parentItem()))
        connect(button, &Button::clicked, this, &OpenUrlAction::OpenUrl);
}

void OpenUrlAction::OpenUrl()
{
    UrlOpener::Open(url_);
}
