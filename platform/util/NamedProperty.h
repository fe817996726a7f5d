#pragma once

#include <QVariant>

class QObject;

// QObject::property(name) for names read on many objects in a tight loop (the
// raycast's marks on every item along the pointer's path): the name's place in
// each class's meta-object is looked up once, not compared string by string on
// every read. Dynamic properties are read as QObject::property reads them.
// Main thread only.
QVariant ReadNamedProperty(const QObject* object, const char* name);
