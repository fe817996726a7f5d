/*
 * Holds the one shared generator, seeded on the first call and never again here.
 */
#include "framework/helpers/ListExtension.h"

#include <chrono>

std::mt19937& ListExtension::Generator()
{
    static std::mt19937 generator(
        static_cast<std::mt19937::result_type>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}
