/*
 * Checks the pieces an online page is built from: the view that switches between loading, failure,
 * empty and content, the search field, the back header and the warning banner. States go through
 * show(), which picks the look and calls the builder only for content, and the tests then inspect
 * the resulting page. Widgets get real clicks and keys where focus or signals matter, and the
 * search field's border is judged by grabbed pixels compared with a computed blend. Tests that
 * need keyboard focus share a window holding a second edit and an Escape shortcut.
 */
#include "../Components/ThemedApp.h"

#include "Data/L10n.h"
#include "Online/LoadState.h"
#include "Views/Components/EmptyState.h"
#include "Views/Components/IconButton.h"
#include "Views/Components/PrimaryButton.h"
#include "Views/Online/OnlineBackHeader.h"
#include "Views/Online/OnlineLoadView.h"
#include "Views/Online/OnlineSearchField.h"
#include "Views/Online/OnlineWarningBanner.h"
#include "Views/Online/PlainLabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace sivaro {
namespace {

using Names = QList<QString>;

// Mixes each channel separately and ignores alpha: 100 under 200 at opacity 0.6 gives 100 * 0.4 +
// 200 * 0.6 = 160.
QColor blend(const QColor& under, const QColor& over, qreal opacity)
{
    const auto mix = [&](int a, int b) { return int(std::lround(a * (1 - opacity) + b * opacity)); };
    return QColor(mix(under.red(), over.red()), mix(under.green(), over.green()), mix(under.blue(), over.blue()));
}

// The sum over three channels, from 0 for equal colours to 765 for black against white, so a limit
// on it is shared by all channels.
int distance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Left without a target on purpose: passing it to show() means that no emptiness test exists.
std::function<bool(const Names&)> none;
std::function<bool(const Names&)> whenEmpty = [](const Names& names) { return names.isEmpty(); };

QString lookName(OnlineLoadView::Look look)
{
    switch (look) {
    case OnlineLoadView::Look::loading:
        return QStringLiteral("loading");
    case OnlineLoadView::Look::failed:
        return QStringLiteral("failed");
    case OnlineLoadView::Look::empty:
        return QStringLiteral("empty");
    case OnlineLoadView::Look::content:
        return QStringLiteral("content");
    }
    return {};
}

// The texts a widget shows through its labels, and whether every one is plain.
QStringList shownTexts(const QWidget& root, bool* allPlain)
{
    QStringList texts;
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        // Visibility is judged relative to the root, so labels count even if the root itself is
        // not on screen, while labels hidden inside it are skipped.
        if (!label->isVisibleTo(&root))
            continue;
        texts << label->text();
        // The flag is only ever cleared here, so the caller must set it to true beforehand.
        if (label->textFormat() != Qt::PlainText)
            *allPlain = false;
    }
    return texts;
}

}  // namespace

