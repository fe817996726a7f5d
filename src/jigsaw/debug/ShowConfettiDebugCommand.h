#pragma once

#include "platform/debug/DebugCommand.h"

#include <QString>

// Plays a completion effect on the open play screen without a completion: the
// child named `anim` loads its attached resource.
class ShowConfettiDebugCommand : public DebugCommand {
    Q_OBJECT
    Q_PROPERTY(QString anim READ anim WRITE setAnim NOTIFY animChanged FINAL)

public:
    static constexpr const char* kPath = "Jigsaw/Show AnimConfetti";

    using DebugCommand::DebugCommand;

    // Name (or "/"-separated path) of the play screen's child that carries the AttachResources.
    QString anim() const { return anim_; }
    void setAnim(const QString& anim);

    void Execute() override;

signals:
    void animChanged();

private:
    QString anim_ = QStringLiteral("AnimConfetti");
};
