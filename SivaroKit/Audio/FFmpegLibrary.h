#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <cstddef>

namespace sivaro {

// One block FFmpeg may allocate at most. Demuxers size some buffers from lengths written in
// the file (a RIFF INFO entry claiming 2 GiB in a 150-byte WAV), so without a cap a crafted
// file costs gigabytes and seconds before it is refused. Far above any real header, tag or
// cover picture.
inline constexpr std::size_t ffmpegMaxAllocationBytes = std::size_t { 256 } << 20;

// Every FFmpeg function the decoders and the tag reader call, with the library it lives in.
#define SIVARO_FFMPEG_FUNCTIONS(F)                                                                  \
    F(avutil, av_channel_layout_compare)                                                            \
    F(avutil, av_channel_layout_copy)                                                               \
    F(avutil, av_channel_layout_default)                                                            \
    F(avutil, av_channel_layout_uninit)                                                             \
    F(avutil, av_dict_free)                                                                         \
    F(avutil, av_dict_get)                                                                          \
    F(avutil, av_dict_set)                                                                          \
    F(avutil, av_frame_alloc)                                                                       \
    F(avutil, av_frame_free)                                                                        \
    F(avutil, av_frame_unref)                                                                       \
    F(avutil, av_free)                                                                              \
    F(avutil, av_freep)                                                                             \
    F(avutil, av_get_bytes_per_sample)                                                              \
    F(avutil, av_log_set_level)                                                                     \
    F(avutil, av_malloc)                                                                            \
    F(avutil, av_max_alloc)                                                                         \
    F(avutil, av_opt_set_int)                                                                       \
    F(avutil, av_rescale)                                                                           \
    F(avutil, av_rescale_q)                                                                         \
    F(avutil, av_sample_fmt_is_planar)                                                              \
    F(avcodec, av_packet_alloc)                                                                     \
    F(avcodec, av_packet_free)                                                                      \
    F(avcodec, av_packet_unref)                                                                     \
    F(avcodec, avcodec_alloc_context3)                                                              \
    F(avcodec, avcodec_find_decoder)                                                                \
    F(avcodec, avcodec_flush_buffers)                                                               \
    F(avcodec, avcodec_free_context)                                                                \
    F(avcodec, avcodec_open2)                                                                       \
    F(avcodec, avcodec_parameters_to_context)                                                       \
    F(avcodec, avcodec_receive_frame)                                                               \
    F(avcodec, avcodec_send_packet)                                                                 \
    F(avformat, av_find_best_stream)                                                                \
    F(avformat, av_find_input_format)                                                               \
    F(avformat, av_read_frame)                                                                      \
    F(avformat, av_seek_frame)                                                                      \
    F(avformat, avformat_alloc_context)                                                             \
    F(avformat, avformat_close_input)                                                               \
    F(avformat, avformat_find_stream_info)                                                          \
    F(avformat, avformat_open_input)                                                                \
    F(avformat, avio_alloc_context)                                                                 \
    F(avformat, avio_context_free)                                                                  \
    F(swresample, swr_alloc_set_opts2)                                                              \
    F(swresample, swr_convert)                                                                      \
    F(swresample, swr_free)                                                                         \
    F(swresample, swr_get_out_samples)                                                              \
    F(swresample, swr_init)                                                                         \
    F(swresample, swr_set_matrix)

// FFmpeg, opened when it is first needed rather than by the program loader: with the codec,
// network and hardware libraries it pulls in, it is over a hundred shared objects, and mapping
// and relocating them before main() was the largest part of the time to the first window. The
// first track or the first tag read pays for it instead, on the decoder's or the scan's thread.
struct FFmpegLibrary {
#define SIVARO_FFMPEG_POINTER(library, name) decltype(&::name) name = nullptr;
    SIVARO_FFMPEG_FUNCTIONS(SIVARO_FFMPEG_POINTER)
#undef SIVARO_FFMPEG_POINTER
};

// The functions, loaded on the first call from any thread (a concurrent caller waits for it),
// with FFmpeg's log silenced (it prints what it opens, addresses with their tokens included)
// and its allocations capped. A library that cannot be loaded or lacks a function ends the
// program with a message naming it, as the loader would have.
const FFmpegLibrary& ffmpeg();

}  // namespace sivaro
