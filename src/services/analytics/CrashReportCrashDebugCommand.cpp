/*
 * Allocates and fills as many square pictures as the property asks for, logging the outcome of
 * each; a count of zero or less makes none.
 */
#include "services/analytics/CrashReportCrashDebugCommand.h"

#include "platform/log/Log.h"

#include <QImage>

void CrashReportCrashDebugCommand::setNumberTexture(int numberTexture)
{
    // Signalling only real changes keeps bound properties from updating each other without end.
    if (numberTexture_ == numberTexture)
        return;
    numberTexture_ = numberTexture;
    emit numberTextureChanged();
}

void CrashReportCrashDebugCommand::Execute()
{
    for (int i = 1; i <= numberTexture_; ++i) {
        QImage texture(kTextureSize, kTextureSize, QImage::Format_ARGB32);
        if (texture.isNull()) {
            // QImage reports a failed allocation as a null image, so the loop logs it and tries
            // the next one.
            Log::Error(u"Crash test texture {0} of {1} could not be allocated", i, numberTexture_);
            continue;
        }
        // Writing every pixel makes the system really hand the memory over.
        texture.fill(0xff00ff00u);
        Log::Info(u"Crash test texture {0} of {1} created", i, numberTexture_);
    }
}
