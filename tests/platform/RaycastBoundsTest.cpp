/*
 * Checks that a raycast which keeps bounds between calls still answers correctly after the item
 * tree changes. A table case builds a scene, probes it so that bounds get filled, changes it and
 * probes again; hits are compared by item name, an empty string standing for no hit. The first
 * round of probes has to come before the change, since otherwise nothing is kept that could go
 * stale. Two further tests cover a layer scaled through a transform list, and items deleted and
 * made anew at another place.
 */
#include "InputTest.h"

#include "platform/input/Raycast.h"
#include "platform/ui/CanvasGroup.h"

#include <QQmlComponent>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A point of the 720 x 1280 root (Qt coordinates) and the name of the item the
// raycast must find there; empty for nothing.
struct Probe {
    QPointF point;
    std::string hit;
};

// The raycast skips subtrees by bounds it keeps between calls: a scene is
// raycast once at every probe (filling what it keeps), changed, and must then
// give exactly what a fresh walk of the changed scene gives.
class RaycastBoundsTest : public InputTest {
public: // the cases' builders reach in from outside the test body
    // The callables take the fixture as an argument instead of capturing anything. They run after
    // the loop has set `scene`, so they may read it although it is still null while the table is
    // built.
    struct Case {
        const char* name;
        std::function<void(RaycastBoundsTest&)> build;
        std::vector<Probe> before;
        std::function<void(RaycastBoundsTest&)> change;
        std::vector<Probe> after;
    };

    // A graphic (a raycast target) named `name` at `rect` in its parent's coordinates.
    QQuickItem* Piece(QQuickItem* parent, QRectF rect, const std::string& name)
    {
        return Named(Add<Graphic>(parent, rect), name);
    }
    // A container that draws nothing.
    QQuickItem* Node(QQuickItem* parent, QRectF rect, const std::string& name)
    {
        return Named(Add<QQuickItem>(parent, rect), name);
    }
    // The name goes to two places: objectName, which HitAt reads back, and `items`, through which
    // a case's change step finds the item again. A name used twice in one scene keeps the later
    // item in the map.
    QQuickItem* Named(QQuickItem* item, const std::string& name)
    {
        item->setObjectName(QString::fromStdString(name));
        items[name] = item;
        return item;
    }
    // Throws on an unknown name, where the map's own operator[] would insert a null pointer.
    QQuickItem* operator[](const std::string& name) { return items.at(name); }

    // Maps the point from root to scene coordinates, so probes can stay in root units. The answer
    // is a name, so a target that a case puts under a probe needs one: an unnamed hit would read
    // as no hit.
    std::string HitAt(QPointF point)
    {
        QQuickItem* hit = RaycastTopmost(QuickWindow(), Root()->mapToScene(point));
        return hit ? hit->objectName().toStdString() : std::string();
    }
    void ExpectHits(const std::vector<Probe>& probes, const char* when)
    {
        for (const Probe& probe : probes)
            EXPECT_EQ(HitAt(probe.point), probe.hit) << when << " at " << probe.point.x() << ", " << probe.point.y();
    }

    // Valid from the Add at the start of a round to the delete at its end; it is set anew before
    // the next build.
    QQuickItem* scene = nullptr;
    // Holds plain pointers and owns nothing. It is cleared before each scene so that a name can't
    // lead to an item of the one before.
    std::map<std::string, QQuickItem*> items;
};

