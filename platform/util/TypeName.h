#pragma once

#include <QString>

#include <typeinfo>

// The class name of a C++ type without its namespace or template arguments'
// namespaces ("RunnerBridge"), as log lines name types.
QString ShortTypeName(const std::type_info& type);

template <class T>
QString ShortTypeName()
{
    return ShortTypeName(typeid(T));
}
