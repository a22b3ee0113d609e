#pragma once

#include <memory>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;
struct SwrContext;

namespace sivaro {

// Owning handles for the FFmpeg objects the decoders keep; each frees with the matching call.
// Declared without FFmpeg's headers so that classes can hold them in their own headers.
struct FFmpegDeleter {
    void operator()(AVFormatContext* context) const;
    void operator()(AVCodecContext* context) const;
    void operator()(AVFrame* frame) const;
    void operator()(AVPacket* packet) const;
    void operator()(SwrContext* context) const;
    // Frees the context and the buffer FFmpeg may have replaced while reading.
    void operator()(AVIOContext* context) const;
};

using FormatContextPtr = std::unique_ptr<AVFormatContext, FFmpegDeleter>;
using CodecContextPtr = std::unique_ptr<AVCodecContext, FFmpegDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FFmpegDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, FFmpegDeleter>;
using SwrContextPtr = std::unique_ptr<SwrContext, FFmpegDeleter>;
using IOContextPtr = std::unique_ptr<AVIOContext, FFmpegDeleter>;

}  // namespace sivaro
