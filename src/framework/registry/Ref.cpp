#include "framework/registry/Ref.h"

std::unordered_map<std::type_index, void*>& Ref::Map()
{
    static std::unordered_map<std::type_index, void*> map;
    return map;
}
