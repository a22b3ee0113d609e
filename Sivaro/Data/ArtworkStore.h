#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace sivaro {

// Stores cover art once per picture as a small JPEG in the shared artwork folder. The key is
// made from the picture's bytes as found in the file, so the same picture in many files, or in
// a tag and beside the file, gives one key and one thumbnail. Safe to call from several
// threads: two writers of one key write equal bytes, each atomically.
class ArtworkStore {
public:
    static constexpr int kMaxThumbnailSide = 600;
    static constexpr int kJpegQuality = 85;

    // Lowercase hex of the 64-bit FNV-1a hash without leading zeros, "-", byte count, ".jpg".
    static QString key(const QByteArray& bytes);

    // The key, once its thumbnail exists; nothing when the bytes are no image we decode or the
    // file cannot be written. An existing thumbnail is never decoded again.
    static std::optional<QString> store(const QByteArray& bytes);

    // The longer side scaled to at most 600 pixels (never enlarged), orientation applied, as
    // JPEG. Only common still-image formats are decoded, within Qt's allocation limit, so a
    // tag cannot make a reader decode an exotic format or a decompression bomb.
    static std::optional<QByteArray> thumbnail(const QByteArray& bytes);
};

}  // namespace sivaro
