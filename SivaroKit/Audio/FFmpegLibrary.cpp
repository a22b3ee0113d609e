#include "Audio/FFmpegLibrary.h"

#include <QtGlobal>

#include <dlfcn.h>

namespace sivaro {

namespace {

// The major versions of the headers this was built with: the ABI the structures follow.
struct Libraries {
    void* avutil = open("libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR));
    void* avcodec = open("libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR));
    void* avformat = open("libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR));
    void* swresample = open("libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR));

    static void* open(const char* name)
    {
        // Never closed: decoders on other threads may hold FFmpeg's objects until the end.
        void* handle = dlopen(name, RTLD_LAZY | RTLD_LOCAL);
        if (!handle)
            qFatal("Sivaro: cannot load FFmpeg: %s", dlerror());
        return handle;
    }
};

template <typename Function>
Function find(void* library, const char* name)
{
    void* found = dlsym(library, name);
    if (!found)
        qFatal("Sivaro: FFmpeg has no %s", name);
    return reinterpret_cast<Function>(found);
}

FFmpegLibrary load()
{
    const Libraries libraries;
    FFmpegLibrary functions;
#define SIVARO_FFMPEG_FIND(library, name) functions.name = find<decltype(&::name)>(libraries.library, #name);
    SIVARO_FFMPEG_FUNCTIONS(SIVARO_FFMPEG_FIND)
#undef SIVARO_FFMPEG_FIND
    functions.av_log_set_level(AV_LOG_QUIET);
    functions.av_max_alloc(ffmpegMaxAllocationBytes);
    return functions;
}

}  // namespace

const FFmpegLibrary& ffmpeg()
{
    static const FFmpegLibrary functions = load();
    return functions;
}

}  // namespace sivaro
