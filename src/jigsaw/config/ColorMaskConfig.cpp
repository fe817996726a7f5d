#include "jigsaw/config/ColorMaskConfig.h"

QColor ColorMaskConfig::ColorAt(int x, int y) const
{
    // Bit operations give the parity class of any cell, the left and bottom edges included.
    const std::size_t index = std::size_t(((y & 1) << 1) | (x & 1));
    if (index >= colors.size())
        return QColor();
    return colors[index];
}
