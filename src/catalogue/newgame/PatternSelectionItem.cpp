/*
 * Keeps one pattern choice in step with its toggle. The toggle holds the on or off state; a change
 * there, SetIsOn's included, comes back through the listener to OnChangeValue, which switches the
 * two looks and then emits actionOn or actionOff.
 */
#include "catalogue/newgame/PatternSelectionItem.h"

#include "jigsaw/config/PatternConfig.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Toggle.h"

void PatternSelectionItem::setToggle(Toggle* toggle)
{
    if (toggle_ == toggle)
        return;
    // The old toggle's listener goes first, or this item would go on answering to a toggle it no
    // longer holds.
    if (toggle_)
        toggle_->RemoveValueChangedListener(toggleListener_);
    toggle_ = toggle;
    if (toggle_)
        toggleListener_ = toggle_->AddValueChangedListener(this, [this](bool on) { OnChangeValue(on); });
    emit toggleChanged();
}

void PatternSelectionItem::setRootOn(QQuickItem* item)
{
    if (rootOn_ == item)
        return;
    rootOn_ = item;
    emit rootOnChanged();
}

void PatternSelectionItem::setRootOff(QQuickItem* item)
{
    if (rootOff_ == item)
        return;
    rootOff_ = item;
    emit rootOffChanged();
}

// The config must not be null, and must stay alive while config() is in use: only the pointer is
// kept.
void PatternSelectionItem::Setup(const PatternConfig* patternConfig)
{
    config_ = patternConfig;
    const QString count = Log::Format(u"{0}", {QString::number(patternConfig->totalNumber())});
    for (QQuickItem* label : numberPiecesLabel_)
        if (label)
            label->setProperty("text", count);
}

void PatternSelectionItem::SetIsOn(bool isOn)
{
    if (toggle_)
        toggle_->setIsOn(isOn);
}

bool PatternSelectionItem::IsOn() const
{
    return toggle_ && toggle_->isOn();
}

void PatternSelectionItem::OnChangeValue(bool)
{
    const bool on = IsOn();
    if (rootOn_)
        SetActive(rootOn_, on);
    if (rootOff_)
        SetActive(rootOff_, !on);
    if (on)
        emit actionOn(this);
    else
        emit actionOff(this);
}
