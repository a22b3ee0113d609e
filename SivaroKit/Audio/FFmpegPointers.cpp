#include "Audio/FFmpegPointers.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

namespace sivaro {

void FFmpegDeleter::operator()(AVFormatContext* context) const
{
    avformat_close_input(&context);
}

void FFmpegDeleter::operator()(AVCodecContext* context) const
{
    avcodec_free_context(&context);
}

void FFmpegDeleter::operator()(AVFrame* frame) const
{
    av_frame_free(&frame);
}

void FFmpegDeleter::operator()(AVPacket* packet) const
{
    av_packet_free(&packet);
}

void FFmpegDeleter::operator()(SwrContext* context) const
{
    swr_free(&context);
}

void FFmpegDeleter::operator()(AVIOContext* context) const
{
    if (context)
        av_freep(&context->buffer);
    avio_context_free(&context);
}

}  // namespace sivaro
