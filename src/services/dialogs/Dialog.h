#pragma once

#include "services/dialogs/MessageDialogArgument.h"

#include <QString>

#include <functional>

// The common message dialogs.
class Dialog {
public:
    using Action = std::function<void()>;

    static inline const QString OK = QStringLiteral("OK");
    static inline const QString CANCEL = QStringLiteral("Cancel");

    // A message dialog argument to build on.
    static MessageDialogArgumentPtr Make(const QString& title, const QString& message);
    // A message with one blue OK button that runs `action` once the dialog has closed.
    static ViewBuilderPtr ShowMessage(const QString& title, const QString& message, Action action = {});
    // A question with a gray Cancel button first and a blue OK button second.
    static ViewBuilderPtr ShowConfirm(
        const QString& title, const QString& message, Action actionOk = {}, Action actionCancel = {});
};
