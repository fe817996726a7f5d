#pragma once

#include "platform/routine/Routine.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Base of the game's engine components: a scene item with lifecycle hooks run
// by the frame loop.
//   Awake     once, when the component is first active (after QML set its properties);
//   OnEnable  after Awake and whenever it becomes active again;
//   Start     once, at the start of the first frame after it woke;
//   Update    every frame while it is active (a class without an Update of its
//             own is called once: the base's marks it as having no per-frame
//             work, so idle frames cost nothing for it);
//   OnDisable when it becomes inactive or is destroyed;
//   OnDestroy once, when FrameLoop::Destroy deletes it.
// Active means visible in the scene tree: an item whose own or any ancestor's
// active flag is off is inactive. Routines belong to their component: they stop
// when it becomes inactive or is deleted.
class Component : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit Component(QQuickItem* parent = nullptr);
    ~Component() override;

    // Runs `routine` up to its first wait, owned by this component. An inactive
    // component starts nothing (logged as an error).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    bool IsAwake() const { return awake_; }
    bool IsStarted() const { return started_; }
    bool IsActive() const { return isVisible(); }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { updates_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    friend class FrameLoop;
    void Wake();
    void ActiveChanged();
    void RunStart();
    void RunUpdate() { Update(); }
    void RunDestroy();

    // Visibility is followed from the end of the component's set-up on.
    bool complete_ = false;
    bool awake_ = false;
    bool started_ = false;
    bool enabled_ = false;
    bool destroyed_ = false;
    bool updates_ = true;
    // Index in the frame loop's list; -1 while not registered.
    int loopSlot_ = -1;
};

// Creates a component in C++ as QML would: `setup` sets its fields (as a
// template's bindings would), then it completes under `parent` and wakes if active.
template <class T, class Setup>
T* CreateComponent(QQuickItem* parent, const Setup& setup)
{
    auto* component = new T();
    static_cast<QQmlParserStatus*>(component)->classBegin();
    component->setParentItem(parent);
    if (parent)
        component->setParent(parent);
    setup(*component);
    static_cast<QQmlParserStatus*>(component)->componentComplete();
    return component;
}

template <class T>
T* CreateComponent(QQuickItem* parent = nullptr)
{
    return CreateComponent<T>(parent, [](T&) {});
}
