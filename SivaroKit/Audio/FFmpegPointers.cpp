/*
 * Frees each FFmpeg object through the library's own call. These calls take the address of a
 * pointer and null it, so they get the local parameter's.
 */
#include "Audio/FFmpegPointers.h"

#include "Audio/FFmpegLibrary.h"

namespace sivaro {

void FFmpegDeleter::operator()(AVFormatContext* context) const
{
    ffmpeg().avformat_close_input(&context);
}

void FFmpegDeleter::operator()(AVCodecContext* context) const
{
    ffmpeg().avcodec_free_context(&context);
}

void FFmpegDeleter::operator()(AVFrame* frame) const
{
    ffmpeg().av_frame_free(&frame);
}

void FFmpegDeleter::operator()(AVPacket* packet) const
{
    ffmpeg().av_packet_free(&packet);
}

void FFmpegDeleter::operator()(SwrContext* context) const
{
    ffmpeg().swr_free(&context);
}

void FFmpegDeleter::operator()(AVIOContext* context) const
{
    // avio_context_free leaves the buffer alone, so it is freed first, while the context still
    // points to it.
    if (context)
        ffmpeg().av_freep(&context->buffer);
    ffmpeg().avio_context_free(&context);
}

}  // namespace sivaro
