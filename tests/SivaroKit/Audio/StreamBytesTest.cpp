/*
 * Checks the byte buffer between a network side, which pushes and ends, and a demuxer side, which
 * reads and seeks, with the two on separate threads. Every push carries a connection's tag, and a
 * seek out of the buffered part asks for a new connection through the callback. The tests read
 * plain variables written by the reader only after join().
 */
#include "Audio/StreamBytes.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
}

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace sivaro;

namespace {

// `from` is the position in the stream, so equal positions give equal bytes. Since 7 is odd, the
// values repeat only after 256 bytes, and shifted or swapped pieces show up.
QByteArray pattern(int size, int from = 0)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((from + i) * 7);
    return bytes;
}

// The demuxer's side reads on its own thread while the network side fills and ends.
TEST(StreamBytesThreads, AReaderOnAnotherThreadGetsEveryByteInOrderThenTheEnd)
{
    StreamBytes bytes([](int64_t, int) {});
    const QByteArray sent = pattern(300000);
    QByteArray received;
    int last = 0;
    std::thread reader([&] {
        std::vector<uint8_t> buffer(4096);
        for (;;) {
            // Zero or less ends the loop, and `last` keeps that code for the check after the join.
            last = bytes.read(buffer.data(), static_cast<int>(buffer.size()));
            if (last <= 0)
                return;
            received.append(reinterpret_cast<const char*>(buffer.data()), last);
        }
    });
    for (int at = 0; at < sent.size(); at += 1000)
        bytes.push(0, sent.mid(at, 1000));
    bytes.end(0);
    reader.join();
    EXPECT_EQ(received, sent);
    EXPECT_EQ(last, AVERROR_EOF);
}

TEST(StreamBytesThreads, ASeekBeyondTheBufferAsksForARangeAndDropsTheOldConnectionsBytes)
{
    std::atomic<int64_t> askedOffset{-1};
    std::atomic<int> askedTag{-1};
    StreamBytes bytes([&](int64_t offset, int tag) {
        // The offset is stored before the tag, so whoever sees the new tag also sees its offset.
        askedOffset = offset;
        askedTag = tag;
    });
    bytes.setSeekable(true);
    bytes.setLength(1'000'000);
    bytes.push(0, pattern(1000));
    std::vector<uint8_t> buffer(100);
    QByteArray afterSeek;
    std::thread reader([&] {
        EXPECT_EQ(bytes.seek(500'000, SEEK_SET), 500'000);
        const int got = bytes.read(buffer.data(), 100);
        afterSeek = QByteArray(reinterpret_cast<const char*>(buffer.data()), got);
    });
    while (askedTag.load() < 0)
        std::this_thread::yield();
    EXPECT_EQ(askedOffset.load(), 500'000);
    bytes.push(0, pattern(100, 1000));  // late bytes of the first connection
    // Only these bytes, pushed under the new tag, may reach the reader.
    bytes.push(askedTag.load(), pattern(100, 500'000));
    reader.join();
    EXPECT_EQ(afterSeek, pattern(100, 500'000));
}

TEST(StreamBytesThreads, AbortWakesABlockedReader)
{
    StreamBytes bytes([](int64_t, int) {});
    int result = 0;
    std::thread reader([&] {
        std::vector<uint8_t> buffer(16);
        result = bytes.read(buffer.data(), 16);
    });
    // May come before or after the reader has begun to wait; both must give the same result.
    bytes.abort();
    reader.join();
    EXPECT_EQ(result, AVERROR_EXIT);
}

}  // namespace
