/*
 * Turns the command registry into nested lists that a QML template can show, and passes the
 * template's clicks and edits on to DebugConsole. Each read of `groups` rebuilds the lists and
 * creates commands not built yet. Update drives the console: without a running view neither queued
 * commands nor the long press move on.
 */
#include "platform/debug/DebugConsoleView.h"

#include "platform/debug/DebugCommand.h"
#include "platform/debug/DebugConsole.h"

#include <QMetaProperty>
#include <QVariantMap>

namespace {

// The editor a property gets; empty for types the console does not edit.
QString FieldType(const QMetaProperty& property)
{
    // Keep in step with Converted in the console: a type listed only here would get an editor
    // whose edits SetField refuses.
    switch (property.metaType().id()) {
    case QMetaType::Bool: return QStringLiteral("bool");
    case QMetaType::Int: return QStringLiteral("int");
    case QMetaType::Float: return QStringLiteral("float");
    case QMetaType::Double: return QStringLiteral("double");
    case QMetaType::QString: return QStringLiteral("text");
    default: return QString();
    }
}

QVariantList Fields(const DebugCommand* command)
{
    QVariantList fields;
    const QMetaObject* meta = command->metaObject();
    // The base's own properties (objectName, path) are not fields.
    for (int i = DebugCommand::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString type = FieldType(property);
        // SetField refuses read-only properties too, so they get no editor.
        if (type.isEmpty() || !property.isWritable())
            continue;
        fields.append(
            QVariantMap{{QStringLiteral("name"), QString::fromUtf8(property.name())}, {QStringLiteral("type"), type}});
    }
    return fields;
}

} // namespace

QVariantList DebugConsoleView::groups() const
{
    QVariantList groups;
    QStringList names;
    for (DebugCommand* command : DebugConsole::Commands()) {
        const QString group = DebugConsole::GroupOf(command->path());
        // `names` runs parallel to `groups`, so an index into one fits the other. Groups appear in
        // the order of their first command.
        qsizetype index = names.indexOf(group);
        if (index < 0) {
            index = names.size();
            names.append(group);
            groups.append(QVariantMap{{QStringLiteral("name"), group}, {QStringLiteral("commands"), QVariantList()}});
        }
        QVariantMap entry{{QStringLiteral("name"), DebugConsole::NameOf(command->path())},
            {QStringLiteral("path"), command->path()},
            {QStringLiteral("command"), QVariant::fromValue<QObject*>(command)},
            {QStringLiteral("fields"), Fields(command)}};
        // toMap and toList return copies, so the grown list has to be put back into the map and
        // the map back into `groups`.
        QVariantMap groupMap = groups[index].toMap();
        QVariantList commands = groupMap.value(QStringLiteral("commands")).toList();
        commands.append(entry);
        groupMap.insert(QStringLiteral("commands"), commands);
        groups[index] = groupMap;
    }
    return groups;
}

void DebugConsoleView::Run(const QString& path)
{
    DebugConsole::Run(path);
}

bool DebugConsoleView::SetField(const QString& path, const QString& field, const QVariant& value)
{
    return DebugConsole::SetField(path, field, value);
}

void DebugConsoleView::Close()
{
    DebugConsole::Close();
}

void DebugConsoleView::Update()
{
    // The base's Update is not called, as it would mark the view as having no per-frame work.
    DebugConsole::RunFrame();
}

void DebugConsoleView::SetOpen(bool open)
{
    // Only mirrors the console's state; an unchanged value emits nothing.
    if (open_ == open)
        return;
    open_ = open;
    emit openChanged();
}
