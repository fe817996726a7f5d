#pragma once

#include "catalogue/widgets/ListItemWrapper.h"
#include "platform/ui/Toggle.h"

#include <QList>
#include <QPointer>
#include <QQmlListProperty>
#include <QString>

class SpriteImage;
struct BackgroundItem;

// One entry of the background list: the picture's preview and a toggle that
// chooses it. The toggle takes taps only once the preview has loaded, so a
// picture that cannot be shown cannot be chosen.
class BackgroundItemView : public ListItemWrapper {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("platform/render/SpriteImage.h")
    Q_PROPERTY(SpriteImage* preview MEMBER preview_ NOTIFY partsChanged FINAL)
    Q_PROPERTY(Toggle* toggle MEMBER toggle_ NOTIFY partsChanged FINAL)
    // Shown while the toggle is on.
    Q_PROPERTY(QQmlListProperty<QQuickItem> toggleEnables READ toggleEnables CONSTANT FINAL)

public:
    explicit BackgroundItemView(QQuickItem* parent = nullptr);

    QQmlListProperty<QQuickItem> toggleEnables() { return {this, &toggleEnables_}; }
    Toggle* toggle() const { return toggle_; }

    // Activates the entry and loads `item`'s preview; the load of an earlier
    // item still under way is dropped, so a recycled entry never shows it.
    void Setup(const BackgroundItem& item);
    // Deactivates the entry.
    void Invisible();
    // Sets the toggle without telling the owner: the list marks the choice, the player makes it.
    void SetSelect(bool on);
    bool IsOn() const;
    // Bound to the toggle: shows `toggleEnables` as the toggle now stands and,
    // for a change the player made, raises selectEvent.
    Q_INVOKABLE void OnChangeValue(bool isOn);

signals:
    void partsChanged();
    // The player switched the toggle; the owning dialog handles it.
    void selectEvent(BackgroundItemView* item);

private:
    Routine RoutinePreview(QString uri);
    void SetToggleInteractable(bool interactable);

    QPointer<SpriteImage> preview_;
    QPointer<Toggle> toggle_;
    QList<QQuickItem*> toggleEnables_;
    RoutineHandle loading_;
    bool settingSelect_ = false;
};
