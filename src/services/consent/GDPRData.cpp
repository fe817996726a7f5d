/*
 * Turns consent into a saved record, setting the flag before Save.
 */
#include "services/consent/GDPRData.h"

void GDPRData::Accept()
{
    accepted = true;
    Save();
}
