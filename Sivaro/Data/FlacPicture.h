#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <optional>

namespace sivaro {

// The bytes of the first picture block of a FLAC stream, whatever its picture type. Every
// length read from the file is checked against the block before it is used, so a damaged or
// hostile header yields nothing rather than a read past the block.
class FlacPicture {
public:
    static std::optional<QByteArray> read(const QString& path);
    static std::optional<QByteArray> read(QIODevice& device);

private:
    static std::optional<QByteArray> pictureData(const QByteArray& block);
};

}  // namespace sivaro
