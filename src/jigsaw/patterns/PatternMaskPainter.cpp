/*
 * Paints a pattern's grid into square images. The mask fills whole-texel squares and unsmoothed
 * tabs, then is reduced to colour-table indexes; the outline strokes smoothed lines on
 * transparent. Both take the grid's size from the number of columns and build a short-lived
 * PatternItem for each cell.
 */
#include "jigsaw/patterns/PatternMaskPainter.h"

#include "jigsaw/config/ColorMaskConfig.h"
#include "jigsaw/patterns/PatternItem.h"

#include <QPainter>

QRectF PatternMaskPainter::CellRect(int x, int y, int number, int size)
{
    const double s = double(size) / number;
    return QRectF(QPointF(x * s, y * s), QPointF((x + 1) * s, (y + 1) * s));
}

QRect PatternMaskPainter::CellSquare(int x, int y, int number, int size)
{
    // QRect's second point is its last texel, not one past it, hence the - 1. With size 100 and
    // number 3 the edges are 0, 33, 67 and 100, so the columns are 33, 34 and 33 texels wide.
    return QRect(QPoint(CellEdge(x, number, size), CellEdge(y, number, size)),
        QPoint(CellEdge(x + 1, number, size) - 1, CellEdge(y + 1, number, size) - 1));
}

QImage PatternMaskPainter::DrawMask(const PatternCreatorConfig& pattern, const ColorMaskConfig& colors, int size)
{
    const int number = int(pattern.items.size());
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        // Kept in its own block so that painting has ended before the image is converted.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // All squares first, then all tabs: a tab paints over its neighbour's square, which is
        // that neighbour's hole, so every texel ends with exactly one body's colour.
        for (int pass = 0; pass < 2; ++pass) {
            for (int y = 0; y < number; ++y) {
                for (int x = 0; x < number; ++x) {
                    const PatternItem item(pattern.ItemAt(x, y), colors.ColorAt(x, y), pattern.TabsOf(x, y));
                    if (pass == 0)
                        item.RenderCenter(painter, CellSquare(x, y, number, size));
                    else
                        item.RenderTabs(painter, CellRect(x, y, number, size));
                }
            }
        }
    }
    // The table keeps the order of colors.colors, so an index in the finished mask is a position
    // in that list.
    QList<QRgb> table;
    for (const QColor& color : colors.colors)
        table.append(color.rgb());
    return image.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither | Qt::AvoidDither);
}

QImage PatternMaskPainter::DrawOutline(const PatternCreatorConfig& pattern, int size)
{
    const int number = int(pattern.items.size());
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The line is 1 texel wide up to a size of 512 and grows from there, to 4 at 2048.
    QPen pen(OutlineColor(), OutlineWidth(size));
    pen.setCapStyle(Qt::FlatCap);
    for (int y = 0; y < number; ++y) {
        for (int x = 0; x < number; ++x) {
            // Each cut once: drawn by the item whose tab it is, its hole side left out.
            PatternItemCreatorConfig tabsOnly = pattern.ItemAt(x, y);
            // RenderBorder skips flat sides. Stroking a cut from both items would lay the
            // half-transparent pen on it twice and darken it.
            for (EdgeShape* side : {&tabsOnly.top, &tabsOnly.bottom, &tabsOnly.left, &tabsOnly.right})
                if (*side == EdgeShape::Concave)
                    *side = EdgeShape::Flat;
            PatternItem(tabsOnly, Qt::transparent, pattern.TabsOf(x, y))
                .RenderBorder(painter, CellRect(x, y, number, size), pen);
        }
    }
    // The image is returned while the painter is still in scope, so painting is ended by hand
    // first.
    painter.end();
    return image;
}
