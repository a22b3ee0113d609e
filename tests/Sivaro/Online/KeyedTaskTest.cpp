/*
 * Checks that loads started by key or by typed text store only the answer of their newest request,
 * whatever order the answers arrive in. A fake service records each call and holds it until the
 * test completes it by index, and a manual sleeper holds each typing pause until released, so most
 * tests fix the order of events without real time. The results are titled after the argument of
 * their call, which lets the stored title show whose answer won. One table of answer orders drives
 * both the keyed task and the debounced search, a second one scripts keystrokes, and a single test
 * runs the real timer.
 */
#include "FakeOnlineService.h"
#include "ManualSleeper.h"

#include "Views/Online/DebouncedSearch.h"
#include "Views/Online/KeyedTask.h"

#include <QElapsedTimer>
#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace sivaro {
namespace {

CloudSearch found(const QString& title)
{
    CloudSearch result;
    CloudTrack track;
    track.id = title;
    track.title = title;
    result.tracks << track;
    return result;
}

// What a stored search state says, for comparing with the table.
QString describe(const LoadState<CloudSearch>& state)
{
    // Loading and failure are ruled out first, because value() is read only for a successful
    // state.
    if (state.isLoading())
        return QStringLiteral("loading");
    if (state.isFailed())
        return QStringLiteral("failed ") + state.message();
    return state.value().tracks.isEmpty() ? QStringLiteral("empty") : state.value().tracks.first().title;
}

// A page that loads a collection by slug through a keyed task, as the catalogue pages do.
struct CollectionPage : QObject {
    FakeOnlineService& service;
    LoadState<CloudCollection> state;
    KeyedTask task;

    // The starter passes pointers to members and a copy of the slug, so a running load keeps its
    // own slug when open() replaces the page's.
    explicit CollectionPage(FakeOnlineService& online)
        : service(online)
        , task(this, [this](KeyedTask::Token token) { return load(token, &service, &state, slug); })
    {
    }

    void open(const QString& next)
    {
        // The slug must be set before the key: setKey() starts the load at once, and the starter
        // reads the slug at that moment.
        slug = next;
        task.setKey(next + QStringLiteral("|0"));
    }

    // The load is static and so has no page pointer of its own. After the wait it may use the
    // state pointer only once the token says the run is still current.
    static QCoro::Task<> load(KeyedTask::Token token, FakeOnlineService* service, LoadState<CloudCollection>* state,
                              QString slug)
    {
        *state = LoadState<CloudCollection>::loading();
        // Control can return here after a newer key was set or the page was deleted, so the token
        // is tested before anything is written.
        LoadState<CloudCollection> answer = co_await service->collection(slug);
        if (!token.alive())
            co_return;
        *state = std::move(answer);
    }

    QString slug;
};

QString describe(const LoadState<CloudCollection>& state)
{
    if (state.isLoading())
        return QStringLiteral("loading");
    return state.isOk() ? state.value().title : QStringLiteral("failed ") + state.message();
}

CloudCollection titled(const QString& title)
{
    CloudCollection collection;
    collection.title = title;
    return collection;
}

// A catalogue search as a page holds it, over the fake service and the hand-released pause.
struct SearchBench {
    // The search is declared last because its initialiser uses the page and the pause, and members
    // are built in order of declaration. It is also destroyed first, while what its callbacks
    // refer to still exists.
    FakeOnlineService service;
    ManualSleeper pause;
    QObject page;
    LoadState<CloudSearch> state = LoadState<CloudSearch>::ok({});
    DebouncedSearch<CloudSearch> search{&page, [this](QString text) { return service.search(text); },
                                        [this](LoadState<CloudSearch> next) { state = std::move(next); },
                                        pause.sleeper()};

    // The tuple holds references, so the names a test unpacks from it act on the bench itself and
    // not on copies.
    auto parts() { return std::tie(service, pause, state, search); }
};

// Two loads, "ab" then "abc", answered in the given order (indices of the calls); what stays.
struct GenerationCase {
    const char* name;
    std::vector<int> answered;
    const char* expected;
};

// Index 0 is the call for "ab" and index 1 the one for "abc". With {1, 0} the newer answer is
// stored and the late "ab" is dropped; with {0} alone the dropped answer leaves the state at
// loading.
const GenerationCase generationCases[] = {
    {"newer answered, then the older", {1, 0}, "abc"},
    {"older answered while the newer waits", {0}, "loading"},
    {"older answered, then the newer", {0, 1}, "abc"},
    {"newer answered alone", {1}, "abc"},
};

}  // namespace

