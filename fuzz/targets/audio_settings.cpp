// The sound settings as the settings file holds them, one text value that any editor or an
// older version may have written.
#include "FuzzSupport.h"

#include "Data/AudioSettings.h"

#include <QSettings>

namespace sivaro::fuzz {

QList<QByteArray> seeds()
{
    AudioSettings edited;
    edited.resetAudio();
    return { AudioSettings{}.toJsonText(), edited.toJsonText() };
}

}  // namespace sivaro::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace sivaro;
    using namespace sivaro::fuzz;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<AudioSettings> settings = AudioSettings::fromJsonText(bytes);
    if (settings) {
        const std::optional<AudioSettings> again = AudioSettings::fromJsonText(settings->toJsonText());
        require(again && *again == *settings, "settings read back from their own writing are unchanged");
    }
    return 0;
}
