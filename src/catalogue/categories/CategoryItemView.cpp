/*
 * Shows one category in the recycled list: name, puzzle count, icon, solved progress and download
 * state. Setup takes the entry's shared state from CategoriesView and starts RoutineAppear, which
 * waits for the icon, fades the entry in, sets up the download controls and then runs the progress
 * display. Downloading is a routine of its own, started by a silent category, the download button
 * or a tap on the entry, and it reports through the separate processDownload_ display.
 */
#include "catalogue/categories/CategoryItemView.h"

#include "catalogue/config/Catalogue.h"
#include "catalogue/config/CategoryConfig.h"
#include "catalogue/widgets/ProcessView.h"
#include "database/records/Database.h"
#include "jigsaw/records/JigsawData.h"
#include "platform/render/SpriteImage.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "requests/AssetLocation.h"
#include "requests/DownloadPictureRequest.h"
#include "requests/TextureRequest.h"
#include "views/core/Views.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

const char* const kCategoryViewName = "Games.CategoryView";
// The player's own pictures open in a screen that can add and delete them.
const char* const kMyPicturesViewName = "Games.MyPicturesView";

} // namespace

CategoryItemView::CategoryItemView(QQuickItem* parent)
    : ListItemWrapper(parent)
{}

// Stops at the first picture that is missing; a category without puzzles counts as downloaded.
bool CategoryItemView::DownloadedContent(const CategoryConfig& category)
{
    for (const PuzzleConfig& puzzle : category.puzzles)
        if (!AssetLocation::Downloaded(puzzle.image))
            return false;
    return true;
}

bool CategoryItemView::ShouldDownLoad(const CategoryConfig& category)
{
    return !category.builtIn && !DownloadedContent(category);
}

// Gives the solved share from 0 to 1: three completed puzzles of twelve give 0.25. Without puzzles
// or without a game record it is 0. Unlike the read-only lookup for --play, FindOrCreate can add
// puzzles to the record, so an entry there does not mean that the puzzle was ever played.
float CategoryItemView::CompletedFraction(const CategoryConfig& category)
{
    if (category.puzzles.empty())
        return 0.0f;
    JigsawData* record = Database::Find<JigsawData>();
    if (!record)
        return 0.0f;
    int completed = 0;
    for (const PuzzleConfig& puzzle : category.puzzles)
        if (record->FindOrCreate(puzzle.id()).Completed())
            ++completed;
    return float(completed) / float(category.NumberPuzzles());
}

void CategoryItemView::Setup(std::shared_ptr<ItemAppearAnim> appearAnim)
{
    appearAnim_ = std::move(appearAnim);
    const CategoryConfig& category = *appearAnim_->config;
    if (nameLabel_)
        nameLabel_->setProperty("text", category.name);
    if (numberPuzzleLabel_)
        numberPuzzleLabel_->setProperty("text", QString::number(category.NumberPuzzles()));
    // The display starts empty here, and RoutineAppear moves it to the real share after the fade.
    if (process_)
        process_->SetupProcessing(0);
    StartRoutine(RoutineAppear());
}

void CategoryItemView::OnClickDownload()
{
    if (appearAnim_)
        StartRoutine(RoutineDownload(appearAnim_->config));
}

void CategoryItemView::OnClick()
{
    if (!appearAnim_)
        return;
    // The download is started but not awaited, so the category's screen opens at once while
    // pictures are still arriving.
    if (ShouldDownLoad(*appearAnim_->config))
        StartRoutine(RoutineDownload(appearAnim_->config));
    const bool mine = Catalogue::IsMyPictures(*appearAnim_->config);
    Views::AddView(QString::fromUtf8(mine ? kMyPicturesViewName : kCategoryViewName), appearAnim_->config);
}