TEST_F(RaycastBoundsTest, ChangesAfterACachedReadGiveWhatAFreshWalkGives)
{
    const std::vector<Case> cases = {
        {"overlapping pieces: the later sibling is on top, the earlier shows beside it",
            [](auto& t) {
                // "a" spans 100..300 and "b" 200..400 both ways, so 250, 250 lies in both and 350,
                // 350 in "b" alone. Lowering "b" changes the answer only for the shared point.
                t.Piece(t.scene, {100, 100, 200, 200}, "a");
                t.Piece(t.scene, {200, 200, 200, 200}, "b");
            },
            {{{150, 150}, "a"}, {{250, 250}, "b"}, {{350, 350}, "b"}, {{450, 450}, ""}},
            [](auto& t) { t["b"]->setZ(-1); }, {{{250, 250}, "a"}, {{350, 350}, "b"}}},
        {"z raised after a cached read",
            [](auto& t) {
                // Both pieces fill the same rectangle, so order alone decides: the later sibling
                // wins at equal z, until z 2 lifts "a" above the default 0 of "b".
                t.Piece(t.scene, {100, 100, 200, 200}, "a");
                t.Piece(t.scene, {100, 100, 200, 200}, "b");
            },
            {{{150, 150}, "b"}}, [](auto& t) { t["a"]->setZ(2); }, {{{150, 150}, "a"}}},
        {"a piece moved onto a point that missed everything",
            [](auto& t) {
                t.Piece(t.scene, {0, 0, 100, 100}, "a");
                t.Piece(t.scene, {0, 300, 100, 100}, "b");
            },
            {{{450, 450}, ""}, {{50, 50}, "a"}},
            [](auto& t) {
                t["a"]->setPosition({400, 400});
            },
            {{{450, 450}, "a"}, {{50, 50}, ""}, {{50, 350}, "b"}}},
        {"a group member slid within its root's member holder",
            [](auto& t) {
                // The member starts at 200..300 across, outside the 100..200 of both its parents,
                // so bounds have to take in descendants and not just an item's own rectangle. At x
                // 300 it spans 400..500.
                QQuickItem* root = t.Piece(t.scene, {100, 100, 100, 100}, "root");
                QQuickItem* members = t.Node(root, {0, 0, 100, 100}, "members");
                t.Piece(members, {100, 0, 100, 100}, "member");
            },
            {{{250, 150}, "member"}, {{150, 150}, "root"}, {{450, 150}, ""}}, [](auto& t) { t["member"]->setX(300); },
            {{{450, 150}, "member"}, {{250, 150}, ""}}},
        {"a whole group moved by its root",
            [](auto& t) {
                QQuickItem* root = t.Piece(t.scene, {100, 100, 100, 100}, "root");
                QQuickItem* members = t.Node(root, {0, 0, 100, 100}, "members");
                t.Piece(members, {100, 0, 100, 100}, "member");
            },
            {{{250, 150}, "member"}},
            [](auto& t) {
                // Only the root's position changes. The member keeps its local x of 100 and so
                // lands at 400..500 across and 600..700 down.
                t["root"]->setPosition({300, 600});
            },
            {{{250, 150}, ""}, {{450, 650}, "member"}, {{350, 650}, "root"}}},
        {"a member joining a group far from where it lay",
            [](auto& t) {
                QQuickItem* root = t.Piece(t.scene, {100, 100, 100, 100}, "root");
                t.Node(root, {0, 0, 100, 100}, "members");
                t.Piece(t.scene, {500, 900, 100, 100}, "loose");
            },
            {{{250, 150}, ""}, {{550, 950}, "loose"}},
            [](auto& t) {
                // Setting the parent item leaves x and y as they are, so the position is set
                // afterwards in the new parent's units: 100 + 0 + 100 puts the piece at 200..300
                // across.
                t["loose"]->setParentItem(t["members"]);
                t["loose"]->setPosition({100, 0});
            },
            {{{250, 150}, "loose"}, {{550, 950}, ""}}},
        {"a child added to a cached subtree",
            [](auto& t) {
                // The holder is probed while it is empty and 50 units wide, so whatever is kept
                // for it doesn't reach 600, 600, where the child will lie.
                t.Node(t.scene, {0, 0, 50, 50}, "holder");
            },
            {{{600, 600}, ""}},
            [](auto& t) {
                t.Piece(t["holder"], {550, 550, 100, 100}, "added");
            },
            {{{600, 600}, "added"}}},
        {"a descendant grown over the point",
            [](auto& t) {
                // The picture grows to 100..400 across while its parent stays 100 wide, so the
                // change has to reach the bounds of the ancestors as well.
                QQuickItem* piece = t.Node(t.scene, {100, 100, 100, 100}, "piece");
                t.Piece(piece, {0, 0, 100, 100}, "picture");
            },
            {{{350, 150}, ""}}, [](auto& t) { t["picture"]->setWidth(300); }, {{{350, 150}, "picture"}}},
        {"a piece that is no raycast target, then is again",
            [](auto& t) {
                t.Piece(t.scene, {100, 100, 200, 200}, "below");
                t.Piece(t.scene, {100, 100, 200, 200}, "above");
            },
            {{{150, 150}, "above"}}, [](auto& t) { SetRaycastTarget(t["above"], false); }, {{{150, 150}, "below"}}},
        {"an invisible piece lets the point through, and takes it once shown",
            [](auto& t) {
                // The hidden piece is wider than the one below it, so 450, 150 lies on it alone
                // and shows that its area counts again once it is visible.
                t.Piece(t.scene, {100, 100, 200, 200}, "below");
                t.Piece(t.scene, {100, 100, 400, 200}, "above")->setVisible(false);
            },
            {{{150, 150}, "below"}, {{450, 150}, ""}}, [](auto& t) { t["above"]->setVisible(true); },
            {{{150, 150}, "above"}, {{450, 150}, "above"}}},
        {"a subtree that stops blocking raycasts",
            [](auto& t) {
                t.Piece(t.scene, {100, 100, 200, 200}, "below");
                // The switch is set on the container, while "above" stays a target itself; the
                // whole subtree has to let the point through.
                QQuickItem* group = t.Node(t.scene, {0, 0, 720, 1280}, "group");
                t.Piece(group, {100, 100, 200, 200}, "above");
            },
            {{{150, 150}, "above"}}, [](auto& t) { SetBlocksRaycasts(t["group"], false); }, {{{150, 150}, "below"}}},
        {"a zero-size holder whose child reaches far out",
            [](auto& t) {
                QQuickItem* holder = t.Node(t.scene, {100, 100, 0, 0}, "holder");
                t.Piece(holder, {300, 300, 100, 100}, "far");
            },
            {{{450, 450}, "far"}, {{150, 150}, ""}}, [](auto& t) { t["far"]->setY(600); },
            {{{450, 450}, ""}, {{450, 750}, "far"}}},
        {"a layer zoomed in about its centre, as a zoom layer does",
            [](auto& t) {
                // Qt scales about the item's centre by default, here 360, 640. The left edge goes
                // to 360 + (300 - 360) * 4 = 120, while the bottom edge at 640 lies on the centre
                // line and stays.
                QQuickItem* layer = t.Node(t.scene, {0, 0, 720, 1280}, "layer");
                t.Piece(layer, {300, 580, 60, 60}, "piece");
            },
            {{{330, 610}, "piece"}, {{250, 500}, ""}}, [](auto& t) { t["layer"]->setScale(4); },
            // The piece now spans 120..360 across and 400..640 down.
            {{{250, 500}, "piece"}, {{130, 410}, "piece"}, {{370, 500}, ""}, {{330, 660}, ""}}},
        {"a layer zoomed out, then panned",
            [](auto& t) {
                QQuickItem* layer = t.Node(t.scene, {0, 0, 720, 1280}, "layer");
                t.Piece(layer, {0, 0, 100, 100}, "piece");
            },
            {{{50, 50}, "piece"}},
            [](auto& t) {
                // With the origin at the top left, the piece shrinks to 50 units and then spans
                // 200..250 across and 300..350 down, so 240, 340 hits and 260, 360 misses.
                t["layer"]->setTransformOrigin(QQuickItem::TopLeft);
                t["layer"]->setScale(0.5);
                t["layer"]->setPosition({200, 300});
            },
            {{{50, 50}, ""}, {{240, 340}, "piece"}, {{260, 360}, ""}}},
        {"a piece turned a quarter about its centre",
            [](auto& t) {
                // The centre is 300, 320. After the quarter turn the bar spans 280..320 across and
                // 120..520 down, so the two probes swap from miss to hit and from bar to nothing.
                t.Piece(t.scene, {100, 300, 400, 40}, "bar");
            },
            {{{300, 150}, ""}, {{300, 320}, "bar"}}, [](auto& t) { t["bar"]->setRotation(90); },
            {{{300, 150}, "bar"}, {{450, 320}, ""}}},
        {"a piece moved out of a clipping parent's window",
            [](auto& t) {
                // The clipper's window spans 100..300. At x 250 the piece spans 350..450, so 360,
                // 150 lies on the piece but is cut off by the clip.
                QQuickItem* clipper = t.Node(t.scene, {100, 100, 200, 200}, "clipper");
                clipper->setClip(true);
                t.Piece(clipper, {0, 0, 100, 100}, "inside");
            },
            {{{150, 150}, "inside"}}, [](auto& t) { t["inside"]->setX(250); }, {{{150, 150}, ""}, {{360, 150}, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        items.clear();
        scene = Add<QQuickItem>(Root(), {0, 0, 720, 1280});
        c.build(*this);
        ExpectHits(c.before, "before");
        c.change(*this);
        ExpectHits(c.after, "after");
        // A scene left under the root could answer the next case's probes, above all those that
        // expect nothing.
        delete scene;
    }
}

// A transform list changes nothing the raycast is told of: such a layer and
// what it holds are walked every time.
TEST_F(RaycastBoundsTest, ALayerWithATransformListIsNeverSkipped)
{
    QQmlComponent component(&Engine());
    component.setData(R"(
        import QtQuick
        Item {
            width: 720; height: 1280
            transform: Scale { objectName: "zoom"; xScale: 1; yScale: 1 }
            Rectangle { objectName: "piece"; x: 0; y: 0; width: 100; height: 100 }
        }
    )",
        QUrl());
    // create() hands ownership to the caller, and setParentItem sets only the visual parent, so
    // the unique_ptr still deletes the layer.
    std::unique_ptr<QQuickItem> layer(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(layer) << component.errorString().toStdString();
    layer->setParentItem(Root());
    EXPECT_EQ(HitAt({50, 50}), "piece");
    EXPECT_EQ(HitAt({250, 250}), "");

    QObject* zoom = layer->findChild<QObject*>(QStringLiteral("zoom"));
    ASSERT_TRUE(zoom);
    // The scale's origin is 0, 0 by default, so the piece grows from 0..100 to 0..300. The layer's
    // own scale property stays at 1.
    zoom->setProperty("xScale", 3);
    zoom->setProperty("yScale", 3);
    EXPECT_EQ(HitAt({250, 250}), "piece");
    EXPECT_EQ(HitAt({350, 250}), "");
}

// The bounds are kept per item and go with it: an item deleted and another made
// (perhaps at the same address) is found where the new one lies.
TEST_F(RaycastBoundsTest, DeletedItemsLeaveNothingBehind)
{
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        items.clear();
        scene = Add<QQuickItem>(Root(), {0, 0, 720, 1280});
        // The second probe is where the previous round's piece lay: with x 500 it is 550 - 500 =
        // 50, with x 0 it is 550.
        const qreal x = (round % 2) ? 500 : 0;
        Piece(Node(scene, {x, 0, 100, 100}, "holder"), {0, 0, 100, 100}, "piece");
        EXPECT_EQ(HitAt({x + 50, 50}), "piece");
        EXPECT_EQ(HitAt({550 - x, 50}), "");
        // Deleting before the next round allocates is what allows an address to come up again.
        delete scene;
    }
}

} // namespace
