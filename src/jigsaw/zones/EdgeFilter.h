#pragma once

#include "platform/component/Component.h"

#include <QPointer>

class SortedZone;

// The small control by the tray that switches the tray's edge filter. The
// choice is the player's for every game: it is kept in its own record and
// given to the tray when the play screen starts.
class EdgeFilter : public Component {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("jigsaw/zones/SortedZone.h")
    Q_PROPERTY(SortedZone* sortedZone MEMBER sortedZone_ FINAL)

public:
    using Component::Component;

    // Bound to the control's tap: the filter the other way round.
    Q_INVOKABLE void OnClickEdgeFilter();

    // Sets the tray's filter and keeps the choice for later games; the record
    // is written only when the choice changes.
    static void Switch(SortedZone& tray, bool edgesOnly);

protected:
    void Start() override;

private:
    QPointer<SortedZone> sortedZone_;
};
