/*
 * Builds a grid item with flat sides, then gives each side that has a neighbour a random hole or
 * tab, one draw per side.
 */
#include "jigsaw/patterns/PatternItemCreatorConfig.h"

#include "framework/helpers/ListExtension.h"

PatternItemCreatorConfig PatternItemCreatorConfig::Make(int x, int y)
{
    PatternItemCreatorConfig item;
    item.x = x;
    item.y = y;
    return item;
}

void PatternItemCreatorConfig::RandomValue(int max)
{
    RandomValue(max, ListExtension::Generator());
}

void PatternItemCreatorConfig::RandomValue(int max, std::mt19937& random)
{
    // Sides on the picture's border keep their shape: nothing fits against them.
    if (x > 0)
        left = RandomEdge(random);
    if (x < max)
        right = RandomEdge(random);
    if (y > 0)
        top = RandomEdge(random);
    if (y < max)
        bottom = RandomEdge(random);
}

EdgeShape PatternItemCreatorConfig::RandomEdge(std::mt19937& random)
{
    // Both ends count, so 0 to 50 are 51 of the 100 values: a hole comes up 51 times in 100, a tab
    // 49.
    const int r = std::uniform_int_distribution<int>(0, 99)(random);
    return r <= 50 ? EdgeShape::Concave : EdgeShape::Convex;
}
