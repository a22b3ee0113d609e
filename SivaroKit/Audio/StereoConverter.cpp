#include "Audio/StereoConverter.h"

#include "Audio/FFmpegLibrary.h"

#include <algorithm>
#include <array>
#include <vector>

namespace sivaro {

// What the resampler was set up for; a frame that differs makes it set up again.
struct StereoConverter::Format {
    AVChannelLayout layout{};
    int sampleFormat = AV_SAMPLE_FMT_NONE;
    int rate = 0;

    ~Format() { ffmpeg().av_channel_layout_uninit(&layout); }
};

StereoConverter::StereoConverter(int outputRate)
    : outputRate_(outputRate)
    , format_(std::make_unique<Format>())
{
}

StereoConverter::~StereoConverter() = default;

bool StereoConverter::configureFor(const AVFrame& frame)
{
    AVChannelLayout layout{};
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || frame.ch_layout.nb_channels <= 0)
        ffmpeg().av_channel_layout_default(&layout, frame.ch_layout.nb_channels);
    else
        ffmpeg().av_channel_layout_copy(&layout, &frame.ch_layout);
    if (swr_ && format_->rate == frame.sample_rate && format_->sampleFormat == frame.format
        && ffmpeg().av_channel_layout_compare(&format_->layout, &layout) == 0) {
        ffmpeg().av_channel_layout_uninit(&layout);
        return true;
    }
    swr_.reset();
    ffmpeg().av_channel_layout_uninit(&format_->layout);
    format_->layout = layout;
    format_->sampleFormat = frame.format;
    format_->rate = frame.sample_rate;
    if (layout.nb_channels <= 0 || !isPlayableRate(frame.sample_rate))
        return false;

    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    SwrContext* raw = nullptr;
    if (ffmpeg().swr_alloc_set_opts2(&raw, &stereo, AV_SAMPLE_FMT_FLTP, outputRate_, &layout,
            static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr)
        < 0)
        return false;
    SwrContextPtr swr(raw);
    // The SoX resampler at its high-quality setting keeps the band flat to 20 kHz at 44.1 kHz.
    ffmpeg().av_opt_set_int(swr.get(), "resampler", SWR_ENGINE_SOXR, 0);
    if (layout.nb_channels == 1) {
        // The default upmix lowers a mono source by 3 dB on each side; it should sound as loud
        // as it was recorded.
        const std::array<double, 2> bothSides{1.0, 1.0};
        if (ffmpeg().swr_set_matrix(swr.get(), bothSides.data(), 1) < 0)
            return false;
    }
    if (ffmpeg().swr_init(swr.get()) < 0)
        return false;
    swr_ = std::move(swr);
    return true;
}

bool StereoConverter::convert(const AVFrame& frame, int skip, int count, StereoBuffer& out)
{
    if (!configureFor(frame))
        return false;
    const int frames = std::min(count, frame.nb_samples - skip);
    if (frames <= 0)
        return true;
    const int bytes = ffmpeg().av_get_bytes_per_sample(static_cast<AVSampleFormat>(frame.format));
    const bool planar = ffmpeg().av_sample_fmt_is_planar(static_cast<AVSampleFormat>(frame.format)) != 0;
    const int channels = format_->layout.nb_channels;
    // Planes past the eight in data[] live in extended_data; both point at the same ones below eight.
    std::vector<const uint8_t*> planes(static_cast<size_t>(planar ? channels : 1));
    for (size_t c = 0; c < planes.size(); ++c)
        planes[c] = frame.extended_data[c] + static_cast<ptrdiff_t>(skip) * bytes * (planar ? 1 : channels);
    receive(planes.data(), frames, out);
    return true;
}

void StereoConverter::drain(StereoBuffer& out)
{
    if (!swr_)
        return;
    for (int64_t before = -1; out.frames() != before;) {
        before = out.frames();
        receive(nullptr, 0, out);
    }
}

void StereoConverter::reset()
{
    // Set up again on the next frame: a fresh resampler holds no history from before the seek.
    swr_.reset();
}

void StereoConverter::receive(const uint8_t** input, int inputFrames, StereoBuffer& out)
{
    const int capacity = ffmpeg().swr_get_out_samples(swr_.get(), inputFrames);
    if (capacity <= 0)
        return;
    const size_t start = out.left.size();
    out.left.resize(start + static_cast<size_t>(capacity));
    out.right.resize(start + static_cast<size_t>(capacity));
    std::array<uint8_t*, 2> planes{reinterpret_cast<uint8_t*>(out.left.data() + start),
        reinterpret_cast<uint8_t*>(out.right.data() + start)};
    const int produced = ffmpeg().swr_convert(swr_.get(), planes.data(), capacity, input, inputFrames);
    const size_t kept = start + static_cast<size_t>(produced > 0 ? produced : 0);
    out.left.resize(kept);
    out.right.resize(kept);
}

}  // namespace sivaro
