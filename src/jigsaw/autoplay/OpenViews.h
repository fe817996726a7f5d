#pragma once

#include <QString>

#include <vector>

class BaseView;
class QQuickItem;

// What the scripted player looks for on screen, by class and object name, as
// a player sees it: only what is shown and takes input.
namespace OpenViews {

// The open view of class `className` in the item tree under `item`, when it takes input.
BaseView* Find(QQuickItem* item, const char* className);
// The item called `objectName` under `root` that is shown and takes a tap,
// the top-left one when there are several; nothing when there is none.
QQuickItem* FindTappable(QQuickItem* root, const QString& objectName);
// Every shown item called `objectName` under `root`, tappable or not, top-left first.
std::vector<QQuickItem*> FindShown(QQuickItem* root, const QString& objectName);
// Whether `view` is still going through its appearance.
bool IsArriving(BaseView* view);
// The text of the item called `name` under `root`; empty when there is none.
QString TextOf(const QQuickItem* root, const char* name);

} // namespace OpenViews
