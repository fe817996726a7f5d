#pragma once

#include <QString>
#include <QStringList>

class ViewBuilder;

// The one rule for where an ad may appear: only over the view named
// `coverable` (the bar between two puzzles), only while that view is the
// topmost open one and not closing, and only while every other open view is
// in one of the groups `under` (the screens and the background). So never
// during a game, over a dialog, the menu or the consent question.
class AdCover {
public:
    AdCover(QString coverable, QStringList under)
        : coverable_(std::move(coverable))
        , under_(std::move(under))
    {}

    // Whether an ad may show now; `ad` is the ad's own opening, left out of the look.
    bool Allows(const ViewBuilder* ad) const;
    // The name of the topmost open view apart from `ad`; empty when none is open.
    static QString TopView(const ViewBuilder* ad);

private:
    QString coverable_;
    QStringList under_;
};
