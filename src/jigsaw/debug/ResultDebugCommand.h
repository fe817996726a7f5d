#pragma once

#include "platform/debug/DebugCommand.h"

// Stores the switches of the result sequence's debug form in the preference
// store, each as 1 (on) or 0 (off).
class ResultDebugCommand : public DebugCommand {
    Q_OBJECT
    Q_PROPERTY(bool anim READ anim WRITE setAnim NOTIFY animChanged FINAL)
    Q_PROPERTY(bool hidePieces READ hidePieces WRITE setHidePieces NOTIFY hidePiecesChanged FINAL)
    Q_PROPERTY(bool addView READ addView WRITE setAddView NOTIFY addViewChanged FINAL)
    Q_PROPERTY(bool radialAnim READ radialAnim WRITE setRadialAnim NOTIFY radialAnimChanged FINAL)

public:
    static constexpr const char* kPath = "Jigsaw/Result Setting";
    // Preference keys, one per switch.
    static constexpr const char* kAnimKey = "result_anim";
    static constexpr const char* kHidePiecesKey = "result_hide_pieces";
    static constexpr const char* kAddViewKey = "result_add_view";
    static constexpr const char* kRadialAnimKey = "result_radial_anim";

    using DebugCommand::DebugCommand;

    // The completion effects.
    bool anim() const { return anim_; }
    void setAnim(bool anim);
    // Hiding the pieces after the effects.
    bool hidePieces() const { return hidePieces_; }
    void setHidePieces(bool hidePieces);
    // The result screen.
    bool addView() const { return addView_; }
    void setAddView(bool addView);
    // The radial animation after the result screen.
    bool radialAnim() const { return radialAnim_; }
    void setRadialAnim(bool radialAnim);

    void Execute() override;

signals:
    void animChanged();
    void hidePiecesChanged();
    void addViewChanged();
    void radialAnimChanged();

private:
    bool anim_ = false;
    bool hidePieces_ = false;
    bool addView_ = false;
    bool radialAnim_ = false;
};
