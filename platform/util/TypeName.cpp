/*
 * Turns a type's mangled name into a short readable one, falling back to the raw name if
 * demangling fails.
 */
#include "platform/util/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

QString ShortTypeName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates with malloc, so the buffer must go to free.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    QString name = QString::fromUtf8(status == 0 && demangled ? demangled.get() : type.name());
    // Strip namespaces outside any template argument list.
    int depth = 0;
    qsizetype start = 0;
    // "a::B<c::D>" becomes "B<c::D>".
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c == u'<')
            ++depth;
        else if (c == u'>')
            --depth;
        else if (depth == 0 && c == u':' && i + 1 < name.size() && name[i + 1] == u':')
            start = i + 2;
    }
    return name.mid(start);
}
