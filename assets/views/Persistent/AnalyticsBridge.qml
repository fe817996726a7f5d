import Jigsaw

AnalyticsBridge {}
