#pragma once

#include "views/core/BaseView.h"

#include <QPointer>
#include <QString>

class SpriteImage;

// The full-screen picture the other screens are drawn over: the player's
// chosen background, shown once it has loaded.
class BackgroundView : public BaseView {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("platform/render/SpriteImage.h")
    Q_PROPERTY(SpriteImage* main MEMBER main_ NOTIFY mainChanged FINAL)

public:
    static constexpr const char* kViewName = "Meridian.BackgroundView";

    using BaseView::BaseView;

    void OnAdd(const ViewArgumentPtr& argument) override;
    // Loads the chosen picture and shows it on `main`; a picture that does not
    // load leaves `main` as it was, and with no background on offer nothing changes.
    void Setup();

signals:
    void mainChanged();

private:
    Routine RoutineSetup(QString uri);

    QPointer<SpriteImage> main_;
};
