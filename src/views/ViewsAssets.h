#pragma once

// Registers the view system's asset classes (views configuration, group strategies, resource loader, boot task).
void RegisterViewsAssets();
