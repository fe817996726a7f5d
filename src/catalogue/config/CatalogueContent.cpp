/*
 * Builds the relative paths of category pictures from the category's name.
 */
#include "catalogue/config/CatalogueContent.h"

namespace CatalogueContent {

QString IconUri(const QString& categoryName)
{
    return QStringLiteral("Categories/%1/icon.jpg").arg(categoryName.toLower());
}

QString PictureUri(const QString& categoryName, int number)
{
    // Number 7 of "Sea" gives "Categories/sea/07.jpg"; 123 keeps its three digits.
    return QStringLiteral("Categories/%1/%2.jpg").arg(categoryName.toLower()).arg(number, 2, 10, QLatin1Char('0'));
}

} // namespace CatalogueContent
