import Jigsaw

CloudAnalyticsService {}
