#pragma once

#include <QVector2D>

class QQuickItem;

// Scene-node helpers that give every item an engine's conventions: an item's
// position is that of its pivot (the centre of its rectangle), local positions
// are relative to the parent's pivot, y grows upward, and "world" is one frame
// shared by all items: the world root's frame (the reference canvas in the
// app), with its origin at the root's centre. Game code places items only
// through these helpers, never through QQuickItem::x/y.

// The item whose frame is world space; without one, each item's topmost ancestor.
void SetWorldRoot(QQuickItem* root);
QQuickItem* WorldRoot(const QQuickItem* item);
// The item set by SetWorldRoot; nothing when none is set (or it was deleted).
QQuickItem* WorldRootItem();

QVector2D LocalPosition(const QQuickItem* item);
void SetLocalPosition(QQuickItem* item, QVector2D position);
void SetLocalPositionX(QQuickItem* item, float x);
void SetLocalPositionY(QQuickItem* item, float y);

QVector2D WorldPosition(const QQuickItem* item);
void SetWorldPosition(QQuickItem* item, QVector2D position);
void SetWorldPositionX(QQuickItem* item, float x);
void SetWorldPositionY(QQuickItem* item, float y);

// World point to the item's own local frame (pivot-centred, y up, its own scale
// undone) and back.
QVector2D InverseTransformPoint(const QQuickItem* item, QVector2D world);
QVector2D TransformPoint(const QQuickItem* item, QVector2D local);

float LocalScale(const QQuickItem* item);
void SetLocalScale(QQuickItem* item, float scale);
// The product of the scales from the item up to the world root.
float WorldScale(const QQuickItem* item);

// Moves the item under `parent` (last among its children) keeping its world
// position and world scale.
void SetParentKeepWorld(QQuickItem* item, QQuickItem* parent);
// Moves the item under `parent` keeping its local position and scale.
void SetParentKeepLocal(QQuickItem* item, QQuickItem* parent);

int SiblingIndex(const QQuickItem* item);
void SetSiblingIndex(QQuickItem* item, int index);
void SetAsLastSibling(QQuickItem* item);
void SetAsFirstSibling(QQuickItem* item);

// The item's own active flag; it is active in the scene only when every ancestor is too.
void SetActive(QQuickItem* item, bool active);
bool ActiveSelf(const QQuickItem* item);
bool ActiveInHierarchy(const QQuickItem* item);
