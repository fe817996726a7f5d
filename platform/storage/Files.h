#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// File helpers for player data: whole-file reads, writes that replace a file
// atomically (a temporary file renamed over it, so a crash never leaves half a
// file), and setting aside a file that cannot be read.
namespace Files {

// Creates the containing folder when needed. False with `error` set on failure
// (reported to SaveFailures); the old file, if any, is then untouched.
bool WriteAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

std::optional<QByteArray> Read(const QString& path, QString* error = nullptr);

bool Exists(const QString& path);
// Removing a file that does not exist is not an error.
bool Remove(const QString& path);

// Renames an unreadable file to "<path>.corrupt" (or "<path>.corrupt.N" when
// that exists, so an earlier one is never overwritten). Returns the new path,
// or nothing when the rename failed.
std::optional<QString> KeepAsCorrupt(const QString& path);
// Writes `bytes` (the file's content as read) under that same new name, leaving
// the file itself in place; for a file that is read as far as it goes.
std::optional<QString> KeepCopyAsCorrupt(const QString& path, const QByteArray& bytes);

} // namespace Files
