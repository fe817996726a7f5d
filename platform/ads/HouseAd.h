#pragma once

#include <QByteArray>
#include <QString>

// One house ad as the network serves it: its picture's bytes and a short text.
struct HouseAd {
    QString text;
    QByteArray picture;
};

// The default ad request: no targeting, no extras.
struct AdRequest {};

// What a rewarded video pays out when watched to its end.
struct AdReward {
    QString type;
    double amount = 0;
};
