#pragma once

#include "platform/input/PointerHandlers.h"
#include "platform/input/PointerInput.h"
#include "support/GameTest.h"
#include "support/Pointer.h"

#include <QQuickItem>
#include <QRectF>
#include <QVector2D>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// One handler call as a probe saw it, with the event's state at that moment.
struct PointerCall {
    std::string name; // "<probe>:<call>", e.g. "list:drag"
    const PointerEvent* event = nullptr; // only an identity: the event is gone once its gesture ends
    int pointerId = 0;
    QPointF position;
    QPointF delta;
    bool dragging = false;
    bool eligibleForClick = false;
    QVector2D world;
    QVector2D worldDelta;
};

// Every probe of a test writes into one journal, so the order across items shows.
struct PointerJournal {
    std::vector<PointerCall> calls;
    // Runs inside each handler call, after it was noted (game code reacting to it).
    std::function<void(const std::string& name, PointerEvent& event)> react;

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const PointerCall& call : calls)
            names.push_back(call.name);
        return names;
    }
    std::vector<std::string> NamesOf(const std::string& probe) const
    {
        std::vector<std::string> names;
        for (const PointerCall& call : calls) {
            if (call.name.rfind(probe + ":", 0) == 0)
                names.push_back(call.name);
        }
        return names;
    }
};

// A test item that notes the handler calls it gets.
class ProbeBase : public QQuickItem {
public:
    void Setup(PointerJournal* journal, std::string name)
    {
        journal_ = journal;
        name_ = std::move(name);
    }

protected:
    void Note(const char* call, PointerEvent& event)
    {
        if (!journal_)
            return;
        const std::string name = name_ + ":" + call;
        journal_->calls.push_back({name, &event, event.pointerId, event.position, event.delta, event.dragging,
            event.eligibleForClick, event.WorldPoint(), event.WorldDelta()});
        if (journal_->react)
            journal_->react(name, event);
    }

private:
    PointerJournal* journal_ = nullptr;
    std::string name_;
};

class ClickProbe : public ProbeBase, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEvent& event) override { Note("click", event); }
};

class DragProbe : public ProbeBase, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEvent& event) override { Note("begin", event); }
    void OnDrag(PointerEvent& event) override { Note("drag", event); }
    void OnEndDrag(PointerEvent& event) override { Note("end", event); }
};

class FullProbe : public ProbeBase,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IPointerClickHandler,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
public:
    void OnPointerDown(PointerEvent& event) override { Note("down", event); }
    void OnPointerUp(PointerEvent& event) override { Note("up", event); }
    void OnPointerClick(PointerEvent& event) override { Note("click", event); }
    void OnBeginDrag(PointerEvent& event) override { Note("begin", event); }
    void OnDrag(PointerEvent& event) override { Note("drag", event); }
    void OnEndDrag(PointerEvent& event) override { Note("end", event); }
};

// Draws something (as a Rectangle or Image does) and handles nothing.
class Graphic : public QQuickItem {
public:
    Graphic() { setFlag(ItemHasContents); }
};

// The base fixture with the game's pointer input taking the test window's events.
class InputTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        input.Attach(QuickWindow());
    }
    void TearDown() override
    {
        input.Detach();
        GameTest::TearDown();
    }

    // An item at `rect` in its parent's Qt coordinates (top-left, y down), owned by the parent.
    template <class T>
    T* Add(QQuickItem* parent, QRectF rect)
    {
        auto* item = new T();
        item->setParentItem(parent);
        item->setParent(parent);
        item->setPosition(rect.topLeft());
        item->setSize(rect.size());
        return item;
    }
    template <class T>
    T* AddProbe(QQuickItem* parent, QRectF rect, const std::string& name)
    {
        T* probe = Add<T>(parent, rect);
        probe->Setup(&journal, name);
        return probe;
    }

    std::unique_ptr<Pointer> Make(Pointer::Device device, int touchId = 1)
    {
        return std::make_unique<Pointer>(QuickWindow(), Root(), device, touchId);
    }

    PointerInput input;
    PointerJournal journal;
};
