#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The colours a dialog button comes in; templates name them ButtonColor.Blue.
namespace ButtonColors {
Q_NAMESPACE
QML_NAMED_ELEMENT(ButtonColor)

enum class ButtonColor : qint32 { Gray = 0, Red = 1, Blue = 2 };
Q_ENUM_NS(ButtonColor)

} // namespace ButtonColors

using ButtonColor = ButtonColors::ButtonColor;
