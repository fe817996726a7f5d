#include "jigsaw/model/StartTurn.h"

#include "jigsaw/model/QuarterTurn.h"

int StartTurn(std::int32_t seed, Vector2Int cell)
{
    // A fixed integer mix (splitmix64's finaliser), not a library generator
    // whose sequence may differ between standard libraries.
    std::uint64_t z = (std::uint64_t(std::uint32_t(seed)) << 32) ^ (std::uint64_t(std::uint32_t(cell.x)) << 16)
        ^ std::uint64_t(std::uint32_t(cell.y));
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    return int(z % QuarterTurn::kCount);
}
