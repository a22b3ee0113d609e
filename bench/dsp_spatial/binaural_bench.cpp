// Cost of the binaural decode per 256-frame block, beside two references timed in the same
// run: a direct time-domain convolution of the same responses, and a decoder that takes one
// inverse transform per channel. Also the two renderers per block, as a real-time factor.

#include "orbit_renderer.h"
#include "spatial/binaural_decoder.h"
#include "spatial/constants.h"
#include "spatial/aligned_buffer.h"
#include "spatial/hrir_set.h"
#include "surround_renderer.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace sivaro::dsp;

namespace {

// Both case functions and printRatios walk this table, so a rate added here is measured and
// printed without further changes.
constexpr int kRates[] = {44100, 48000, 88200, 96000};

// The generator starts from the same seed on each call, so equal sizes give equal signals and the
// three decoders are fed identical input.
std::vector<float> noise(std::size_t size)
{
    std::mt19937 random(1);
    std::uniform_real_distribution<float> uniform(-0.5f, 0.5f);
    std::vector<float> signal(size);
    for (float& sample : signal)
        sample = uniform(random);
    return signal;
}

HrirSet hrirs(const benchmark::State& state)
{
    // Argument 0 is the order and argument 1 the rate; decoderCases has to register them in that
    // sequence.
    return *HrirSet::load(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

// The straightforward decoder: per channel a real forward transform, the partitioned
// multiply, a real inverse transform and its own overlap-add, the ears summed in time.
class PerChannelDecoder {
public:
    // Cuts each response into partitions of kBlockFrames, rounding up: 300 frames give (300 + 255)
    // / 256 = 2 partitions. Their spectra are computed once here, so process only has to transform
    // the input.
    explicit PerChannelDecoder(const HrirSet& set)
        : m_partitions((set.frames() + kBlockFrames - 1) / kBlockFrames)
        , m_time(kFftSize)
        , m_spectrum(2 * kSpectrumBins)
    {
        // Both plans are bound to the scratch buffers, so they are made in the body, after the
        // buffers exist. A plain fftwf_execute then works on m_time and m_spectrum without being
        // told.
        m_forward = fftwf_plan_dft_r2c_1d(kFftSize, m_time.data(), complex(m_spectrum.data()), FFTW_ESTIMATE);
        m_inverse = fftwf_plan_dft_c2r_1d(kFftSize, complex(m_spectrum.data()), m_time.data(), FFTW_ESTIMATE);
        for (int c = 0; c < set.channels(); ++c) {
            Channel channel;
            const auto h = set.channel(c);
            for (int p = 0; p < m_partitions; ++p) {
                // A partition fills only the first kBlockFrames samples. The rest must be zero, or
                // the convolution of two blocks would wrap around inside the transform.
                m_time.clear();
                // The second condition ends a short last partition early and leaves zeros behind
                // it. FFTW does not normalise, so a forward and an inverse transform together
                // multiply by kFftSize; dividing the response here cancels that once, outside the
                // timed path.
                for (int i = 0; i < kBlockFrames && p * kBlockFrames + i < set.frames(); ++i)
                    m_time.data()[i] = h[static_cast<std::size_t>(p * kBlockFrames + i)] / kFftSize;
                fftwf_execute(m_forward);
                // Copied out, because the next forward transform overwrites m_spectrum.
                channel.kernel.emplace_back(m_spectrum.data(), m_spectrum.data() + 2 * kSpectrumBins);
                // One silent spectrum per partition, so the first blocks need no special case in
                // process.
                channel.history.emplace_back(2 * kSpectrumBins, 0.0f);
            }
            channel.tail.assign(kBlockFrames, 0.0f);
            channel.sign = HrirSet::isAntisymmetric(c) ? -1.0f : 1.0f;
            m_channels.push_back(std::move(channel));
        }
    }

    ~PerChannelDecoder()
    {
        fftwf_destroy_plan(m_forward);
        fftwf_destroy_plan(m_inverse);
    }

    // The field holds the channels one after another, kBlockFrames samples each. The outputs are
    // overwritten, not added to. Blocks must arrive in stream order, since history and tail carry
    // over from call to call.
    void process(const float* field, float* left, float* right)
    {
        std::fill_n(left, kBlockFrames, 0.0f);
        std::fill_n(right, kBlockFrames, 0.0f);
        for (std::size_t c = 0; c < m_channels.size(); ++c) {
            Channel& channel = m_channels[c];
            // Moves the oldest spectrum to the front, where the new block overwrites it, and every
            // other one back a place: ages 0, 1, 2 end up as 2, 0, 1. Only the vectors change
            // places; their contents are not copied.
            std::rotate(channel.history.rbegin(), channel.history.rbegin() + 1, channel.history.rend());
            m_time.clear();
            std::copy_n(field + c * kBlockFrames, kBlockFrames, m_time.data());
            fftwf_execute_dft_r2c(m_forward, m_time.data(), complex(channel.history.front().data()));
            // The partitions add into this buffer, and the inverse transform may destroy its
            // input, so it is zeroed for every channel.
            std::fill_n(m_spectrum.data(), 2 * kSpectrumBins, 0.0f);
            for (int p = 0; p < m_partitions; ++p) {
                // Partition p covers the response from frame p * kBlockFrames on, so it is paired
                // with the input from p blocks ago.
                const float* x = channel.history[static_cast<std::size_t>(p)].data();
                const float* h = channel.kernel[static_cast<std::size_t>(p)].data();
                float* y = m_spectrum.data();
                for (int k = 0; k < 2 * kSpectrumBins; k += 2) {
                    // Complex product on interleaved real and imaginary parts: x = 1 + 2i and h =
                    // 3 + 4i add 3 - 8 = -5 to the real part and 4 + 6 = 10 to the imaginary part.
                    y[k] += x[k] * h[k] - x[k + 1] * h[k + 1];
                    y[k + 1] += x[k] * h[k + 1] + x[k + 1] * h[k];
                }
            }
            fftwf_execute(m_inverse);
            for (int i = 0; i < kBlockFrames; ++i) {
                // The convolution of two blocks runs past the end of the block. The first half is
                // completed with what the previous block left over, and the second half is kept
                // for the next; the tail is read before it is replaced.
                const float y = m_time.data()[i] + channel.tail[static_cast<std::size_t>(i)];
                channel.tail[static_cast<std::size_t>(i)] = m_time.data()[kBlockFrames + i];
                left[i] += y;
                // An antisymmetric channel reaches the right ear with its sign flipped and the
                // others unchanged, so one convolution serves both ears.
                right[i] += channel.sign * y;
            }
        }
    }

private:
    struct Channel {
        std::vector<std::vector<float>> kernel;
        std::vector<std::vector<float>> history;  // newest first
        std::vector<float> tail;
        float sign = 1.0f;
    };

    // fftwf_complex is an array of two floats, so a buffer of interleaved pairs can be handed over
    // as it is.
    static fftwf_complex* complex(float* p) { return reinterpret_cast<fftwf_complex*>(p); }

    int m_partitions;
    AlignedBuffer m_time;
    AlignedBuffer m_spectrum;
    fftwf_plan m_forward = nullptr;
    fftwf_plan m_inverse = nullptr;
    std::vector<Channel> m_channels;
};

// Each output frame as the dot product of a channel's response with its recent input.
class DirectDecoder {
public:
    // The responses are stored reversed so that the dot product runs forward through both arrays.
    // Each history holds the m_length - 1 samples before the block, followed by the block itself.
    explicit DirectDecoder(const HrirSet& set)
        : m_length(static_cast<std::size_t>(set.frames()))
    {
        for (int c = 0; c < set.channels(); ++c) {
            const auto h = set.channel(c);
            m_reversed.emplace_back(h.rbegin(), h.rend());
            m_history.emplace_back(m_length - 1 + kBlockFrames, 0.0f);
            m_signs.push_back(HrirSet::isAntisymmetric(c) ? -1.0f : 1.0f);
        }
    }

    void process(const float* field, float* left, float* right)
    {
        std::fill_n(left, kBlockFrames, 0.0f);
        std::fill_n(right, kBlockFrames, 0.0f);
        for (std::size_t c = 0; c < m_reversed.size(); ++c) {
            auto& history = m_history[c];
            // Keeps the newest m_length - 1 samples by moving them to the front. The ranges may
            // overlap, which std::copy allows because the destination starts before the source.
            std::copy(history.end() - static_cast<std::ptrdiff_t>(m_length - 1), history.end(), history.begin());
            std::copy_n(field + c * kBlockFrames, kBlockFrames, history.begin() + static_cast<std::ptrdiff_t>(m_length - 1));
            const float* h = m_reversed[c].data();
            for (int n = 0; n < kBlockFrames; ++n) {
                // With a response of 3 frames the history starts with 2 old samples, so output n
                // reads x[n] to x[n + 2]; the last of these is frame n of the new block and meets
                // h[0], stored last.
                const float* x = history.data() + n;
                float y = 0.0f;
                for (std::size_t k = 0; k < m_length; ++k)
                    y += h[k] * x[k];
                left[n] += y;
                right[n] += m_signs[c] * y;
            }
        }
    }

private:
    std::size_t m_length;
    std::vector<std::vector<float>> m_reversed;
    std::vector<std::vector<float>> m_history;
    std::vector<float> m_signs;
};

template <typename Decoder>
void decodeBlocks(benchmark::State& state)
{
    // Loading, planning and noise generation stay outside the loop and are not timed. The same
    // block is decoded in each iteration, while the decoder's history runs on.
    const HrirSet set = hrirs(state);
    Decoder decoder(set);
    const auto field = noise(static_cast<std::size_t>(set.channels() * kBlockFrames));
    std::vector<float> left(kBlockFrames), right(kBlockFrames);
    for (auto _ : state) {
        decoder.process(field.data(), left.data(), right.data());
        benchmark::DoNotOptimize(left.data());
        benchmark::ClobberMemory();
    }
}

void BM_Decoder(benchmark::State& state) { decodeBlocks<BinauralDecoder>(state); }
void BM_PerChannelDecoder(benchmark::State& state) { decodeBlocks<PerChannelDecoder>(state); }
void BM_DirectConvolution(benchmark::State& state) { decodeBlocks<DirectDecoder>(state); }

void decoderCases(benchmark::internal::Benchmark* b)
{
    // These names become part of the benchmark's name, as in BM_Decoder/order:1/rate:44100.
    // printRatios rebuilds that string, so the two must change together.
    b->ArgNames({"order", "rate"});
    for (int order : {1, 3})
        for (int rate : kRates)
            b->Args({order, rate});
    // The recorded times come in this unit, and printRatios labels them and computes with them as
    // microseconds.
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Decoder)->Apply(decoderCases);
BENCHMARK(BM_PerChannelDecoder)->Apply(decoderCases);
BENCHMARK(BM_DirectConvolution)->Apply(decoderCases);

void BM_OrbitRenderer(benchmark::State& state)
{
    OrbitRenderer renderer;
    renderer.configure(static_cast<double>(state.range(0)), kBlockFrames);
    renderer.setParameters(OrbitParameters{});
    auto signal = noise(2 * kBlockFrames);
    for (auto _ : state) {
        // One stereo frame per call, rendered in place in the interleaved buffer, so each
        // iteration takes in what the one before it wrote.
        for (int i = 0; i < kBlockFrames; ++i)
            renderer.process(&signal[static_cast<std::size_t>(2 * i)], &signal[static_cast<std::size_t>(2 * i)], 1);
        benchmark::ClobberMemory();
    }
}

void BM_SurroundRenderer(benchmark::State& state)
{
    SurroundRenderer renderer;
    renderer.configure(static_cast<double>(state.range(0)));
    SurroundParameters p;
    p.rotate = true;
    // At 6 turns a minute one turn takes 10 seconds, or 480,000 frames at 48 kHz.
    p.rotationRpm = 6.0f;
    renderer.setParameters(p);
    const auto signal = noise(2 * kBlockFrames);
    std::vector<float> out(signal.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < signal.size(); i += 2)
            renderer.processFrame(signal[i], signal[i + 1], 0.0f, 0.0f, out[i], out[i + 1]);
        benchmark::DoNotOptimize(out.data());
    }
}

void rendererCases(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"rate"});
    for (int rate : kRates)
        b->Args({rate});
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_OrbitRenderer)->Apply(rendererCases);
BENCHMARK(BM_SurroundRenderer)->Apply(rendererCases);

