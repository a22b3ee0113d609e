#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

namespace sivaro {

// The one rule of every online search (catalogue, radio, media servers): what counts of the
// typed text, when it is long enough to send, and how long typing must pause first.
class SearchRule {
public:
    static constexpr std::chrono::milliseconds kPause{300};
    static constexpr int kMinCharacters = 2;

    // Waits the given time; tests hand in one they release by hand.
    using Sleeper = std::function<QCoro::Task<>(std::chrono::milliseconds)>;

    // Without white space and line breaks at either end.
    [[nodiscard]] static QString trimmed(const QString& query);
    // Characters as the reader sees them: "e" with a combining accent, or a flag, is one.
    [[nodiscard]] static int characters(const QString& text);
    // Too short to send: it shows the hint (one character) or nothing (none).
    [[nodiscard]] static bool tooShort(const QString& trimmed);
    // The load key: white space added at either end changes nothing, a retry changes it.
    [[nodiscard]] static QString key(const QString& trimmed, int retryToken);

    // A single-shot timer on the monotonic clock.
    [[nodiscard]] static Sleeper timerSleeper();
};

}  // namespace sivaro
