#include "jigsaw/patterns/PatternCreatorConfig.h"

#include "jigsaw/patterns/EdgeShapeExtension.h"

PatternCreatorConfig PatternCreatorConfig::Generate(int number, std::mt19937& random)
{
    PatternCreatorConfig config;
    config.items.resize(std::size_t(number));
    for (int x = 0; x < number; ++x)
        for (int y = 0; y < number; ++y)
            config.items[std::size_t(x)].push_back(PatternItemCreatorConfig::Make(x, y));
    const std::vector<TabShape> column(static_cast<std::size_t>(number));
    config.rightTabs.assign(std::size_t(number), column);
    config.bottomTabs.assign(std::size_t(number), column);

    const int max = number - 1;
    // Row by row from the top, so a seed always draws the same shapes in the same order.
    for (int y = 0; y < number; ++y)
        for (int x = 0; x < number; ++x)
            if (config.ItemAt(x, y).IsCanChange())
                config.ItemAt(x, y).RandomValue(max, random);

    // Every neighbour of a fitting item is a choosing one, so one pass settles the grid.
    for (int y = 0; y < number; ++y) {
        for (int x = 0; x < number; ++x) {
            PatternItemCreatorConfig& item = config.ItemAt(x, y);
            if (item.IsCanChange())
                continue;
            if (x > 0)
                item.left = EdgeShapeExtension::Invert(config.ItemAt(x - 1, y).right);
            if (x < max)
                item.right = EdgeShapeExtension::Invert(config.ItemAt(x + 1, y).left);
            if (y > 0)
                item.top = EdgeShapeExtension::Invert(config.ItemAt(x, y - 1).bottom);
            if (y < max)
                item.bottom = EdgeShapeExtension::Invert(config.ItemAt(x, y + 1).top);
        }
    }

    // Drawn after the shapes, so a seed keeps the shapes it always drew.
    for (int y = 0; y < number; ++y) {
        for (int x = 0; x < number; ++x) {
            if (x < max)
                config.rightTabs[std::size_t(x)][std::size_t(y)] = TabShape::Random(random);
            if (y < max)
                config.bottomTabs[std::size_t(x)][std::size_t(y)] = TabShape::Random(random);
        }
    }
    return config;
}

PatternItem::SideTabs PatternCreatorConfig::TabsOf(int x, int y) const
{
    const auto at = [](const std::vector<std::vector<TabShape>>& tabs, int cx, int cy) {
        return cx < 0 || cy < 0 ? TabShape() : tabs[std::size_t(cx)][std::size_t(cy)];
    };
    return {at(bottomTabs, x, y - 1), at(bottomTabs, x, y), at(rightTabs, x - 1, y), at(rightTabs, x, y)};
}
