/*
 * Runs the dialog shown before a puzzle is played. OnAdd takes the argument, copies the puzzle and
 * starts loading its picture; when that load ends, Refresh chooses the new-game or the resume form
 * from the puzzle's record and lets the player start. A pattern, whether picked or read from the
 * save, goes through SelectPattern, which updates the preview and the play button. Playing and
 * cancelling both go through CloseThenRun, so what follows waits until the dialog has closed.
 */
#include "catalogue/newgame/NewGameDialog.h"

#include "catalogue/config/Catalogue.h"
#include "catalogue/config/PuzzleConfig.h"
#include "catalogue/newgame/PatternSelection.h"
#include "catalogue/widgets/ProcessView.h"
#include "database/records/Database.h"
#include "framework/helpers/TimeSpanExtension.h"
#include "jigsaw/config/MaterialConfig.h"
#include "jigsaw/config/PatternsConfig.h"
#include "jigsaw/records/JigsawData.h"
#include "jigsaw/view/JigsawArgument.h"
#include "jigsaw/view/JigsawView.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteImage.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "requests/TextureRequest.h"
#include "requests/TextureSize.h"
#include "services/dialogs/ButtonArgument.h"
#include "services/dialogs/Dialog.h"
#include "views/actions/ViewAnimations.h"
#include "views/core/ViewBuilderHelpers.h"
#include "views/core/Views.h"

namespace {

void SetText(QQuickItem* label, const QString& text)
{
    if (label)
        label->setProperty("text", text);
}

void Show(QQuickItem* item, bool shown)
{
    if (item)
        SetActive(item, shown);
}

const PatternConfig* FindPattern(const QString& name)
{
    const auto* patterns = Database::Find<PatternsConfig>();
    return patterns ? patterns->Find(name) : nullptr;
}

} // namespace

std::shared_ptr<NewGameDialog::Argument> NewGameDialog::Argument::Make(
    const QString& puzzleId, std::function<void()> onPlay, std::function<void()> onCancel)
{
    auto argument = std::make_shared<Argument>();
    argument->puzzleId = puzzleId;
    argument->onPlay = std::move(onPlay);
    argument->onCancel = std::move(onCancel);
    return argument;
}

PuzzleData* NewGameDialog::Record() const
{
    auto* jigsawData = Database::Find<JigsawData>();
    return jigsawData && argument_ ? &jigsawData->FindOrCreate(argument_->puzzleId) : nullptr;
}

bool NewGameDialog::isNewGame() const
{
    const PuzzleData* record = Record();
    // A missing record counts as a new game. A false result therefore means that Record() gave an
    // entry, which SetupResume relies on.
    return !record || !record->IsPlaying();
}

bool NewGameDialog::CanPlay() const
{
    // A saved game can be resumed even if its pattern is unknown; a new game can't start without
    // one. Before Refresh neither can start, as the form has not been chosen.
    return refreshed_ && (patternSelected_ || !isNewGame());
}

void NewGameDialog::OnAdd(const ViewArgumentPtr& argument)
{
    // The cast gives null for a missing argument as well as for one of another type, so both close
    // the dialog.
    argument_ = std::dynamic_pointer_cast<Argument>(argument);
    if (!argument_) {
        Log::Error(u"NewGameDialog must be opened with a NewGameDialog.Argument; it closes");
        CloseDefault();
        return;
    }
    // A copy: the player's pictures may change while the dialog is open.
    if (const PuzzleConfig* found = Catalogue::FindPuzzle(argument_->puzzleId))
        puzzleConfig_ = std::make_shared<const PuzzleConfig>(*found);
    // The opener hears of an unknown puzzle through onCancel, as if the player had left.
    if (!puzzleConfig_) {
        Log::Error(u"NewGameDialog found no puzzle {0} in the catalogue; it closes", argument_->puzzleId);
        CloseThenRun(argument_->onCancel);
        return;
    }
    // Neither form shows before Refresh has decided which one fits.
    Show(rootNewGame_, false);
    Show(headerNewGame_, false);
    Show(rootResume_, false);
    Show(headerResumeGame_, false);
    // Setup appends toggles, so it is called here and not in Refresh, which runs again after a
    // delete.
    if (patternSelection_) {
        patternSelection_->Visible(false);
        patternSelection_->Setup(puzzleConfig_->patterns);
    }
    // refreshed_ is still false, so this turns the button off until the picture request has
    // finished.
    UpdatePlayButton();
    StartRoutine(RoutinePicture());
}

Routine NewGameDialog::AnimAppear()
{
    return BaseViewAnimExtension::MoveLeftToCenter(this);
}

Routine NewGameDialog::AnimDisappear()
{
    return BaseViewAnimExtension::MoveCenterToRight(this);
}

Routine NewGameDialog::RoutinePicture()
{
    // Kept in a local across the wait, so the request is still there when its sprite is made.
    const std::shared_ptr<TextureRequest> request
        = TextureRequest::Request(puzzleConfig_->image, TextureSize::Small, TextureFormat::ARGB32);
    Routine wait = request->WaitFinish();
    co_await wait;
    if (request->IsSuccess() && mainImage_)
        mainImage_->SetSprite(request->CreateSprite());
    // Also reached when the picture fails to load: the player can still start the game without it.
    Refresh();
}