TEST(OnlineLoadView, ShowsEachStateAndCountsNothingEmptyWithoutAnEmptinessTest)
{
    useTheme();
    struct Case {
        const char* name;
        LoadState<Names> state;
        std::function<bool(const Names&)> isEmpty;
        const char* look;
    };
    // The same empty list appears twice. Without a test it counts as content, and only with one
    // does it become the empty look.
    const Case cases[] = {
        {"loading", LoadState<Names>::loading(), whenEmpty, "loading"},
        {"failed", LoadState<Names>::failed(QStringLiteral("boom")), whenEmpty, "failed"},
        {"an empty list without a test", LoadState<Names>::ok({}), none, "content"},
        {"an empty list with a test", LoadState<Names>::ok({}), whenEmpty, "empty"},
        {"a list with a test", LoadState<Names>::ok({QStringLiteral("a")}), whenEmpty, "content"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineLoadView view(QStringLiteral("music.note"), QStringLiteral("Nothing"), QStringLiteral("None yet"));
        int built = 0;
        show(view, c.state, c.isEmpty, [&](const Names&, QWidget*) {
            ++built;
            return new QLabel(QStringLiteral("content"));
        });
        EXPECT_EQ(lookName(view.look()), QString::fromLatin1(c.look));
        // The builder must run exactly once for content and not at all for the other looks.
        EXPECT_EQ(built, view.look() == OnlineLoadView::Look::content ? 1 : 0);
        if (view.look() == OnlineLoadView::Look::empty) {
            EXPECT_EQ(view.currentWidget()->findChild<PrimaryButton*>(), nullptr) << "the empty state has no button";
        }
    }
}

TEST(OnlineLoadView, TheFailureShowsItsMessageAsPlainTextAndEachRetryClickCountsOnce)
{
    useTheme();
    OnlineLoadView view(QStringLiteral("music.note"), QStringLiteral("Nothing"), QStringLiteral("None yet"));
    view.resize(500, 400);
    // A label that detected rich text would render this markup and drop the tags from view. Shown
    // as plain text, the message stays readable character for character.
    const QString message = QStringLiteral("<img src=file:///tmp/red.png><b>x</b>");
    show(view, LoadState<Names>::failed(message), none, [](const Names&, QWidget*) { return nullptr; });
    view.show();
    bool plain = true;
    const QStringList texts = shownTexts(*view.currentWidget(), &plain);
    EXPECT_TRUE(texts.contains(message)) << texts.join(u" / ").toStdString();
    EXPECT_TRUE(texts.contains(L("online_error_title")));
    EXPECT_TRUE(plain);

    QSignalSpy retries(&view, &OnlineLoadView::retry);
    PrimaryButton* retry = view.failure()->button();
    // The button is dereferenced below, so a missing one ends the test here.
    ASSERT_NE(retry, nullptr);
    QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
    QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
    EXPECT_EQ(retries.count(), 2);

    // The same failure shown again keeps its page; a new message replaces it.
    show(view, LoadState<Names>::failed(message), none, [](const Names&, QWidget*) { return nullptr; });
    // The same button pointer shows that the page was kept and not rebuilt for an equal message.
    EXPECT_EQ(view.failure()->button(), retry);
    show(view, LoadState<Names>::failed(QStringLiteral("other")), none, [](const Names&, QWidget*) { return nullptr; });
    EXPECT_NE(view.failure()->button(), retry);
}

TEST(OnlineLoadView, TheSpinnerPageIsAtLeast220HighAndFillsALargerContainer)
{
    useTheme();
    // One height lies below the minimum and one above it: max(100, 220) gives 220, while 600 is
    // filled completely.
    for (const int offered : {100, 600}) {
        SCOPED_TRACE(offered);
        QWidget container;
        auto* column = new QVBoxLayout(&container);
        // Without margins the view's height can be compared directly with the height of its
        // container.
        column->setContentsMargins(0, 0, 0, 0);
        auto* view = new OnlineLoadView(QStringLiteral("music.note"), {}, {});
        column->addWidget(view);
        container.resize(400, offered);
        container.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(view->height(), std::max(offered, OnlineLoadView::kMinLoadingHeight));
        // The minimum has to reach the container's own hint too, or a surrounding layout could
        // squeeze the spinner.
        EXPECT_GE(container.minimumSizeHint().height(), OnlineLoadView::kMinLoadingHeight);

        // Content shorter than the spinner is not held up by the spinner's minimum.
        auto* content = new QLabel(QStringLiteral("short"));
        content->setFixedHeight(40);
        view->showContent(content);
        EXPECT_LT(view->minimumSizeHint().height(), OnlineLoadView::kMinLoadingHeight);
    }
}

TEST(OnlineLoadView, ContentReturnedAgainIsKeptInPlace)
{
    useTheme();
    OnlineLoadView view(QStringLiteral("music.note"), {}, {});
    auto* first = new QLabel(QStringLiteral("one"));
    view.showContent(first);
    // Showing the current widget a second time must not delete or replace it.
    view.showContent(first);
    view.showLoading();
    // The builder receives the present content and returns it, so the label has to survive the
    // loading page in between.
    show(view, LoadState<Names>::ok({QStringLiteral("a")}), none, [](const Names&, QWidget* current) { return current; });
    EXPECT_EQ(view.content(), first);
    EXPECT_EQ(view.currentWidget(), first);
}

namespace {

struct SearchWindow {
    // Declared first because the two edits below take its address as their parent. The window then
    // owns them and deletes them with itself.
    QWidget window;
    // First in the focus chain, so it takes the focus a window hands out when it activates.
    QLineEdit* other = new QLineEdit(&window);
    OnlineSearchField* field = new OnlineSearchField(QStringLiteral("Search"), 320, &window);
    int shortcuts = 0;

    SearchWindow()
    {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(field);
        column->addWidget(other);
        // Counts each Escape that gets past the focused field to the window.
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
        QObject::connect(escape, &QShortcut::activated, &window, [this] { ++shortcuts; });
        window.resize(400, 120);
        window.show();
        QApplication::setActiveWindow(&window);
        // A googletest ASSERT returns from its function and cannot be used in a constructor, so a
        // window that stays inactive is reported with EXPECT.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The border's colour at the middle of the capsule's top edge.
    QColor border() const { return field->grab().toImage().pixelColor(field->width() / 2, 0); }
};

}  // namespace

TEST(OnlineSearchField, EscapeClearsTheTextDropsTheFocusAndReachesNoShortcut)
{
    useTheme();
    // The empty text checks that Escape drops the focus and is consumed even when there is nothing
    // to clear.
    for (const QString& typed : {QStringLiteral("abc"), QString()}) {
        SCOPED_TRACE(typed.toStdString());
        SearchWindow ui;
        EXPECT_FALSE(ui.field->edit()->hasFocus()) << "the field never takes the focus itself";
        // The focus is set by hand, because the window gives it to the other edit when it
        // activates.
        ui.field->edit()->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(ui.field->edit(), typed);
        EXPECT_EQ(ui.field->text(), typed);
        QTest::keyClick(ui.field->edit(), Qt::Key_Escape);
        EXPECT_EQ(ui.field->text(), QString());
        EXPECT_FALSE(ui.field->edit()->hasFocus());
        EXPECT_EQ(ui.shortcuts, 0);
    }
}

TEST(OnlineSearchField, TheClearButtonShowsWithTextAndKeepsTheFocus)
{
    useTheme();
    SearchWindow ui;
    EXPECT_EQ(ui.field->height(), OnlineSearchField::kOnlineHeight);
    EXPECT_LE(ui.field->width(), 320);
    EXPECT_FALSE(ui.field->clearButton()->isVisible());
    ui.field->edit()->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(ui.field->edit(), QStringLiteral("a"));
    EXPECT_TRUE(ui.field->clearButton()->isVisible());
    EXPECT_EQ(ui.field->clearButton()->accessibleName(), L("search_clear_search_query"));
    // A click can move the focus to the button, so the check below shows that typing can go on
    // right after clearing.
    QTest::mouseClick(ui.field->clearButton(), Qt::LeftButton);
    EXPECT_EQ(ui.field->text(), QString());
    EXPECT_TRUE(ui.field->edit()->hasFocus());
    EXPECT_FALSE(ui.field->clearButton()->isVisible());
}

TEST(OnlineSearchField, TheBorderFollowsTheFocus)
{
    useTheme();
    SearchWindow ui;
    const QColor unfocused = ui.border();
    ui.field->edit()->setFocus(Qt::MouseFocusReason);
    const QColor focused = ui.border();
    // Moving the focus to the other edit gives the field a real loss of focus, after which the
    // border must return to its first colour.
    ui.other->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(near(ui.border(), unfocused));
    EXPECT_FALSE(near(focused, unfocused, 20));
    // The 0.6 line over the capsule's surface.
    EXPECT_LT(distance(focused, blend(SC::surface(), SC::accent(), 0.6)), 24) << focused.name().toStdString();
    // The limit of 24 is a total over the three channels, about 8 for each, which allows for small
    // rendering differences at the edge.
    EXPECT_LT(distance(unfocused, blend(SC::surface(), SC::border(), 0.6)), 24) << unfocused.name().toStdString();
}

TEST(OnlineBackHeader, IsAsWideAsItsLabelAndNamedForWhatItDoes)
{
    useTheme();
    OnlineBackHeader shortTitle(QStringLiteral("Music"));
    OnlineBackHeader longTitle(QStringLiteral("A much longer page title"));
    EXPECT_EQ(shortTitle.sizeHint().height(), 30);
    EXPECT_GT(longTitle.sizeHint().width(), shortTitle.sizeHint().width());
    EXPECT_EQ(shortTitle.accessibleName(), L("search_navigate_back"));
    // The header is in no layout, so it takes its hinted size here before its centre is clicked.
    shortTitle.resize(shortTitle.sizeHint());
    QSignalSpy back(&shortTitle, &OnlineBackHeader::clicked);
    QTest::mouseClick(&shortTitle, Qt::LeftButton, {}, shortTitle.rect().center());
    EXPECT_EQ(back.count(), 1);
}

TEST(OnlineWarningBanner, GrowsWithItsTextAtAFixedWidth)
{
    useTheme();
    OnlineWarningBanner shortText(QStringLiteral("Unencrypted."));
    OnlineWarningBanner longText(QString(QStringLiteral("This server is reached without encryption. ")).repeated(8));
    // Without height-for-width the heights read below would say nothing about wrapping, so the
    // test stops here.
    ASSERT_TRUE(longText.hasHeightForWidth());
    const int shortHeight = shortText.heightForWidth(360);
    const int longHeight = longText.heightForWidth(360);
    EXPECT_GT(longHeight, 2 * shortHeight);
    // A narrower banner wraps the same text into more lines, so 240 px must need more height than
    // 360 px.
    EXPECT_GT(longText.heightForWidth(240), longHeight);
    EXPECT_EQ(longText.label()->textFormat(), Qt::PlainText);
    EXPECT_EQ(shortText.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
}

}  // namespace sivaro
