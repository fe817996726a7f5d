#pragma once

#include "catalogue/widgets/ListItemWrapper.h"
#include "services/sound/BGMConfig.h"

#include <QPointer>

class Toggle;

// One entry of the music list: the track's name and the toggle that chooses
// it. Each setup makes sure the track's bundle is on the device (downloading
// it when it is not) and lets the toggle be tapped only once it is there; a
// track that cannot be had shows the failed look until it is set up again.
class SoundBgmItem : public ListItemWrapper {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("platform/ui/Toggle.h")
    Q_PROPERTY(QQuickItem* nameLabel MEMBER nameLabel_ NOTIFY partsChanged FINAL)
    Q_PROPERTY(Toggle* toggle READ toggle WRITE setToggle NOTIFY partsChanged FINAL)
    Q_PROPERTY(QQuickItem* downloading MEMBER downloading_ NOTIFY partsChanged FINAL)
    Q_PROPERTY(QQuickItem* downloadFailed MEMBER downloadFailed_ NOTIFY partsChanged FINAL)

public:
    enum class State { Fetching, Ready, Failed };

    explicit SoundBgmItem(QQuickItem* parent = nullptr);

    Toggle* toggle() const { return toggle_; }
    void setToggle(Toggle* toggle);

    // Shows the track's name and starts fetching its bundle.
    void Setup(const BGMConfig::Item& config);
    // Sets the toggle without announcing it as the player's choice.
    void SetSelected(bool selected);
    // The toggle is on.
    bool On() const;
    State FetchState() const { return state_; }

signals:
    void partsChanged();
    // The player turned the toggle on or off.
    void toggled(SoundBgmItem* item);

private:
    Routine RoutineFetch(QString uri);
    void ShowState(State state);
    void UpdateInteractable();

    QPointer<QQuickItem> nameLabel_;
    QPointer<Toggle> toggle_;
    QPointer<QQuickItem> downloading_;
    QPointer<QQuickItem> downloadFailed_;
    QMetaObject::Connection toggleListener_;
    RoutineHandle fetching_;
    State state_ = State::Fetching;
    // Set while code moves the toggle, which is not the player's choice.
    bool settingToggle_ = false;
};
