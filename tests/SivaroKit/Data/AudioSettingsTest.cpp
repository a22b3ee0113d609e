/*
 * Checks the AudioSettings value type and the way AudioSettingsTarget hands it to an audio engine.
 * The first half covers JSON: settings go through toJsonText and back through fromJsonText, which
 * refuses malformed data but does not correct odd values. Next come the editing methods, where the
 * equalizer curve in use and the separately saved custom curve act on each other. The last tests
 * pass settings to apply on a target that records its setter calls as text, so both the order and
 * the converted values can be compared.
 */
#include "Data/AudioSettings.h"
#include "Data/AudioSettingsTarget.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QStringList>

#include <limits>

namespace sivaro {
namespace {

// Returns the settings as JSON text with one key changed. The path has one or two parts: "mode" is
// a key of the root, "orbit.rpm" a key inside the orbit object. An undefined value removes the
// key, and a key that does not exist yet is added.
QByteArray withKey(const AudioSettings& settings, const QString& path, const QJsonValue& value)
{
    QJsonObject root = settings.toJson();
    const QStringList parts = path.split(QLatin1Char('.'));
    if (parts.size() == 1) {
        if (value.isUndefined())
            root.remove(parts[0]);
        else
            root.insert(parts[0], value);
    } else {
        QJsonObject inner = root.value(parts[0]).toObject();
        if (value.isUndefined())
            inner.remove(parts[1]);
        else
            inner.insert(parts[1], value);
        // inner is a copy, so the change takes effect only once it is put back into the root.
        root.insert(parts[0], inner);
    }
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

TEST(AudioSettings, DefaultsRoundTripWithoutACustomCurve)
{
    const AudioSettings defaults;
    EXPECT_FALSE(defaults.toJson().contains(QStringLiteral("customEq")));
    EXPECT_EQ(AudioSettings::fromJsonText(defaults.toJsonText()), defaults);
}

TEST(AudioSettings, EveryFieldRoundTrips)
{
    AudioSettings settings;
    settings.mode = SpatialMode::virtual71;
    settings.orbit = {.rpm = 0, .radiusM = 1.25, .elevationDeg = -10, .direction = OrbitDirection::counterClockwise,
        .azimuthDeg = 33.3, .reverbTail = false};
    settings.surround = {.room = RoomSize::hall, .frontDb = 1.5, .centerDb = -2, .surroundDb = 3, .rearDb = -4,
        .lfeDb = 6, .listenerX = 0.25, .listenerY = -0.75, .stageRotation = true};
    // Three bands here and six in the custom curve, instead of the usual five, show that list
    // lengths are stored as they are.
    settings.eq = {.enabled = false, .preset = EqPreset::vocal, .bandsDb = {1, 2, 3}, .preampDb = -3.5,
        .bassBoostDb = 4, .reverb = ReverbPreset::stage, .limiter = false};
    settings.spatialEnabled = false;
    settings.customEq = CustomEq{.bandsDb = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6}, .preampDb = 1, .bassBoostDb = 2};
    EXPECT_EQ(AudioSettings::fromJsonText(settings.toJsonText()), settings);
}

TEST(AudioSettings, StrictReadingRefusesMissingMistypedAndUnknownValues)
{
    const AudioSettings defaults;
    // Each case spoils one key of valid settings, and that is enough to refuse the whole text.
    // Numbers are not taken for booleans or strings for numbers, names are case-sensitive, and an
    // enum number must be whole and in range. The last customEq case is an object that lacks just
    // bassBoostDb.
    const struct {
        const char* path;
        QJsonValue value;  // undefined: the key is removed
    } cases[] = {
        {"spatialEnabled", QJsonValue(QJsonValue::Undefined)},
        {"spatialEnabled", 1},
        {"mode", 3},
        {"mode", 1.5},
        {"mode", QStringLiteral("1")},
        {"orbit", QJsonValue(QJsonValue::Undefined)},
        {"orbit.direction", QStringLiteral("Clockwise")},
        {"orbit.rpm", QJsonValue(QJsonValue::Null)},
        {"orbit.reverbTail", QStringLiteral("true")},
        {"surround.room", 3},
        {"surround.lfeDb", QJsonValue(QJsonValue::Undefined)},
        {"eq.preset", QStringLiteral("jazz")},
        {"eq.reverb", 4},
        {"eq.bandsDb", QJsonArray{1, QStringLiteral("2")}},
        {"eq.bandsDb", 0},
        {"customEq", QJsonArray{}},
        {"customEq", QJsonObject{{QStringLiteral("bandsDb"), QJsonArray{}}, {QStringLiteral("preampDb"), 0}}},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(AudioSettings::fromJsonText(withKey(defaults, QString::fromUtf8(c.path), c.value))) << c.path;
    // Valid JSON is not enough: the root has to be an object. The next text breaks off in the
    // middle.
    EXPECT_FALSE(AudioSettings::fromJsonText("[]"));
    EXPECT_FALSE(AudioSettings::fromJsonText("{\"mode\":"));
}

TEST(AudioSettings, ReadingTakesWhatIsStoredWithoutCorrectingIt)
{
    const AudioSettings defaults;
    // The counterpart to the strict cases. A null customEq is accepted although a null orbit.rpm
    // is not, 2.0 counts as the whole number 2, and 500 rpm passes because ranges of plain numbers
    // are not checked on reading.
    const struct {
        const char* path;
        QJsonValue value;
    } cases[] = {
        {"customEq", QJsonValue(QJsonValue::Null)},
        {"mode", 2.0},
        {"eq.bandsDb", QJsonArray{30, -40}},
        {"orbit.rpm", 500},
        {"unknown", QStringLiteral("ignored")},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(AudioSettings::fromJsonText(withKey(defaults, QString::fromUtf8(c.path), c.value))) << c.path;
    // Neither the length of two nor the gains beyond 12 dB are changed, so code that uses a loaded
    // list cannot count on five bands or on the limits of setBand.
    const auto shortBands = AudioSettings::fromJsonText(withKey(defaults, QStringLiteral("eq.bandsDb"), QJsonArray{30, -40}));
    EXPECT_EQ(shortBands->eq.bandsDb, QList<double>({30, -40}));
}

TEST(AudioSettings, NonFiniteNumbersNeverReachStoredJson)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    AudioSettings settings;
    settings.orbit.rpm = nan;
    settings.orbit.radiusM = inf;
    settings.surround.listenerX = -inf;
    // Bands are replaced one by one: the NaN becomes 0 and the other four keep their values and
    // places.
    settings.eq.bandsDb = {nan, 1, 2, 3, 4};
    settings.eq.preampDb = inf;
    settings.customEq = CustomEq{.bandsDb = {inf}, .preampDb = nan, .bassBoostDb = 0};

    const auto read = AudioSettings::fromJsonText(settings.toJsonText());
    ASSERT_TRUE(read);
    // JSON has no NaN or infinity, so a replacement is written, and it depends on the field: 12
    // for rpm and 2.5 for the radius, where 0 would be a different setting, and 0 for the listener
    // position and the gains.
    EXPECT_EQ(read->orbit.rpm, 12);
    EXPECT_EQ(read->orbit.radiusM, 2.5);
    EXPECT_EQ(read->surround.listenerX, 0);
    EXPECT_EQ(read->eq.bandsDb, QList<double>({0, 1, 2, 3, 4}));
    EXPECT_EQ(read->eq.preampDb, 0);
    EXPECT_EQ(read->customEq->bandsDb, QList<double>({0}));
}

TEST(AudioSettings, PresetsReplaceBandsOnlyAndCustomRestoresTheSavedCurve)
{
    AudioSettings settings;
    settings.eq.preampDb = -2;
    settings.eq.bassBoostDb = 3;

    settings.selectEqPreset(EqPreset::rock);
    EXPECT_EQ(settings.eq.bandsDb, QList<double>({4, 2, -1, 2, 4}));
    EXPECT_EQ(settings.eq.preampDb, -2);
    EXPECT_EQ(settings.eq.bassBoostDb, 3);
    EXPECT_EQ(settings.eq.preset, EqPreset::rock);

    AudioSettings beforeCustom = settings;
    // No custom curve has been saved yet, so this changes the preset name and leaves the rock
    // bands in place.
    settings.selectEqPreset(EqPreset::custom);
    beforeCustom.eq.preset = EqPreset::custom;
    EXPECT_EQ(settings, beforeCustom);

    settings.setBand(0, 7);
    // Saves the pre-amp and bass boost along with the bands, which is why -2 and 3 come back after
    // the reset below.
    settings.saveCustomPreset();
    ASSERT_TRUE(settings.customEq);
    EXPECT_EQ(settings.customEq->bandsDb, QList<double>({7, 2, -1, 2, 4}));
    settings.resetAudio();
    EXPECT_EQ(settings.eq, EqSettings());
    // Unlike rock, which set just the bands, custom brings back bands, pre-amp and bass boost
    // together. The saved curve is outside eq, so resetAudio did not clear it.
    settings.selectEqPreset(EqPreset::custom);
    EXPECT_EQ(settings.eq.bandsDb, QList<double>({7, 2, -1, 2, 4}));
    EXPECT_EQ(settings.eq.preampDb, -2);
    EXPECT_EQ(settings.eq.bassBoostDb, 3);
}

TEST(AudioSettings, ResetAudioKeepsOnlyTheCustomCurve)
{
    AudioSettings settings;
    settings.mode = SpatialMode::off;
    settings.spatialEnabled = false;
    settings.orbit.rpm = 3;
    settings.eq.limiter = false;
    settings.customEq = CustomEq{.bandsDb = {1}, .preampDb = 2, .bassBoostDb = 3};
    settings.resetAudio();
    AudioSettings expected;
    expected.customEq = CustomEq{.bandsDb = {1}, .preampDb = 2, .bassBoostDb = 3};
    EXPECT_EQ(settings, expected);
}

TEST(AudioSettings, SetBandClampsAndIgnoresBandsOutsideTheList)
{
    // Gains are held between -12 and 12, so 20 is stored as 12. NaN ends up at the lower limit. A
    // stored change also turns the preset into custom, while a band outside 0 to 4 leaves the
    // settings untouched.
    const struct {
        qsizetype band;
        double gain;
        std::optional<double> stored;  // absent: nothing changes, not even the preset
    } cases[] = {
        {2, 20, 12},
        {2, -20, -12},
        {2, 5.5, 5.5},
        {0, std::numeric_limits<double>::quiet_NaN(), -12},
        {4, std::numeric_limits<double>::infinity(), 12},
        {5, 3, std::nullopt},
        {-1, 3, std::nullopt},
    };
    for (const auto& c : cases) {
        AudioSettings settings;
        settings.setBand(c.band, c.gain);
        if (c.stored) {
            EXPECT_EQ(settings.eq.bandsDb[c.band], *c.stored) << c.band << " " << c.gain;
            EXPECT_EQ(settings.eq.preset, EqPreset::custom);
        } else {
            EXPECT_EQ(settings, AudioSettings()) << c.band;
        }
    }
    // The bound is the length of the actual list: band 3 would exist in the default five, but here
    // the list has two entries and is not extended.
    AudioSettings shortList;
    shortList.eq.bandsDb = {1, 2};
    shortList.setBand(3, 5);
    EXPECT_EQ(shortList.eq.bandsDb, QList<double>({1, 2}));
}

TEST(AudioSettings, EffectiveReverbFollowsModeTailAndChoice)
{
    // In orbit mode the tail switch decides: switched off it silences even a chosen reverb,
    // switched on it falls back to room when none is chosen. In the other modes the switch has no
    // effect and the choice is used as it is.
    const struct {
        SpatialMode mode;
        bool tail;
        ReverbPreset chosen;
        ReverbPreset effective;
    } cases[] = {
        {SpatialMode::orbit8D, true, ReverbPreset::off, ReverbPreset::room},
        {SpatialMode::orbit8D, true, ReverbPreset::hall, ReverbPreset::hall},
        {SpatialMode::orbit8D, false, ReverbPreset::stage, ReverbPreset::off},
        {SpatialMode::orbit8D, false, ReverbPreset::off, ReverbPreset::off},
        {SpatialMode::off, true, ReverbPreset::off, ReverbPreset::off},
        {SpatialMode::off, false, ReverbPreset::hall, ReverbPreset::hall},
        {SpatialMode::virtual71, false, ReverbPreset::stage, ReverbPreset::stage},
        {SpatialMode::virtual71, true, ReverbPreset::off, ReverbPreset::off},
    };
    for (const auto& c : cases) {
        AudioSettings settings;
        settings.mode = c.mode;
        settings.orbit.reverbTail = c.tail;
        settings.eq.reverb = c.chosen;
        EXPECT_EQ(settings.effectiveReverb(), c.effective) << rawValue(c.mode) << c.tail << rawValue(c.chosen);
    }
}

// Writes down every setter call as text, in order.
class RecordingTarget : public AudioSettingsTarget {
public:
    QStringList calls;

    void setEqGain(float db, int band) override { record("eqGain", db, band); }
    void setPreampDb(float db) override { record("preamp", db); }
    void setBassDb(float db) override { record("bass", db); }
    void setEqEnabled(bool enabled) override { record("eqEnabled", enabled); }
    void setLimiterEnabled(bool enabled) override { record("limiter", enabled); }
    void setBypass(bool bypass) override { record("bypass", bypass); }
    void setMode(int mode) override { record("mode", mode); }
    void setOrbit(float rpm, float radius, float elevation, float azimuth, bool clockwise) override
    {
        record("orbit", rpm, radius, elevation, azimuth, clockwise);
    }
    void setSurround(float front, float center, float surround, float rear, float lfe, int room) override
    {
        record("surround", front, center, surround, rear, lfe, room);
    }
    void setSurroundListener(float x, float y) override { record("listener", x, y); }
    void setSurroundRotation(bool enabled, float rpm, bool clockwise) override
    {
        record("rotation", enabled, rpm, clockwise);
    }
    void setReverb(int preset) override { record("reverb", preset); }

private:
    // Builds entries such as "eqGain(1.5,0)". QString::number turns a bool into 1 or 0 and prints
    // a float without trailing zeros, so 3.0f reads "3". The braced list keeps the arguments in
    // order.
    template <typename... Values>
    void record(const char* name, Values... values)
    {
        const QStringList texts{QString::number(values)...};
        calls.append(QString::fromUtf8(name) + QLatin1Char('(') + texts.join(QLatin1Char(',')) + QLatin1Char(')'));
    }
};

TEST(AudioSettingsTarget, ApplySendsEverySettingInOrder)
{
    AudioSettings settings;
    settings.mode = SpatialMode::virtual71;
    settings.eq.bandsDb = {1.5, -2, 3, -4, 5};
    settings.eq.preampDb = -3;
    settings.eq.bassBoostDb = 2;
    settings.eq.limiter = false;
    settings.orbit = {.rpm = 6, .radiusM = 1.5, .elevationDeg = 10, .direction = OrbitDirection::counterClockwise,
        .azimuthDeg = -30, .reverbTail = true};
    settings.surround = {.room = RoomSize::hall, .frontDb = 1, .centerDb = 2, .surroundDb = 3, .rearDb = 4,
        .lfeDb = 5, .listenerX = 0.5, .listenerY = -0.5, .stageRotation = true};
    settings.eq.reverb = ReverbPreset::stage;

    RecordingTarget target;
    target.apply(settings);
    // Several values are converted on the way. The bypass is the opposite of spatialEnabled, the
    // final 0 in orbit stands for counter-clockwise, and the 2 ending the surround call is the
    // hall room. The rotation call takes its speed and direction, 6 and 0, from the orbit
    // settings.
    EXPECT_EQ(target.calls,
        QStringList({"bypass(0)", "mode(2)", "eqEnabled(1)", "eqGain(1.5,0)", "eqGain(-2,1)", "eqGain(3,2)",
            "eqGain(-4,3)", "eqGain(5,4)", "preamp(-3)", "bass(2)", "limiter(0)", "orbit(6,1.5,10,-30,0)",
            "surround(1,2,3,4,5,2)", "listener(0.5,-0.5)", "rotation(1,6,0)", "reverb(3)"}));
}

TEST(AudioSettingsTarget, ApplyWithEqOffOrBypassStillSendsEverything)
{
    // With the equalizer off, the pre-amp of 4 and the bass boost of 5 are sent as 0. That equals
    // the defaults, so neither shows up among the changed calls, while the bands keep their preset
    // gains.
    const struct {
        const char* name;
        void (*change)(AudioSettings&);
        QStringList changedCalls;  // the calls that differ from applying the defaults
    } cases[] = {
        {"eq off sends every band but zero pre-amp and bass, as with the defaults",
            [](AudioSettings& s) {
                s.eq.enabled = false;
                s.eq.preampDb = 4;
                s.eq.bassBoostDb = 5;
                s.selectEqPreset(EqPreset::bass);
            },
            {"eqEnabled(0)", "eqGain(6,0)", "eqGain(4,1)"}},
        {"spatial off bypasses", [](AudioSettings& s) { s.spatialEnabled = false; }, {"bypass(1)"}},
        {"a short band list sends zero for the missing bands",
            [](AudioSettings& s) { s.eq.bandsDb = {7, 8}; }, {"eqGain(7,0)", "eqGain(8,1)"}},
        {"extra stored bands are not sent", [](AudioSettings& s) { s.eq.bandsDb = {0, 0, 0, 0, 0, 9, 9}; }, {}},
    };
    RecordingTarget reference;
    reference.apply(AudioSettings());
    for (const auto& c : cases) {
        AudioSettings settings;
        c.change(settings);
        RecordingTarget target;
        target.apply(settings);
        // Calls are compared by position, which works because apply makes the same number of calls
        // whatever the settings hold; a short or long band list still gives five eqGain calls.
        ASSERT_EQ(target.calls.size(), reference.calls.size()) << c.name;
        QStringList changed;
        for (qsizetype i = 0; i < target.calls.size(); ++i) {
            if (target.calls[i] != reference.calls[i])
                changed.append(target.calls[i]);
        }
        EXPECT_EQ(changed, c.changedCalls) << c.name << ": " << changed.join(QLatin1Char(' ')).toStdString();
    }
}

}  // namespace
}  // namespace sivaro
