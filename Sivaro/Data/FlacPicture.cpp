/*
 * Walks the metadata blocks of a FLAC stream until the first picture block, then steps through
 * that block's fields to the image bytes. Other blocks are skipped by seeking, so the device must
 * be seekable and positioned at the stream marker.
 */
#include "Data/FlacPicture.h"

#include <QFile>

namespace sivaro {

namespace {

constexpr int kPictureBlock = 6;
constexpr unsigned char kLastBlockFlag = 0x80;

// Going through unsigned char avoids sign extension; the bytes 00 00 01 02 give 258.
quint32 bigEndian32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | quint32(u[3]);
}

// A cursor over one block: every skip and read is checked against the block's end in 64 bits,
// so lengths near 2^32 cannot wrap around.
class BlockCursor {
public:
    // Keeps a reference, so the block must outlive the cursor.
    explicit BlockCursor(const QByteArray& block)
        : block_(block)
    {
    }

    std::optional<quint32> field()
    {
        if (!fits(4))
            return std::nullopt;
        const quint32 value = bigEndian32(block_.constData() + offset_);
        offset_ += 4;
        return value;
    }

    bool skip(qint64 count)
    {
        if (!fits(count))
            return false;
        offset_ += count;
        return true;
    }

    // Does not advance the cursor, so it suits only the last field.
    std::optional<QByteArray> take(qint64 count)
    {
        if (!fits(count))
            return std::nullopt;
        return block_.mid(offset_, count);
    }

private:
    bool fits(qint64 count) const { return count >= 0 && offset_ + count <= block_.size(); }

    const QByteArray& block_;
    qint64 offset_ = 0;
};

}  // namespace

std::optional<QByteArray> FlacPicture::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return read(file);
}

std::optional<QByteArray> FlacPicture::read(QIODevice& device)
{
    if (device.read(4) != "fLaC")
        return std::nullopt;
    for (;;) {
        const QByteArray header = device.read(4);
        if (header.size() < 4)
            return std::nullopt;
        const auto flags = static_cast<unsigned char>(header[0]);
        const int type = flags & ~kLastBlockFlag;
        // The mask drops the flag and type byte: 86 00 10 00 is a last block of type 6 with 4096
        // bytes.
        const qint64 length = bigEndian32(header.constData()) & 0x00FFFFFF;
        if (type == kPictureBlock) {
            const QByteArray block = device.read(length);
            if (block.size() < length)
                return std::nullopt;
            // The first picture block decides; if it is damaged, later ones are not tried.
            return pictureData(block);
        }
        // A seek past the end either fails here or leaves the next header short, so the loop ends.
        if ((flags & kLastBlockFlag) || !device.seek(device.pos() + length))
            return std::nullopt;
    }
}

std::optional<QByteArray> FlacPicture::pictureData(const QByteArray& block)
{
    BlockCursor cursor(block);
    if (!cursor.skip(4))
        return std::nullopt;
    const std::optional<quint32> mimeLength = cursor.field();
    if (!mimeLength || !cursor.skip(*mimeLength))
        return std::nullopt;
    // The length is widened before 16 is added below; in 32 bits 0xFFFFFFFF would wrap to 15 and
    // pass the check.
    const std::optional<quint32> descriptionLength = cursor.field();
    // Width, height, colour depth and palette size follow the description.
    if (!descriptionLength || !cursor.skip(qint64(*descriptionLength) + 16))
        return std::nullopt;
    const std::optional<quint32> dataLength = cursor.field();
    if (!dataLength)
        return std::nullopt;
    // A length of zero gives an empty array, not nullopt.
    return cursor.take(*dataLength);
}

}  // namespace sivaro
