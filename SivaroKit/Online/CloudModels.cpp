/*
 * Turns the catalogue's records from JSON into values and back, and hashes them. Reading runs top
 * down: a record's fromJson refuses a non-object, wraps the object in Fields and reads each key
 * through it, and Fields calls the fromJson of the nested type, so a CloudHome reaches
 * CloudArtistRef by way of rows, collections and tracks. Writing takes the same path through the
 * nested toJson calls, with the same keys on both sides. The qHash overloads nest likewise and
 * pass one seed from field to field.
 */
#include "Online/CloudModels.h"

#include "Online/JsonValues.h"
#include "Online/RecordHash.h"

namespace sivaro {

namespace {

// Lenient field access: whatever cannot be read as the field's type is the default.
class Fields {
public:
    // Keeps only a reference, so the object must outlive this reader. That is why every fromJson
    // first stores value.toObject() in a named local: a Fields built straight from
    // value.toObject() would refer to a temporary that is gone at the end of the statement.
    explicit Fields(const QJsonObject& object) : m_object(object) {}

    QString text(QLatin1StringView key) const { return json::text(m_object.value(key)).value_or(QString()); }
    // Keeps absence visible, where text() would turn a missing or mistyped value into an empty
    // string.
    std::optional<QString> optionalText(QLatin1StringView key) const { return json::text(m_object.value(key)); }
    qint64 integer(QLatin1StringView key) const { return json::integer(m_object.value(key)).value_or(0); }
    bool boolean(QLatin1StringView key) const { return json::boolean(m_object.value(key)).value_or(false); }
    std::optional<QUrl> url(QLatin1StringView key) const { return json::url(m_object.value(key)); }

    // A nested record that is missing or not an object becomes a default T, so a track without
    // "artist" still loads, with an artist whose texts are empty and whose isAi is false.
    template <typename T>
    T record(QLatin1StringView key) const
    {
        return T::fromJson(m_object.value(key)).value_or(T{});
    }

    // When json::list gives no value the whole list is empty; the readable entries are not kept on
    // their own. An object with bad fields does not cause that: "tracks": [{"id": null}] gives one
    // track with an empty id.
    template <typename T>
    QList<T> list(QLatin1StringView key) const
    {
        return json::list(m_object.value(key), &T::fromJson).value_or(QList<T>{});
    }

private:
    const QJsonObject& m_object;
};

// Leaves the key out when there is no value, so the record reads back without one too. Only
// presence is tested: a text that is present but empty is still written.
void putOptional(QJsonObject& object, QLatin1StringView key, const std::optional<QString>& text)
{
    if (text)
        object.insert(key, *text);
}

void putOptional(QJsonObject& object, QLatin1StringView key, const std::optional<QUrl>& url)
{
    if (url)
        object.insert(key, json::urlValue(url));
}

}  // namespace

using namespace Qt::Literals::StringLiterals;

std::optional<CloudArtistRef> CloudArtistRef::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const Fields f(object);
    // The values are matched to the struct's fields by position, here and in the other readers.
    // Swapping slug and name would still compile, as both are QString, and would silently mix them
    // up.
    return CloudArtistRef{f.text("id"_L1), f.text("slug"_L1), f.text("name"_L1), f.boolean("isAi"_L1)};
}

QJsonObject CloudArtistRef::toJson() const
{
    return {{"id"_L1, id}, {"slug"_L1, slug}, {"name"_L1, name}, {"isAi"_L1, isAi}};
}

std::optional<CloudTrack> CloudTrack::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const Fields f(object);
    return CloudTrack{f.text("id"_L1),           f.text("slug"_L1),     f.text("title"_L1),
                      f.record<CloudArtistRef>("artist"_L1), f.integer("durationMs"_L1), f.url("coverUrl"_L1),
                      f.boolean("isAi"_L1)};
}

QJsonObject CloudTrack::toJson() const
{
    QJsonObject object{{"id"_L1, id},           {"slug"_L1, slug}, {"title"_L1, title},
                       {"artist"_L1, artist.toJson()}, {"durationMs"_L1, durationMs}};
    // This cannot sit in the initialiser list above, because the key may have to be left out.
    // Inserting it late changes nothing in the output, as QJsonObject keeps its keys sorted.
    putOptional(object, "coverUrl"_L1, coverUrl);
    object.insert("isAi"_L1, isAi);
    return object;
}

std::optional<CloudCollection> CloudCollection::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const Fields f(object);
    return CloudCollection{f.text("id"_L1),
                           f.text("slug"_L1),
                           f.text("kind"_L1),
                           f.text("title"_L1),
                           f.optionalText("description"_L1),
                           f.url("coverUrl"_L1),
                           f.optionalText("suggestedMode"_L1),
                           f.integer("trackCount"_L1),
                           f.list<CloudTrack>("tracks"_L1)};
}

