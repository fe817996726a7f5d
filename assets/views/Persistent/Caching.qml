import Jigsaw

CachingBridge {}