// Keeps the time per iteration of every run so the ratios can be printed after them.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Aggregates such as mean and median are passed over, as are failed runs. When a name is
        // repeated, its last run replaces the earlier ones.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> times;  // microseconds per block
};

void printRatios(const std::map<std::string, double>& times)
{
    std::printf("\nBinaural decode per 256-frame block (us) and how many times faster than each reference\n");
    std::printf("%-7s %-6s %10s %12s %8s %10s %8s\n", "order", "rate", "decoder", "per-channel", "ratio", "direct",
                "ratio");
    for (int order : {1, 3}) {
        for (int rate : kRates) {
            const std::string args = "/order:" + std::to_string(order) + "/rate:" + std::to_string(rate);
            const auto ours = times.find("BM_Decoder" + args);
            const auto perChannel = times.find("BM_PerChannelDecoder" + args);
            const auto direct = times.find("BM_DirectConvolution" + args);
            // A run left out by a filter or ended by an error has no entry; the row is dropped,
            // since its ratios need all three times.
            if (ours == times.end() || perChannel == times.end() || direct == times.end())
                continue;
            std::printf("%-7d %-6d %10.2f %12.2f %7.1fx %10.2f %7.1fx\n", order, rate, ours->second,
                        perChannel->second, perChannel->second / ours->second, direct->second,
                        direct->second / ours->second);
        }
    }

    std::printf("\nRenderers per 256-frame block (us) against the block's duration (real-time factor)\n");
    std::printf("%-10s %-6s %10s %10s %8s\n", "renderer", "rate", "us", "block us", "RTF");
    for (const char* renderer : {"Orbit", "Surround"}) {
        for (int rate : kRates) {
            const auto found = times.find(std::string("BM_") + renderer + "Renderer/rate:" + std::to_string(rate));
            if (found == times.end())
                continue;
            // At 48 kHz a block lasts 1e6 * 256 / 48000 = 5333.3 microseconds; rendering it in 20
            // gives a factor of 267. Starting with the double 1e6 keeps the division from being an
            // integer one.
            const double blockMicroseconds = 1e6 * kBlockFrames / rate;
            std::printf("%-10s %-6d %10.2f %10.1f %7.0fx\n", renderer, rate, found->second, blockMicroseconds,
                        blockMicroseconds / found->second);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows, so whatever is left over is a mistyped
    // argument and ends the program.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter.times);
    benchmark::Shutdown();
    return 0;
}
