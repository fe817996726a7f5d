import Jigsaw

DragThresholdAdjust {}
