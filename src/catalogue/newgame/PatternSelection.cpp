/*
 * Builds the pattern toggles from a pool and keeps their selection exclusive. Setup creates and
 * connects the items; when one reports that it was turned on, the others are turned off and its
 * pattern goes to OnChangePattern. An owner that wants to hear of the default sets that handler
 * before calling SetDefaultPatter.
 */
#include "catalogue/newgame/PatternSelection.h"

#include "catalogue/newgame/PatternSelectionItem.h"
#include "database/records/Database.h"
#include "jigsaw/config/PatternsConfig.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "services/dialogs/Pool.h"

void PatternSelection::setPool(Pool* pool)
{
    if (pool_ == pool)
        return;
    pool_ = pool;
    emit poolChanged();
}

void PatternSelection::Setup(const std::vector<QString>& patternNames)
{
    const auto* patterns = Database::Find<PatternsConfig>();
    for (const QString& name : patternNames) {
        const PatternConfig* pattern = patterns ? patterns->Find(name) : nullptr;
        if (!pattern) {
            Log::Error(u"PatternSelection skips the unknown pattern {0}", name);
            continue;
        }
        auto* item = pool_ ? pool_->Create<PatternSelectionItem>() : nullptr;
        // Without a pool each known name ends here, is logged, and the list stays empty.
        if (!item) {
            Log::Error(u"PatternSelection has no pattern item for {0}", name);
            continue;
        }
        item->Setup(pattern);
        // Pool items come from a template of their own, which cannot name this widget.
        connect(item, &PatternSelectionItem::actionOn, this, &PatternSelection::OnItemOn);
        items_.push_back(item);
    }
}

void PatternSelection::SetDefaultPatter(const QString& defaultPattern)
{
    // Names are compared exactly, so a default that is not offered leaves every toggle off.
    for (PatternSelectionItem* item : items_)
        item->SetIsOn(item->config()->Name() == defaultPattern);
}

void PatternSelection::OnItemOn(PatternSelectionItem* item)
{
    // The item itself is skipped, or it would be turned off again at once. The others go off
    // before the handler is told.
    for (PatternSelectionItem* other : items_)
        if (other != item)
            other->SetIsOn(false);
    OnSelectPattern(item);
}

void PatternSelection::OnSelectPattern(PatternSelectionItem* item)
{
    if (OnChangePattern)
        OnChangePattern(item->config());
}

void PatternSelection::Visible(bool enable)
{
    // Transparency alone would leave invisible toggles taking taps, so all three settings change
    // together.
    SetCanvasAlpha(this, enable ? 1.0f : 0.0f);
    SetInteractable(this, enable);
    SetBlocksRaycasts(this, enable);
}
