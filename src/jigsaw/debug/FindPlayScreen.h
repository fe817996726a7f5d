#pragma once

class JigsawView;

// The open play screen for a debug command; nothing, and the error
// "Not found JigsawView", when none is open.
JigsawView* FindPlayScreen();
