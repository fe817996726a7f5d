#pragma once

#include <random>
#include <utility>
#include <vector>

// List helpers drawing from one random generator shared by the whole run,
// seeded from the clock, so shuffles differ between runs.
class ListExtension {
public:
    static std::mt19937& Generator();

    // Exchanges two elements when both indices are inside the list; otherwise nothing.
    template <class T>
    static void Swap(std::vector<T>& list, int indexA, int indexB)
    {
        const int count = int(list.size());
        if (indexA < 0 || indexB < 0 || indexA >= count || indexB >= count)
            return;
        std::swap(list[size_t(indexA)], list[size_t(indexB)]);
    }

    // Fisher-Yates from the back.
    template <class T>
    static void Shuffle(std::vector<T>& list)
    {
        int n = int(list.size());
        while (n > 1) {
            const int k = std::uniform_int_distribution<int>(0, n - 1)(Generator());
            --n;
            std::swap(list[size_t(k)], list[size_t(n)]);
        }
    }

    // A uniformly drawn element; the list must not be empty.
    template <class T>
    static const T& ChoseRandom(const std::vector<T>& list)
    {
        return list[size_t(std::uniform_int_distribution<int>(0, int(list.size()) - 1)(Generator()))];
    }
};
