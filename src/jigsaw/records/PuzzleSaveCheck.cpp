/*
 * Decides whether a loaded save fits the puzzle it is to be played as, and words the first
 * mismatch it meets. The checks run from the model to the cells to the turns, and the later ones
 * lean on the earlier: the cell tally needs a grid side of at least 1, and the turns check
 * dereferences the model without asking again. An empty result means that no check objected. The
 * save itself is only read.
 */
#include "jigsaw/records/PuzzleSaveCheck.h"

#include "database/records/Database.h"
#include "jigsaw/config/PatternsConfig.h"

#include <cstdint>
#include <vector>

namespace {

std::optional<QString> ModelProblem(const JigsawModel& model, const QString& puzzleId)
{
    if (model.puzzle != puzzleId)
        return QStringLiteral("its model is of the puzzle %1").arg(model.puzzle);
    // Must come before the cell count, which squares the side: -4 would look like a grid of 16
    // cells.
    if (model.number < 1)
        return QStringLiteral("its grid has %1 pieces per side").arg(model.number);
    // Only a game booted without its configuration has no pattern list to ask;
    // the cells below still bound the grid by the file's own size.
    const auto* patterns = Database::Find<PatternsConfig>();
    if (!patterns)
        return std::nullopt;
    const PatternConfig* pattern = patterns->Find(model.pattern);
    if (!pattern)
        return QStringLiteral("its pattern %1 is not configured").arg(model.pattern);
    if (pattern->number != model.number)
        return QStringLiteral("its pattern %1 has %2 pieces per side, not %3")
            .arg(model.pattern)
            .arg(pattern->number)
            .arg(model.number);
    return std::nullopt;
}

// Every cell of the grid exactly once over the three zones.
class CellTally {
public:
    explicit CellTally(std::int32_t number)
        : number_(number)
    {}

    // The count is checked first, so a huge `number` never sizes the tally.
    std::optional<QString> Problem(const PuzzleSave& save)
    {
        std::int64_t named = std::int64_t(save.sortZone.size()) + std::int64_t(save.boardZone.size());
        // The 1 stands for the group's own position, counted beside its children. On a side of 3,
        // two tray pieces, four board pieces and one group with two children make 2 + 4 + 1 + 2 =
        // 9 cells.
        for (const PieceSave& group : save.freeZone)
            named += 1 + std::int64_t(group.children.size());
        const std::int64_t cells = std::int64_t(number_) * std::int64_t(number_);
        if (named != cells)
            return QStringLiteral("it names %1 cells of a grid of %2").arg(named).arg(cells);
        // Once the count equals the grid, finding no repeat and no cell off the grid also proves
        // that none is missing.
        seen_.assign(std::size_t(cells), false);
        for (const Vector2Int cell : save.sortZone)
            Take(cell);
        for (const Vector2Int cell : save.boardZone)
            Take(cell);
        for (const PieceSave& group : save.freeZone) {
            Take(group.position);
            for (const Vector2Int cell : group.children)
                Take(cell);
        }
        return problem_;
    }

private:
    void Take(Vector2Int cell)
    {
        // The first problem found stands; later cells are ignored.
        if (problem_)
            return;
        // The range is tested before the index is built: on a side of 4, the cell 4,0 would
        // otherwise land on index 4, which belongs to 0,1.
        if (cell.x < 0 || cell.y < 0 || cell.x >= number_ || cell.y >= number_) {
            problem_ = QStringLiteral("it names the cell %1,%2 off the grid").arg(cell.x).arg(cell.y);
            return;
        }
        const std::size_t index = std::size_t(cell.x) + std::size_t(cell.y) * std::size_t(number_);
        if (seen_[index]) {
            problem_ = QStringLiteral("it names the cell %1,%2 twice").arg(cell.x).arg(cell.y);
            return;
        }
        seen_[index] = true;
    }

    std::int32_t number_;
    std::vector<bool> seen_;
    std::optional<QString> problem_;
};

// A rotating game's turns: none, or one quarter-turn count from 0 to 3 per cell.
std::optional<QString> TurnsProblem(const PuzzleSave& save)
{
    if (save.turns.empty())
        return std::nullopt;
    const std::int64_t cells = std::int64_t(save.model->number) * std::int64_t(save.model->number);
    if (std::int64_t(save.turns.size()) != cells)
        return QStringLiteral("it has %1 turns for a grid of %2").arg(save.turns.size()).arg(cells);
    for (const std::int32_t turn : save.turns)
        if (turn < 0 || turn > 3)
            return QStringLiteral("it has a turn of %1").arg(turn);
    return std::nullopt;
}

} // namespace

namespace PuzzleSaveCheck {

std::optional<QString> Problem(const PuzzleSave& save, const QString& puzzleId)
{
    if (!save.model)
        return QStringLiteral("it has no model");
    if (std::optional<QString> problem = ModelProblem(*save.model, puzzleId))
        return problem;
    if (std::optional<QString> problem = CellTally(save.model->number).Problem(save))
        return problem;
    return TurnsProblem(save);
}

} // namespace PuzzleSaveCheck
