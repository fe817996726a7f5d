/*
 * Keeps the pointer's drag threshold in step with the open views that the configuration lists.
 * Their names are stacked in order of opening, the last one decides, and the default applies when
 * the stack is empty.
 */
#include "views/observers/DragThresholdAdjust.h"

#include "database/records/Database.h"
#include "platform/input/PointerInput.h"
#include "platform/input/ScreenDensity.h"
#include "views/core/ViewBuilder.h"
#include "views/core/Views.h"
#include "views/observers/DragThresholdAdjustConfig.h"

#include <QQuickWindow>

#include <algorithm>

DragThresholdAdjustConfig* DragThresholdAdjust::Config()
{
    return Database::Find<DragThresholdAdjustConfig>();
}

DragThresholdAdjust::~DragThresholdAdjust()
{
    // The bridge outlives observers only in tests and at shutdown; never leave it a dangling one.
    Views::RemoveObserver(this);
}

void DragThresholdAdjust::Start()
{
    // Adjusting right after registering applies a threshold before any listed view opens.
    Views::AddObserver(this);
    Adjust();
}

void DragThresholdAdjust::OnAddView(ViewBuilder& builder)
{
    const DragThresholdAdjustConfig* config = Config();
    if (!config || !config->ContainConfig(builder.fullName))
        return;
    stackViews_.push_back(builder.fullName);
    Adjust();
}

void DragThresholdAdjust::OnRemoveView(ViewBuilder& builder)
{
    const DragThresholdAdjustConfig* config = Config();
    if (!config || !config->ContainConfig(builder.fullName))
        return;
    // One entry goes per removal, so a name opened twice still counts after one close: A, A
    // becomes A.
    const auto it = std::find(stackViews_.begin(), stackViews_.end(), builder.fullName);
    if (it != stackViews_.end())
        stackViews_.erase(it);
    Adjust();
}

void DragThresholdAdjust::Adjust()
{
    const DragThresholdAdjustConfig* config = Config();
    PointerInput* input = PointerInput::Instance();
    if (!config || !input)
        return;
    const int configured = stackViews_.empty() ? config->defaultThreshold : config->GetThreshold(stackViews_.back());
    // Scaling can only raise the threshold: with 10 configured, a screen at twice DEFAULT_DPI gets
    // 20, while one at half keeps 10 through the max below.
    const int scaled = int(ScreenDensity::DotsPerInch(window()) / DEFAULT_DPI * float(configured));
    input->SetDragThreshold(std::max(configured, scaled));
}