TEST(KeyedTask, OnlyTheNewestKeysAnswerIsStored)
{
    for (const GenerationCase& c : generationCases) {
        SCOPED_TRACE(c.name);
        FakeOnlineService service;
        CollectionPage page(service);
        page.open(QStringLiteral("ab"));
        // The second key arrives while the first call still waits, so both calls are open and
        // either can be answered first.
        page.open(QStringLiteral("abc"));
        ASSERT_EQ(service.log(), QStringList({"collection(ab)", "collection(abc)"}));
        for (int index : c.answered)
            service.complete(index, LoadState<CloudCollection>::ok(titled(service.calls()[std::size_t(index)].arguments[0])));
        EXPECT_EQ(describe(page.state), QString::fromLatin1(c.expected));
        // Some cases leave a call unanswered; finishing it here lets its suspended load run to its
        // end while the page still exists.
        service.completeAll();
    }
}

TEST(DebouncedSearch, OnlyTheNewestQuerysAnswerIsStored)
{
    for (const GenerationCase& c : generationCases) {
        SCOPED_TRACE(c.name);
        SearchBench bench;
        auto [service, pause, state, search] = bench.parts();
        search.update(QStringLiteral("ab"), 0);
        // Releasing the pause between the texts sends "ab" to the service. Without it "abc" would
        // replace "ab" during its pause, and only one call would be made.
        pause.releaseAll();
        search.update(QStringLiteral("abc"), 0);
        pause.releaseAll();
        ASSERT_EQ(service.log(), QStringList({"search(ab)", "search(abc)"}));
        for (int index : c.answered)
            service.complete(index, LoadState<CloudSearch>::ok(found(service.calls()[std::size_t(index)].arguments[0])));
        EXPECT_EQ(describe(state), QString::fromLatin1(c.expected));
        service.completeAll();
    }
}

TEST(KeyedTask, TheSameKeyRestartsNothingAndCancelForgetsTheKey)
{
    FakeOnlineService service;
    CollectionPage page(service);
    page.open(QStringLiteral("a"));
    page.open(QStringLiteral("a"));
    EXPECT_EQ(service.log(), QStringList({"collection(a)"}));
    // Cancelling makes the run's token stale and clears the key. The first shows in the ignored
    // answer, the second in the equal key starting a new call.
    page.task.cancel();
    service.complete(0, LoadState<CloudCollection>::ok(titled("a")));
    EXPECT_TRUE(page.state.isLoading()) << "a cancelled load stores nothing";
    page.open(QStringLiteral("a"));
    EXPECT_EQ(service.log(), QStringList({"collection(a)", "collection(a)"}));
    service.completeAll();
}

TEST(KeyedTask, AnAnswerAfterTheOwnerIsGoneTouchesNothing)
{
    // The service is declared before the page, so it outlives it and can still complete the call
    // after page.reset().
    FakeOnlineService service;
    auto page = std::make_unique<CollectionPage>(service);
    page->open(QStringLiteral("a"));
    page.reset();
    // The run would write into the deleted page here; under the sanitizers this fails loudly.
    service.complete(0, LoadState<CloudCollection>::ok(titled("a")));
    EXPECT_EQ(service.pendingCount(), 0);
}

namespace {

// Keystrokes and pause releases, then the calls that reached the service and what is stored.
struct DebounceCase {
    const char* name;
    // "+text" types the text; "|" ends the pause of every waiting search; "!text" answers the
    // oldest waiting search call with a result titled text.
    std::vector<QString> steps;
    QStringList calls;
    const char* stored;
};

// In the third row the answer for "ab" comes after "abc" was typed, so it is dropped, and "abc" is
// still in its pause, so the log holds one call. Padded forms of a loaded text trim to the same
// text and restart nothing. A text of one visible character sends no request and stores an empty
// result, even over an earlier one. " a b" trims to "a b", three characters, and is sent.
const DebounceCase debounceCases[] = {
    {"three keystrokes in one pause", {"+a", "+ab", "+abc", "|"}, {"search(abc)"}, "loading"},
    {"a pause after each of two texts", {"+ab", "|", "+abc", "|"}, {"search(ab)", "search(abc)"}, "loading"},
    {"an answer for ab after the c keystroke", {"+ab", "|", "+abc", "!ab"}, {"search(ab)"}, "loading"},
    {"the answer of the newest text", {"+ab", "|", "+abc", "|", "!ab", "!abc"}, {"search(ab)", "search(abc)"}, "abc"},
    {"spaces around a loaded text", {"+ab", "|", "!ab", "+  ab ", "+\tab\n", "|"}, {"search(ab)"}, "ab"},
    {"one letter", {"+a", "|"}, {}, "empty"},
    {"e with a combining accent", {"+e\u0301", "|"}, {}, "empty"},
    {"a flag", {"+\U0001F1FB\U0001F1F3", "|"}, {}, "empty"},
    {"one letter after a search", {"+ab", "|", "!ab", "+a", "|"}, {"search(ab)"}, "empty"},
    {"two letters behind a space", {"+ a b", "|"}, {"search(a b)"}, "loading"},
};

}  // namespace

