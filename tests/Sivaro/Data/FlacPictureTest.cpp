/*
 * Feeds hand-built FLAC streams to the picture reader and compares the bytes it returns. Small
 * helpers stack up the format: a number, a block header, a picture body and a whole block, so that
 * a case can spoil one length and leave the rest valid.
 */
#include "Data/FlacPicture.h"

#include <QBuffer>

#include <gtest/gtest.h>

using sivaro::FlacPicture;

namespace {

// Big-endian, as FLAC stores its numbers: 258 becomes 00 00 01 02.
QByteArray u32(quint32 v)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(v >> (24 - 8 * i));
    return bytes;
}

// The length takes only the low three bytes, because the first one is overwritten with the block
// type and the last-block flag. A final picture block starts with 0x86.
QByteArray blockHeader(int type, bool last, quint32 length)
{
    QByteArray header = u32(length);
    header[0] = char(type | (last ? 0x80 : 0));
    return header;
}

// The declared length is separate from the data so that a case can make the two disagree.
QByteArray pictureBody(const QByteArray& data, quint32 declaredLength)
{
    return u32(3) + u32(10) + "image/jpeg" + u32(4) + "desc" + QByteArray(16, '\0') + u32(declaredLength) + data;
}

QByteArray pictureBlock(const QByteArray& body, bool last = true)
{
    return blockHeader(6, last, quint32(body.size())) + body;
}

const QByteArray kStreamInfo = blockHeader(0, false, 34) + QByteArray(34, '\x11');
const QByteArray kPicture = "\xff\xd8picture-bytes\xff\xd9";

std::optional<QByteArray> parse(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return FlacPicture::read(buffer);
}

}  // namespace

TEST(FlacPicture, TakesTheFirstPictureBlockAndChecksEveryLength)
{
    const QByteArray valid = pictureBody(kPicture, quint32(kPicture.size()));
    struct Case {
        const char* name;
        QByteArray bytes;
        std::optional<QByteArray> expected;
    };
    // The picture data starts 46 bytes into the body. With a declared length of 0xFFFFFFF0, a
    // 32-bit sum of the two would wrap round to 30 and seem to fit the block, so the length has to
    // be compared with what is left.
    const Case cases[] = {
        { "valid block after stream info", "fLaC" + kStreamInfo + pictureBlock(valid), kPicture },
        { "first of two pictures", "fLaC" + pictureBlock(valid, false) + pictureBlock(pictureBody("other", 5)), kPicture },
        { "not a FLAC stream", "OggS" + kStreamInfo + pictureBlock(valid), std::nullopt },
        { "picture after the last-block flag", "fLaC" + blockHeader(0, true, 34) + QByteArray(34, '\x11') + pictureBlock(valid),
            std::nullopt },
        { "data length past the block's end", "fLaC" + pictureBlock(pictureBody(kPicture, quint32(kPicture.size() + 1))),
            std::nullopt },
        { "data length near 2^32", "fLaC" + pictureBlock(pictureBody(kPicture, 0xFFFFFFF0u)), std::nullopt },
        { "MIME length past the block", "fLaC" + pictureBlock(u32(3) + u32(0xFFFFFFFFu) + "image/jpeg"), std::nullopt },
        { "block shorter than declared", "fLaC" + blockHeader(6, true, 1000) + valid, std::nullopt },
        { "header cut short", "fLaC" + kStreamInfo + "\x06\x00", std::nullopt },
        { "no picture at all", "fLaC" + blockHeader(0, true, 34) + QByteArray(34, '\x11'), std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parse(c.bytes), c.expected);
    }
}
