#pragma once

#include <QString>

// Where a category's pictures live in the content folders: one folder per
// category, named after the category's name in lower case.
namespace CatalogueContent {

// "Categories/<lower-case name>/icon.jpg".
QString IconUri(const QString& categoryName);
// "Categories/<lower-case name>/NN.jpg", `number` counted from 1 and written with at least two digits.
QString PictureUri(const QString& categoryName, int number);

} // namespace CatalogueContent
