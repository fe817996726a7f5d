#pragma once

#include <QString>

// Adding and deleting the player's own pictures: the files in the data
// folder, the list in the player's record, and a deleted picture's game and
// records.
namespace MyPictures {

// What an addition came to: the new puzzle's id, or the message for the player.
struct Added {
    QString puzzleId;
    QString refusal;

    bool Ok() const { return !puzzleId.isEmpty(); }
};

// Prepares the picture at `path` and writes it and its icon (each replaced
// atomically), then lists it. A refused picture writes nothing.
Added Add(const QString& path);

// Deletes a listed picture: its game in progress, its records, its files.
// False for an id that is none of the player's pictures.
bool Delete(const QString& puzzleId);

} // namespace MyPictures
