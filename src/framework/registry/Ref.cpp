/*
 * Keeps the registry's table in a function-local static, built on first use.
 */
#include "framework/registry/Ref.h"

std::unordered_map<std::type_index, Ref::Entry>& Ref::Map()
{
    static std::unordered_map<std::type_index, Entry> map;
    return map;
}
