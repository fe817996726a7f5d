#pragma once

#include <QString>

class RateMeConfig;

// The feedback mail link: "mailto:" the recipient, with the subject and body
// escaped as query components.
class FeedbackMail {
public:
    // Nothing (and a log line) when the recipient holds a character that would
    // change the link's query ("?", "&", "%", a line break).
    static QString Link(const RateMeConfig& config);
};
