/*
 * Runs the rate-me conversation as a routine and carries out what the player chooses. The
 * question's button actions note the answer in the data record, open the follow-up dialog and hand
 * it to the waiting routine through a shared pointer. The routine then saves the record and waits
 * for the follow-up to go. Records are looked up again at each use, and a step whose record is
 * missing logs an error and does nothing more.
 */
#include "services/rateme/RateMe.h"

#include "database/records/Database.h"
#include "platform/log/Log.h"
#include "platform/system/UrlOpener.h"
#include "services/dialogs/ButtonArgument.h"
#include "services/dialogs/MessageDialogArgument.h"
#include "services/rateme/FeedbackMail.h"
#include "services/rateme/RateMeConfig.h"
#include "services/rateme/RateMeData.h"
#include "services/rateme/RateMeDialog.h"
#include "views/core/ViewBuilderHelpers.h"
#include "views/core/Views.h"

#include <memory>

namespace {

// Logs the missing record here, so callers need only test for null.
const RateMeConfig* Config()
{
    const RateMeConfig* config = Database::Find<RateMeConfig>();
    if (!config)
        Log::Error(u"Rate me finds no RateMeConfig record");
    return config;
}

RateMeData* Data()
{
    RateMeData* data = Database::Find<RateMeData>();
    if (!data)
        Log::Error(u"Rate me finds no RateMeData record");
    return data;
}

// Kept in memory only: the record is saved once the question has gone.
void Answer(bool enjoying)
{
    if (RateMeData* data = Data())
        data->SetEnjoying(enjoying);
}

} // namespace

bool RateMe::ShouldAppear()
{
    const RateMeData* data = Data();
    const RateMeConfig* config = Config();
    return data && config && data->ShouldAppear(config->numberDays);
}

Routine RateMe::Appear()
{
    // Filled by the answer's action, which runs once the question has been removed.
    auto next = std::make_shared<ViewBuilderPtr>();
    // Both actions hold `next` by value, so the slot they fill lives as long as the dialog keeps
    // them.
    const ViewBuilderPtr question = ShowEnjoyDialog(
        [next] {
            Answer(false);
            *next = FeedbackDialog();
        },
        [next] {
            Answer(true);
            *next = RateMeDialog();
        });
    if (!question)
        co_return;
    Routine questionGone = WaitForRemove(question);
    co_await questionGone;

    // This saves the record, and with it the enjoying flag that the answer's action has set in
    // memory.
    if (RateMeData* data = Data())
        data->Appear();

    // Null when no action has filled it or when the follow-up dialog could not be made; the
    // routine then ends here.
    const ViewBuilderPtr answer = *next;
    if (!answer)
        co_return;
    Routine answerGone = WaitForRemove(answer);
    co_await answerGone;
}

ViewBuilderPtr RateMe::ShowEnjoyDialog(Action actionNoGreat, Action actionGreat)
{
    const RateMeConfig* config = Config();
    if (!config)
        return nullptr;
    return MessageDialogArgument::Make(config->titleEnjoying, config->messageEnjoying)
        ->AddButton(ButtonArgument::MakeRed(config->textNoGreat, std::move(actionNoGreat)))
        ->AddButton(ButtonArgument::MakeBlue(config->textGreat, std::move(actionGreat)))
        ->Show();
}

ViewBuilderPtr RateMe::FeedbackDialog()
{
    const RateMeConfig* config = Config();
    if (!config)
        return nullptr;
    return MessageDialogArgument::Make(config->titleFeedback, config->messageFeedback)
        ->AddButton(ButtonArgument::MakeRed(config->textNoThanks))
        ->AddButton(ButtonArgument::MakeBlue(config->textSendFeedback, [] { SendFeedback(); }))
        ->Show();
}

ViewBuilderPtr RateMe::RateMeDialog()
{
    // The leading "::" picks the dialog class; without it the name would mean this method.
    return Views::AddView<::RateMeDialog>();
}

bool RateMe::SendFeedback()
{
    const RateMeConfig* config = Config();
    if (!config)
        return false;
    const QString link = FeedbackMail::Link(*config);
    // An empty link means the recipient was refused, so nothing is opened.
    return !link.isEmpty() && UrlOpener::Open(link);
}

bool RateMe::Rate()
{
    const RateMeConfig* config = Config();
    RateMeData* data = Data();
    // Both records are tested before the link is opened, so the store page does not open when
    // there is no record to note it in.
    if (!config || !data || !UrlOpener::Open(config->urlAndroid))
        return false;
    data->SetRated(true);
    return true;
}
