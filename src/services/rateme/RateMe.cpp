#include "services/rateme/RateMe.h"

#include "database/records/Database.h"
#include "platform/log/Log.h"
#include "platform/system/UrlOpener.h"
#include "services/rateme/FeedbackMail.h"
#include "services/rateme/RateMeConfig.h"
#include "services/rateme/RateMeData.h"

namespace {

const RateMeConfig* Config()
{
    const RateMeConfig* config = Database::Find<RateMeConfig>();
    if (!config)
        Log::Error(u"Rate me finds no RateMeConfig record");
    return config;
}

} // namespace

bool RateMe::ShouldAppear()
{
    const RateMeData* data = Database::Find<RateMeData>();
    const RateMeConfig* config = Config();
    if (!data) {
        Log::Error(u"Rate me finds no RateMeData record");
        return false;
    }
    return config && data->ShouldAppear(config->numberDays);
}

bool RateMe::SendFeedback()
{
    const RateMeConfig* config = Config();
    if (!config)
        return false;
    const QString link = FeedbackMail::Link(*config);
    return !link.isEmpty() && UrlOpener::Open(link);
}

bool RateMe::Rate()
{
    const RateMeConfig* config = Config();
    RateMeData* data = Database::Find<RateMeData>();
    if (!config || !data || !UrlOpener::Open(config->urlAndroid))
        return false;
    data->SetRated(true);
    return true;
}
