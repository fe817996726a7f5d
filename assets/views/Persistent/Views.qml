import Jigsaw

ViewBridge {
    config: "Views"
    asset: "ResourceLoader"
    groupViewTemplate: "Views/GroupView"
    groupParent: "Canvas"
}
