import Jigsaw

ViewAnalyticsTracker {}
