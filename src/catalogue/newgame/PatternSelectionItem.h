#pragma once

#include "platform/component/Component.h"
#include "platform/ui/Toggle.h"

#include <QList>
#include <QPointer>
#include <QQmlListProperty>

class PatternConfig;

// One pattern toggle of the new game dialog: shows the pattern's piece count
// and an on and an off look, and tells its owner when it turns on or off.
class PatternSelectionItem : public Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Toggle* toggle READ toggle WRITE setToggle NOTIFY toggleChanged FINAL)
    Q_PROPERTY(QQuickItem* rootOn READ rootOn WRITE setRootOn NOTIFY rootOnChanged FINAL)
    Q_PROPERTY(QQuickItem* rootOff READ rootOff WRITE setRootOff NOTIFY rootOffChanged FINAL)
    // Text items that all show the piece count.
    Q_PROPERTY(QQmlListProperty<QQuickItem> numberPiecesLabel READ numberPiecesLabel CONSTANT FINAL)

public:
    using Component::Component;

    Toggle* toggle() const { return toggle_; }
    void setToggle(Toggle* toggle);
    QQuickItem* rootOn() const { return rootOn_; }
    void setRootOn(QQuickItem* item);
    QQuickItem* rootOff() const { return rootOff_; }
    void setRootOff(QQuickItem* item);
    QQmlListProperty<QQuickItem> numberPiecesLabel() { return {this, &numberPiecesLabel_}; }

    const PatternConfig* config() const { return config_; }
    // Shows the pattern's piece count in every label.
    void Setup(const PatternConfig* patternConfig);
    // Changes the toggle, which reports the change when there is one.
    void SetIsOn(bool isOn);
    bool IsOn() const;
    // Follows the toggle's state, whatever the notification carried.
    void OnChangeValue(bool on);

signals:
    void toggleChanged();
    void rootOnChanged();
    void rootOffChanged();
    void actionOn(PatternSelectionItem* item);
    void actionOff(PatternSelectionItem* item);

private:
    QPointer<Toggle> toggle_;
    QPointer<QQuickItem> rootOn_;
    QPointer<QQuickItem> rootOff_;
    QList<QQuickItem*> numberPiecesLabel_;
    const PatternConfig* config_ = nullptr;
    QMetaObject::Connection toggleListener_;
};