Routine CategoryItemView::RoutineAppear()
{
    // A recycled item may still carry the previous entry's icon, so it is hidden until the new one
    // is ready.
    SetCanvasAlpha(Group(), 0.0f);
    // The condition reads appearAnim_ afresh on each test, so it follows the entry the item
    // currently shows. The request is tested for null because CategoriesView creates it only when
    // its loop reaches the entry.
    const WaitUntil ready([this] {
        return appearAnim_ && appearAnim_->appear && appearAnim_->textureRequest
            && appearAnim_->textureRequest->IsSuccess();
    });
    co_await ready;
    if (mainImage_)
        mainImage_->SetSprite(appearAnim_->textureRequest->CreateSprite());
    const TweenHandle fade = DoFade(Group(), 1.0f, fadeTime_);
    co_await fade;

    SetupDownloadControls();

    if (!process_)
        co_return;
    const CategoryConfig& category = *appearAnim_->config;
    const float fraction = CompletedFraction(category);
    const TweenHandle progress = process_->ProcessingSmoothly(fraction, processingTime_);
    co_await progress;
    // With every puzzle solved the division gives exactly 1, so the comparison needs no tolerance.
    // The full display stays for a pause before it changes to its completed look.
    if (category.NumberPuzzles() > 0 && fraction >= 1.0f) {
        const WaitSeconds pause{processingTime_};
        co_await pause;
        if (process_)
            process_->SetupCompleted();
    }
}

// Three cases: a built-in or fully downloaded category hides the whole group; a silent one with
// missing pictures hides the button and starts downloading by itself; another one shows the button
// and waits for a tap.
void CategoryItemView::SetupDownloadControls()
{
    const CategoryConfig& category = *appearAnim_->config;
    const bool active = ShouldDownLoad(category);
    SetDownloadGroupActive(active);
    if (downloadButton_)
        SetActive(downloadButton_, !category.silentDownload);
    if (processDownload_)
        SetActive(processDownload_, false);
    if (active && category.silentDownload)
        StartRoutine(RoutineDownload(appearAnim_->config));
}

void CategoryItemView::SetDownloadGroupActive(bool active)
{
    if (!groupDownload_)
        return;
    // The three settings change together: transparency alone would leave an unseen group still
    // taking taps.
    SetCanvasAlpha(groupDownload_, active ? 1.0f : 0.0f);
    SetInteractable(groupDownload_, active);
    SetBlocksRaycasts(groupDownload_, active);
}

// The category is held by value, so it stays alive across the waits even if the item is given
// another entry meanwhile.
Routine CategoryItemView::RoutineDownload(std::shared_ptr<CategoryConfig> category)
{
    if (downloadButton_)
        SetActive(downloadButton_, false);
    if (processDownload_) {
        SetActive(processDownload_, true);
        processDownload_->SetupProcessing(0);
    }
    const int total = category->NumberPuzzles();
    // All missing pictures at once; a picture asked for twice shares one request.
    std::vector<std::shared_ptr<DownloadPictureRequest>> started;
    for (const PuzzleConfig& puzzle : category->puzzles)
        if (!AssetLocation::Downloaded(puzzle.image))
            started.push_back(DownloadPictureRequest::Make(puzzle.image));
    // Pictures already on disk count as progress: with 10 puzzles and 4 pictures missing,
    // `already` is 6, the first target is 0.6, and one finished download raises it to 0.7.
    const int already = total - int(started.size());

    for (;;) {
        int done = 0;
        for (const std::shared_ptr<DownloadPictureRequest>& request : started)
            if (request->IsSuccess())
                ++done;
        // With nothing missing the loop ends on its first pass, which also keeps a category
        // without puzzles from reaching the division by `total`.
        if (done == int(started.size()))
            break;
        // A failed file never counts: the progress stays where it got to
        // until a later setup or tap asks again for what is still missing.
        const float target = float(done + already) / float(total);
        // Without a display, `shown` equals the target, so the waiting branch is taken and the
        // other one can use processDownload_ unchecked.
        const float shown = processDownload_ ? processDownload_->Percent() : target;
        // A difference below the smallest positive float means exactly equal. Then there is
        // nothing to animate, and the routine waits one interval before counting again.
        if (std::fabs(shown - target) < std::numeric_limits<float>::denorm_min()) {
            const WaitSeconds interval{intervalUpdate_};
            co_await interval;
        } else {
            const TweenHandle step = processDownload_->ProcessingSmoothly(target, intervalUpdate_);
            co_await step;
        }
    }

    if (processDownload_)
        processDownload_->SetupCompleted();
    // Leaves the completed look visible for one interval before the group is hidden.
    const WaitSeconds interval{intervalUpdate_};
    co_await interval;
    SetDownloadGroupActive(false);
}
