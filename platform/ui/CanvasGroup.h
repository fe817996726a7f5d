#pragma once

class QQuickItem;

// Engine-style canvas groups: settings an item passes on to its whole subtree.
// They live on the item itself, so QML templates set them too:
//   alpha          the item's `opacity` (multiplies down the subtree as Qt draws it);
//   blocksRaycasts a property named "blocksRaycasts" (declare
//                  `property bool blocksRaycasts: false` in QML); when false the
//                  pointer passes through the item and its subtree to what lies below;
//   interactable   the item's `enabled` (QML `enabled: false`): pointer handlers in a
//                  disabled subtree receive nothing.

void SetCanvasAlpha(QQuickItem* item, float alpha);
float CanvasAlpha(const QQuickItem* item);

// The item's own flag; true when never set.
void SetBlocksRaycasts(QQuickItem* item, bool blocks);
bool BlocksRaycasts(const QQuickItem* item);

// Interactable reads the effective flag: false also when an ancestor group is off,
// since nothing in the subtree takes input then.
void SetInteractable(QQuickItem* item, bool interactable);
bool Interactable(const QQuickItem* item);
