#include "BenchCanvas.h"
#include "ShippedScene.h"
#include "app/GameAssets.h"
#include "database/records/Database.h"
#include "jigsaw/config/PatternConfig.h"
#include "jigsaw/drag/JigsawDraggableObserver.h"
#include "jigsaw/pieces/Draggable.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zones/BoardZone.h"
#include "jigsaw/zones/FreeAreaZone.h"
#include "jigsaw/zones/SortedZone.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Assets.h"
#include "platform/input/PointerInput.h"
#include "platform/loop/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The real play screen with the shipped records and number x number pieces
// lying scattered in the free area; the tray is empty.
struct DragScene : BenchCanvas {
    explicit DragScene(int number)
    {
        RegisterGameAssets();
        FrameLoop::Instance().Reset();
        Database::Clear();
        input.Attach(&window);
        UseShippedConfig(assets);

        view = NewPlayScreen(canvas);
        view->Model->number = number;
        const float size = float(view->GetBoardZone()->width()) / float(number);
        PatternConfig pattern;
        pattern.pictureMask = QStringLiteral("PictureMask10_100");
        view->GetBoardZone()->Setup(pattern, nullptr, size);
        for (int y = 0; y < number; ++y) {
            for (int x = 0; x < number; ++x) {
                PieceView* piece = AddPiece(view, canvas, {x, y}, size, number);
                piece->Draggable()->SetOffsetDrag(80.0f);
                piece->AdjustDragAnchor();
                piece->Draggable()->AddObserver(view->DraggableObserver());
                view->GetFreeAreaZone()->AddView(piece);
                // Scattered over the screen, never next to a true neighbour.
                const int i = x + y * number;
                SetWorldPosition(piece, {float((i * 149) % 640) - 320.0f, float((i * 263) % 900) - 420.0f});
            }
        }
        // The dragged group: a square of four at the bottom-left corner of the picture.
        root = view->FindPieceView(Vector2Int{0, 0});
        for (const Vector2Int cell : {Vector2Int{1, 0}, Vector2Int{0, 1}, Vector2Int{1, 1}})
            root->AddChild(view->FindPieceView(cell));
        SetWorldPosition(root, {0, 0});
        SetAsLastSibling(root); // on top of the scattered pieces, where the press lands
        Frames(30);
    }

    ~DragScene()
    {
        input.Detach();
        delete view;
        delete canvas;
        FrameLoop::Instance().Reset();
        Database::Clear();
        Assets::SetDatabase(nullptr);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            FrameLoop::Instance().Step(kFrame);
    }

    void Send(QEvent::Type type, QPointF point)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, point, point, window.mapToGlobal(point), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
    }

    // The canvas point of a world point.
    static QPointF At(QVector2D world) { return {360.0 + world.x(), 640.0 - world.y()}; }

    PointerInput input;
    AssetDatabase assets;
    JigsawView* view = nullptr;
    PieceView* root = nullptr;
};

// One frame of dragging a group of four over number x number pieces lying in
// the free area: a pointer move through the window's input (the draggable and
// the drop rules' move step), then a frame step (tweens, routines, component
// updates of every piece). The press, the lift and the drop stay outside.
void DragGroupOverFreePieces(benchmark::State& state)
{
    DragScene scene(int(state.range(0)));
    scene.Send(QEvent::MouseButtonPress, DragScene::At({0, 0}));
    scene.Send(QEvent::MouseMove, DragScene::At({0, 20}));
    scene.Frames(20); // the lift has ended
    if (WorldPosition(scene.root).y() < 50.0f)
        state.SkipWithError("the group is not being dragged");
    int frame = 0;
    for (auto _ : state) {
        // Circles above the tray's edge, so the group never reaches the tray.
        const float angle = float(frame++) * 0.05f;
        scene.Send(QEvent::MouseMove, DragScene::At({150.0f * std::cos(angle), 100.0f + 150.0f * std::sin(angle)}));
        scene.Frames(1);
    }
    scene.Send(QEvent::MouseButtonRelease, DragScene::At({0, 100}));
    state.counters["pieces"] = double(scene.view->TotalPieces());
}
BENCHMARK(DragGroupOverFreePieces)->Arg(10)->Arg(20)->Arg(30)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace
