#pragma once

#include "platform/component/Component.h"

#include <QVariantList>

// The root of the debug console's overlay template. It stays active while the
// console is closed (only its panel hides), because it also runs the queued
// commands and times the corner long press every frame.
//
// `groups` describes the registry for the template: a list of
//   {name, commands: [{name, path, command, fields: [{name, type}]}]}
// in registration order, `type` being "bool", "int", "float", "double" or "text".
class DebugConsoleView : public Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool open READ open NOTIFY openChanged)
    Q_PROPERTY(QVariantList groups READ groups NOTIFY groupsChanged)

public:
    using Component::Component;

    bool open() const { return open_; }
    QVariantList groups() const;

    // Called by the template's buttons and editors.
    Q_INVOKABLE void Run(const QString& path);
    Q_INVOKABLE bool SetField(const QString& path, const QString& field, const QVariant& value);
    Q_INVOKABLE void Close();

signals:
    void openChanged();
    void groupsChanged();

protected:
    void Update() override;

private:
    friend class DebugConsole;
    void SetOpen(bool open);

    bool open_ = false;
};
