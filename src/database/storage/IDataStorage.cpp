/*
 * Reaches the storage interface by a cross cast, since DataStorageScriptable itself does not
 * derive from IDataStorage.
 */
#include "database/storage/IDataStorage.h"

#include "platform/log/Log.h"

IDataStorage* DataStorageScriptable::GetStorage()
{
    if (auto* storage = dynamic_cast<IDataStorage*>(this))
        return storage;
    Log::Error(u"The asset {0} is not the Data Storage ", Name());
    return nullptr;
}
