/*
 * Names the group's item and maps its sorting order to z, so higher groups draw above their
 * siblings.
 */
#include "views/groups/GroupView.h"

void GroupView::Setup(const QString& groupName, int sortingOrder)
{
    setObjectName(groupName);
    setZ(sortingOrder);
}
