/*
 * Sets the flag before saving, so the save includes it.
 */
#include "jigsaw/records/TutorialData.h"

void TutorialData::MarkPulled()
{
    pulled = true;
    Save();
}
