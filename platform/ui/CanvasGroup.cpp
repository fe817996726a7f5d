/*
 * Reads and writes group settings directly on an item: opacity and enabled through its own
 * setters, ray blocking through a property looked up by name.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/util/NamedProperty.h"

#include <QQuickItem>

namespace {

const char* const kBlocksRaycasts = "blocksRaycasts";

} // namespace

void SetCanvasAlpha(QQuickItem* item, float alpha)
{
    item->setOpacity(alpha);
}

float CanvasAlpha(const QQuickItem* item)
{
    return float(item->opacity());
}

void SetBlocksRaycasts(QQuickItem* item, bool blocks)
{
    item->setProperty(kBlocksRaycasts, blocks);
}

bool BlocksRaycasts(const QQuickItem* item)
{
    const QVariant stored = ReadNamedProperty(item, kBlocksRaycasts);
    // An item without the property yields an invalid variant, which counts as blocking.
    return !stored.isValid() || stored.toBool();
}

void SetInteractable(QQuickItem* item, bool interactable)
{
    item->setEnabled(interactable);
}

bool Interactable(const QQuickItem* item)
{
    return item->isEnabled();
}
