#pragma once

class JigsawData;
class Toggle;

// Sets the game's vibration and picture preview switches, where there are
// any, to the record's choices; the in-game menu and the settings both show them.
void ShowGameSwitches(const JigsawData& data, Toggle* vibrate, Toggle* previewPicture);
