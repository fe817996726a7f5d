import Jigsaw

RunnerBridge {}
