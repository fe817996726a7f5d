#pragma once

// The rate-me prompt's decisions and links, over the records in the database.
class RateMe {
public:
    // Whether the prompt should appear now; false when a record is missing.
    static bool ShouldAppear();
    // Opens the feedback mail; whether it opened.
    static bool SendFeedback();
    // Opens the store page; `rated` is set (not saved) only when it opened.
    static bool Rate();
};
