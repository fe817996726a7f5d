/*
 * Requests a view during boot without waiting on its builder.
 */
#include "views/boot/AddViewBootTask.h"

#include "views/core/Views.h"

Routine AddViewBootTask::Execute()
{
    Views::AddView(viewName, nullptr);
    co_await NextFrame{};
}
