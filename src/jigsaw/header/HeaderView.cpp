/*
 * Passes the play screen's header values on to the items bound in QML; each item is optional, and
 * an unbound one is skipped.
 */
#include "jigsaw/header/HeaderView.h"

#include "catalogue/widgets/ProcessView.h"
#include "framework/helpers/TimeSpanExtension.h"
#include "platform/scene/Transform.h"
#include "services/ui/InvisibleCanvasGroup.h"

void HeaderView::SetupName(const QString& puzzleName)
{
    // Container and label are checked separately, so a layout may bind either alone; an empty name
    // still clears the label.
    if (puzzleNameRoot_)
        SetActive(puzzleNameRoot_, !puzzleName.isEmpty());
    if (puzzleNameLabel_)
        puzzleNameLabel_->setProperty("text", puzzleName);
}

void HeaderView::UpdateTimer(float second)
{
    if (timeLabel_)
        timeLabel_->setProperty("text", DisplayString(second));
}

void HeaderView::UpdateProcess(float percent)
{
    if (processView_)
        processView_->SetupProcessing(percent);
}

void HeaderView::ProcessCompleted()
{
    if (processView_)
        processView_->SetupCompleted();
}

void HeaderView::Appear()
{
    if (canvasGroup_)
        canvasGroup_->Appear();
}
