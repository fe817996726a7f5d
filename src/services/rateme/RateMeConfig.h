/*
 * Declares the settings record of the rate-me prompt and lists its members by name in Fields. The
 * day limit is weighed in RateMeData::ShouldAppear, the texts fill the dialogs that RateMe builds,
 * and the mail members are put together by FeedbackMail.
 */
#pragma once

#include "database/records/AssetRecordData.h"

#include <QString>

#include <cstdint>
#include <tuple>

// When the rate-me prompt may appear, its texts, the feedback mail and the store links.
class RateMeConfig : public AssetOf<RateMeConfig, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Meridian", "RateMeConfig"};
    // Each member below is paired here with its own name; a new member needs a pair too.
    static auto Fields()
    {
        return std::tuple{Field("numberDays", &RateMeConfig::numberDays),
            Field("titleEnjoying", &RateMeConfig::titleEnjoying),
            Field("messageEnjoying", &RateMeConfig::messageEnjoying), Field("textGreat", &RateMeConfig::textGreat),
            Field("textNoGreat", &RateMeConfig::textNoGreat), Field("titleFeedback", &RateMeConfig::titleFeedback),
            Field("messageFeedback", &RateMeConfig::messageFeedback),
            Field("textNoThanks", &RateMeConfig::textNoThanks),
            Field("textSendFeedback", &RateMeConfig::textSendFeedback),
            Field("emailFeedback", &RateMeConfig::emailFeedback),
            Field("subjectEmailFeedback", &RateMeConfig::subjectEmailFeedback),
            Field("bodyEmailFeedback", &RateMeConfig::bodyEmailFeedback), Field("urlIOS", &RateMeConfig::urlIOS),
            Field("urlAndroid", &RateMeConfig::urlAndroid)};
    }

    // Days the running version must have run since its last start before the prompt appears.
    std::int32_t numberDays = 3;
    // Title and message of the first question.
    QString titleEnjoying;
    QString messageEnjoying;
    // Blue button of the question; leads to the rate dialog.
    QString textGreat;
    // Red button of the question; leads to the feedback dialog.
    QString textNoGreat;
    QString titleFeedback;
    QString messageFeedback;
    // Red button of the feedback dialog; it is given no action.
    QString textNoThanks;
    QString textSendFeedback;
    // Goes into the link as written, so it must be a bare address.
    QString emailFeedback;
    // Subject and body are escaped when the link is built, so they may hold spaces, "&" or line
    // breaks.
    QString subjectEmailFeedback;
    QString bodyEmailFeedback;
    QString urlIOS;
    // The page that RateMe::Rate opens.
    QString urlAndroid;
};