void NewGameDialog::Refresh()
{
    refreshed_ = true;
    const bool newGame = isNewGame();
    if (newGame) {
        // Only the default's toggle selects a pattern: one the puzzle does not offer leaves none.
        SelectPattern(nullptr);
        if (patternSelection_) {
            // Set before the default is turned on, because the toggle reports its pattern through
            // this handler. In the other order the default would go unnoticed and the play button
            // would stay off.
            patternSelection_->OnChangePattern = [this](const PatternConfig* pattern) { SelectPattern(pattern); };
            patternSelection_->SetDefaultPatter(puzzleConfig_->defaultPattern);
        }
    } else {
        // Without a handler the hidden toggles can't replace the saved game's pattern, which
        // SetupResume selects.
        if (patternSelection_)
            patternSelection_->OnChangePattern = nullptr;
        SetupResume();
    }
    ShowForm(newGame);
    UpdatePlayButton();
}

void NewGameDialog::SetupResume()
{
    const PuzzleData* record = Record();
    const std::shared_ptr<PuzzleSave>& save = record->GetPlaying();
    if (process_)
        process_->SetupProcessing(record->PercentProcessing());
    // A save may have no model. The time is then taken as 0, the piece count stays blank and no
    // pattern is selected, yet the game can still be resumed.
    SetText(playingTime_, DisplayString(save->model ? save->model->timeSec : 0.0));
    const PatternConfig* pattern = save->model ? FindPattern(save->model->pattern) : nullptr;
    if (!pattern)
        Log::Warning(u"The saved game of {0} names no known pattern", argument_->puzzleId);
    SetText(numberPieces_, pattern ? QString::number(pattern->totalNumber()) : QString());
    SelectPattern(pattern);
}

void NewGameDialog::ShowForm(bool newGame)
{
    Show(headerNewGame_, newGame);
    Show(rootNewGame_, newGame);
    if (patternSelection_)
        patternSelection_->Visible(newGame);
    Show(headerResumeGame_, !newGame);
    Show(rootResume_, !newGame);
}

void NewGameDialog::SelectPattern(const PatternConfig* pattern)
{
    patternSelected_ = pattern;
    if (patternImage_)
        patternImage_->SetMaterial(pattern ? MaterialConfig::Find(pattern->pictureMask) : nullptr);
    // CanPlay depends on patternSelected_, so the button has to follow each change of it.
    UpdatePlayButton();
}

void NewGameDialog::UpdatePlayButton()
{
    if (playButton_)
        playButton_->setInteractable(CanPlay());
}

void NewGameDialog::OnClickPlay()
{
    // Tested again here, so that a call from elsewhere than the button obeys the same condition.
    if (!CanPlay())
        return;
    // By the time the action runs the dialog has been removed and may be destroyed. The QPointer
    // is then null and PlayGame, which reads the dialog's members, is not called.
    CloseThenRun([self = QPointer(this)] {
        if (self)
            self->PlayGame();
    });
}

void NewGameDialog::PlayGame()
{
    if (argument_->onPlay)
        argument_->onPlay();
    // The record is asked again after onPlay, so it decides between resuming and starting, not the
    // form that was shown.
    if (!isNewGame()) {
        Views::AddView<JigsawView>(JigsawArgument::MakeRestoreGame(argument_->puzzleId));
        return;
    }
    if (!patternSelected_) {
        Log::Error(u"NewGameDialog has no pattern to start {0} with", argument_->puzzleId);
        return;
    }
    const std::shared_ptr<JigsawArgument> game
        = JigsawArgument::MakeNewGame(argument_->puzzleId, patternSelected_->Name());
    // A missing toggle counts as off. The switch applies to new games only; the restore path above
    // returns before it.
    game->rotate = rotateToggle_ && rotateToggle_->isOn();
    Views::AddView<JigsawView>(game);
}

void NewGameDialog::OnClickDelete()
{
    const QPointer<NewGameDialog> self(this);
    // The way back is blue and first; deleting what the player has done is gray.
    MessageDialogArgument::Make(messageTitle_, messageContent_)
        ->AddButton(ButtonArgument::MakeBlue(Dialog::CANCEL))
        ->AddButton(ButtonArgument::MakeGray(Dialog::OK,
            [self] {
                // The answer may come after this dialog has gone; then nothing is deleted.
                if (!self)
                    return;
                if (auto* jigsawData = Database::Find<JigsawData>())
                    jigsawData->DeleteSave(self->argument_->puzzleId);
                // Chooses the form afresh from the record, which is how the dialog passes from
                // resume to new game without being reopened.
                self->Refresh();
            }))
        ->Show();
}

void NewGameDialog::OnClickClose()
{
    // argument_ is null if OnAdd refused it; the dialog then closes with no action to run.
    CloseThenRun(argument_ ? argument_->onCancel : nullptr);
}

void NewGameDialog::OnBackPressed()
{
    OnClickClose();
}

void NewGameDialog::CloseThenRun(std::function<void()> action)
{
    const ViewBuilderPtr builder = Builder();
    // Once removal is under way, further ways out are ignored and their actions dropped. If Back
    // follows Play at once, onCancel does not run as well.
    if (!builder || builder->removing)
        return;
    CloseThenCall(this, std::move(action));
}
