#pragma once

#include "views/core/ViewArgument.h"
#include "views/core/ViewBuilder.h"

#include <QString>

class BaseView;
class ViewBridge;
class ViewObserver;

// Static facade of the view system: opens views by name or class, closes them
// and finds them. Forwards to the live ViewBridge. A view class names itself
// with `static constexpr const char* kViewName` ("Games.HomeView").
class Views {
public:
    static void SetBridge(ViewBridge* bridge) { bridge_ = bridge; }
    // The live bridge; it clears itself here when it is destroyed.
    static ViewBridge* Bridge() { return bridge_; }

    // The builder of the new opening, returned at once; the view loads and
    // appears over the following frames.
    static ViewBuilderPtr AddView(const QString& name, const ViewArgumentPtr& argument = nullptr);
    template <class T>
    static ViewBuilderPtr AddView(const ViewArgumentPtr& argument = nullptr)
    {
        return AddView(QString::fromUtf8(T::kViewName), argument);
    }

    static ViewBuilderPtr Remove(const ViewBuilderPtr& builder, const ViewArgumentPtr& argument = nullptr);
    static ViewBuilderPtr Remove(BaseView* view, const ViewArgumentPtr& argument = nullptr);
    // Closes the oldest open view of class T; nothing (and an error line) if none is open.
    template <class T>
    static ViewBuilderPtr Remove(const ViewArgumentPtr& argument = nullptr)
    {
        return RemoveByName(QString::fromUtf8(T::kViewName), argument);
    }

    static ViewBuilderPtr FindBuilder(const BaseView* view);
    static ViewBuilderPtr FindBuilder(const QString& fullName);
    template <class T>
    static T* FindView()
    {
        const ViewBuilderPtr builder = FindBuilder(QString::fromUtf8(T::kViewName));
        return builder ? qobject_cast<T*>(builder->view.data()) : nullptr;
    }

    static void AddObserver(ViewObserver* observer);
    static void RemoveObserver(ViewObserver* observer);

private:
    static ViewBuilderPtr RemoveByName(const QString& fullName, const ViewArgumentPtr& argument);
    static inline ViewBridge* bridge_ = nullptr;
};