TEST(DebouncedSearch, SendsOnePausedRequestPerTrimmedText)
{
    for (const DebounceCase& c : debounceCases) {
        SCOPED_TRACE(c.name);
        SearchBench bench;
        auto [service, pause, state, search] = bench.parts();
        for (const QString& step : c.steps) {
            if (step == u"|") {
                pause.releaseAll();
            } else if (step.startsWith(u'+')) {
                search.update(step.mid(1), 0);
            } else {
                // Answered calls stay in the service's list, so the search looks for the first one
                // still pending.
                const QList<int> waiting = service.callsOf(QStringLiteral("search"));
                const auto oldest = std::find_if(waiting.begin(), waiting.end(),
                                                 [&](int i) { return service.calls()[std::size_t(i)].pending; });
                // Stops the test before the iterator is dereferenced when a script answers a call
                // that was never made.
                ASSERT_NE(oldest, waiting.end());
                service.complete(*oldest, LoadState<CloudSearch>::ok(found(step.mid(1))));
            }
        }
        EXPECT_EQ(service.log(), c.calls);
        EXPECT_EQ(describe(state), QString::fromLatin1(c.stored));
        // A script that asked for no pause has no last pause to compare.
        if (pause.asked() > 0) {
            EXPECT_EQ(pause.lastPause(), SearchRule::kPause);
        }
        // The pauses go first, because ending one can start a new call, as for the "abc" still
        // waiting in the third row. completeAll() then answers that call too.
        pause.releaseAll();
        service.completeAll();
    }
}

TEST(DebouncedSearch, ARetryOfTheSameTextSendsAgain)
{
    SearchBench bench;
    auto [service, pause, state, search] = bench.parts();
    search.update(QStringLiteral("ab"), 0);
    pause.releaseAll();
    service.complete(0, LoadState<CloudSearch>::failed(QStringLiteral("offline")));
    EXPECT_EQ(describe(state), QStringLiteral("failed offline"));
    // The text is the same and only the number changes from 0 to 1, which is enough to start the
    // search again.
    search.update(QStringLiteral("ab"), 1);
    // Checked before the pause is released, so loading must be set by the update itself and not by
    // the later request.
    EXPECT_TRUE(state.isLoading()) << "a retry shows loading at once";
    pause.releaseAll();
    EXPECT_EQ(service.log(), QStringList({"search(ab)", "search(ab)"}));
    service.completeAll();
}

TEST(DebouncedSearch, TheRealTimerSendsNothingBeforeThePause)
{
    FakeOnlineService service;
    QObject page;
    LoadState<CloudSearch> state = LoadState<CloudSearch>::ok({});
    // No sleeper is passed here, so the search uses its default pause.
    DebouncedSearch<CloudSearch> search(
        &page, [&](QString text) { return service.search(text); },
        [&](LoadState<CloudSearch> next) { state = std::move(next); });
    QElapsedTimer clock;
    // The clock starts before the update, so the measured time cannot come out shorter than the
    // pause. Only a lower bound is checked, since a busy machine may take longer.
    clock.start();
    search.update(QStringLiteral("abc"), 0);
    while (service.calls().empty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_GE(clock.elapsed(), SearchRule::kPause.count());
    service.completeAll();
}

TEST(SearchRule, CountsCharactersAsTheReaderSeesThem)
{
    // Neither code points nor UTF-16 units are counted. An e with a combining accent is two code
    // points but one character, the two regional indicators form one flag, and "a" with an emoji
    // is three units but two characters. A lone no-break space counts as 1, so counting does not
    // trim.
    const std::pair<QString, int> cases[] = {
        {"", 0}, {"a", 1}, {"ab", 2}, {"e\u0301", 1}, {"\U0001F1FB\U0001F1F3", 1}, {"a\U0001F600", 2}, {"\u00A0", 1},
    };
    for (const auto& [text, count] : cases)
        EXPECT_EQ(SearchRule::characters(text), count) << text.toStdString();
    // Trimming covers the ideographic and the no-break space as well as the newline.
    EXPECT_EQ(SearchRule::trimmed(QStringLiteral("\u3000 ab\u00A0\n")), QStringLiteral("ab"));
}

}  // namespace sivaro