QJsonObject CloudCollection::toJson() const
{
    QJsonObject object{{"id"_L1, id}, {"slug"_L1, slug}, {"kind"_L1, kind}, {"title"_L1, title}};
    putOptional(object, "description"_L1, description);
    putOptional(object, "coverUrl"_L1, coverUrl);
    putOptional(object, "suggestedMode"_L1, suggestedMode);
    object.insert("trackCount"_L1, trackCount);
    object.insert("tracks"_L1, json::array(tracks));
    return object;
}

std::optional<CloudMoodRow> CloudMoodRow::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const Fields f(object);
    return CloudMoodRow{f.text("mood"_L1), f.list<CloudTrack>("tracks"_L1)};
}

QJsonObject CloudMoodRow::toJson() const
{
    return {{"mood"_L1, mood}, {"tracks"_L1, json::array(tracks)}};
}

std::optional<CloudModeRow> CloudModeRow::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const Fields f(object);
    return CloudModeRow{f.text("mode"_L1), f.list<CloudCollection>("collections"_L1)};
}

QJsonObject CloudModeRow::toJson() const
{
    return {{"mode"_L1, mode}, {"collections"_L1, json::array(collections)}};
}

std::optional<CloudHome> CloudHome::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const Fields f(object);
    // The four lists are read independently: if "moods" is not a list, only moods is empty. An
    // empty object is accepted and gives four empty lists.
    return CloudHome{f.list<CloudTrack>("newReleases"_L1), f.list<CloudCollection>("featuredCollections"_L1),
                     f.list<CloudMoodRow>("moods"_L1), f.list<CloudModeRow>("modeSuggestions"_L1)};
}

QJsonObject CloudHome::toJson() const
{
    return {{"newReleases"_L1, json::array(newReleases)},
            {"featuredCollections"_L1, json::array(featuredCollections)},
            {"moods"_L1, json::array(moods)},
            {"modeSuggestions"_L1, json::array(modeSuggestions)}};
}

std::optional<CloudSearch> CloudSearch::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const Fields f(object);
    return CloudSearch{f.list<CloudTrack>("tracks"_L1), f.list<CloudCollection>("collections"_L1),
                       f.list<CloudArtistRef>("artists"_L1)};
}

QJsonObject CloudSearch::toJson() const
{
    return {{"tracks"_L1, json::array(tracks)},
            {"collections"_L1, json::array(collections)},
            {"artists"_L1, json::array(artists)}};
}

// Mixes in the same fields that the defaulted operator== compares, so equal records get equal
// hashes. A field added to the struct enters the comparison by itself but has to be added here by
// hand.
size_t qHash(const CloudArtistRef& value, size_t seed)
{
    return qHashMulti(seed, value.id, value.slug, value.name, value.isAi);
}

size_t qHash(const CloudTrack& value, size_t seed)
{
    seed = qHashMulti(seed, value.id, value.slug, value.title, value.artist, value.durationMs);
    // The inner call runs first: the hash so far seeds the cover's, and that result seeds the one
    // for isAi.
    return qHashMulti(hashOptional(value.coverUrl, seed), value.isAi);
}

size_t qHash(const CloudCollection& value, size_t seed)
{
    seed = qHashMulti(seed, value.id, value.slug, value.kind, value.title);
    seed = hashOptional(value.description, seed);
    seed = hashOptional(value.coverUrl, seed);
    seed = hashOptional(value.suggestedMode, seed);
    return hashList(value.tracks, qHashMulti(seed, value.trackCount));
}

size_t qHash(const CloudMoodRow& value, size_t seed)
{
    return hashList(value.tracks, qHashMulti(seed, value.mood));
}

size_t qHash(const CloudModeRow& value, size_t seed)
{
    return hashList(value.collections, qHashMulti(seed, value.mode));
}

size_t qHash(const CloudHome& value, size_t seed)
{
    // Each list's hash becomes the seed for the next. Starting a list from the original seed
    // instead would drop the lists before it from the result.
    seed = hashList(value.newReleases, seed);
    seed = hashList(value.featuredCollections, seed);
    seed = hashList(value.moods, seed);
    return hashList(value.modeSuggestions, seed);
}

size_t qHash(const CloudSearch& value, size_t seed)
{
    seed = hashList(value.tracks, seed);
    seed = hashList(value.collections, seed);
    return hashList(value.artists, seed);
}

}  // namespace sivaro
