#pragma once

// Found only through the folder added for high/'s registered types.
#include "High.h"
