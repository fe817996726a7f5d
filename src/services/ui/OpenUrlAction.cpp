#include "services/ui/OpenUrlAction.h"

#include "platform/log/Log.h"
#include "platform/ui/Button.h"

#include <QDesktopServices>
#include <QUrl>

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
    if (!QDesktopServices::openUrl(QUrl(url_)))
        Log::Warning(u"The link {0} cannot be opened", url_);
}
