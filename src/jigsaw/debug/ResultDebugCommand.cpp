/*
 * Holds four switches as notifying properties and writes them to the preference store on Execute.
 * The setters change only this object and signal only a real change, so a binding that writes the
 * same value back does not loop. Execute sets all four keys first and then saves once.
 */
#include "jigsaw/debug/ResultDebugCommand.h"

#include "platform/storage/Preferences.h"

namespace {

void Store(const char* key, bool on)
{
    Preferences::SetInt(QString::fromUtf8(key), on ? 1 : 0);
}

} // namespace

void ResultDebugCommand::setAnim(bool anim)
{
    if (anim_ == anim)
        return;
    anim_ = anim;
    emit animChanged();
}

void ResultDebugCommand::setHidePieces(bool hidePieces)
{
    if (hidePieces_ == hidePieces)
        return;
    hidePieces_ = hidePieces;
    emit hidePiecesChanged();
}

void ResultDebugCommand::setAddView(bool addView)
{
    if (addView_ == addView)
        return;
    addView_ = addView;
    emit addViewChanged();
}

void ResultDebugCommand::setRadialAnim(bool radialAnim)
{
    if (radialAnim_ == radialAnim)
        return;
    radialAnim_ = radialAnim;
    emit radialAnimChanged();
}

void ResultDebugCommand::Execute()
{
    Store(kAnimKey, anim_);
    Store(kHidePiecesKey, hidePieces_);
    Store(kAddViewKey, addView_);
    Store(kRadialAnimKey, radialAnim_);
    // A failed write is logged by the store; the values stay for this run.
    Preferences::Save();
}
