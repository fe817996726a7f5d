#pragma once

#include <QImage>
#include <QString>

#include <optional>

class MyPicturesConfig;

// A picture made ready to be a puzzle: the centred square of the photo,
// upright, opaque, at the catalogue's picture size, and its icon.
struct PreparedPicture {
    QImage picture;
    QImage icon;
};

// Reads a picture file the player chose. Everything about it is outside
// input: its size is checked before it is decoded, and a file that is no
// picture, is damaged, too small or too large is refused with a message for
// the player.
namespace PictureImport {

// The picture at `path`, or nothing with `refusal` set to why not.
std::optional<PreparedPicture> Prepare(const QString& path, const MyPicturesConfig& config, QString* refusal);

} // namespace PictureImport
