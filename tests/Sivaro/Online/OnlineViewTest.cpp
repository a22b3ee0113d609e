/*
 * Tests the tabbed online screen first by itself and then inside the whole shell. In the first
 * group most tests give the screen a page factory that counts builds per tab, which tells a page
 * that was kept from one that was built again. Tabs are switched there by mouse clicks on the real
 * buttons, and the page stack settles which page shows and takes the mouse. The shell group
 * changes the application's section and checks that leaving destroys the screen and coming back
 * makes a new one.
 */
#include "CatalogueFixture.h"

#include "Online/OnlineStore.h"
#include "Online/PreviewOnlineService.h"
#include "Views/Components/Theme.h"
#include "Views/Online/OnlineSearchField.h"
#include "Views/Online/OnlineTabButton.h"
#include "Views/Online/OnlineView.h"
#include "Views/Online/SivaroMusicView.h"
#include "Views/RootView.h"

#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

using sivaro::OnlineView;
using Tab = OnlineView::Tab;

namespace {

// A page that counts the presses and hovers it receives.
class CountingPage : public QWidget {
public:
    using QWidget::QWidget;
    int presses = 0;
    int hovers = 0;

protected:
    // The base handler would ignore the press and let it travel on to the parent; counting without
    // calling it keeps the press here.
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void enterEvent(QEnterEvent*) override { ++hovers; }
};

class OnlineViewTest : public CatalogueFixture {
protected:
    // A screen whose pages are counting pages, counted per tab as they are built.
    std::unique_ptr<OnlineView> makeView()
    {
        // The factory captures this fixture, so the view must not outlive it; the tests hold the
        // view in a local variable.
        auto view = std::make_unique<OnlineView>(model(), service_,
            [this](Tab tab, sivaro::AppModel&, sivaro::OnlineService& online, QWidget* parent) -> QWidget* {
                EXPECT_EQ(&online, &service_);
                // A tab seen for the first time starts from 0. The map has entries only for tabs
                // that were built, so comparing whole maps also shows that no other page was made.
                ++built_[tab];
                auto* page = new CountingPage(parent);
                page->setAttribute(Qt::WA_Hover);
                page->setMouseTracking(true);
                return page;
            });
        view->resize(900, 600);
        return view;
    }

    static void click(OnlineView& view, Tab tab)
    {
        // Goes through the button instead of setTab(), so the link from button to screen is tested
        // as well.
        QTest::mouseClick(view.tabButton(tab), Qt::LeftButton, {}, view.tabButton(tab)->rect().center());
    }

    sivaro::PreviewOnlineService service_;
    QMap<Tab, int> built_;
};

TEST_F(OnlineViewTest, PagesAreBuiltOnTheirFirstSelectionAndKept)
{
    auto view = makeView();
    view->show();
    EXPECT_EQ(view->tab(), Tab::music);
    EXPECT_TRUE(view->tabButton(Tab::music)->isChecked());
    // The music page is built without a click, because it is the tab the screen opens on.
    EXPECT_EQ(built_, (QMap<Tab, int> {{Tab::music, 1}}));
    EXPECT_FALSE(view->visited(Tab::radio));
    EXPECT_EQ(view->page(Tab::radio), nullptr);

    // Each step: the tab clicked, then what has been built so far and what shows.
    struct Step {
        Tab clicked;
        QMap<Tab, int> built;
    };
    // The order matters: a click on the tab already showing, a first visit, a return to a kept
    // page, another first visit, and then radio twice. Only the two first visits may add an entry.
    const QList<Step> steps {
        {Tab::music, {{Tab::music, 1}}},
        {Tab::radio, {{Tab::music, 1}, {Tab::radio, 1}}},
        {Tab::music, {{Tab::music, 1}, {Tab::radio, 1}}},
        {Tab::server, {{Tab::music, 1}, {Tab::radio, 1}, {Tab::server, 1}}},
        {Tab::radio, {{Tab::music, 1}, {Tab::radio, 1}, {Tab::server, 1}}},
        {Tab::radio, {{Tab::music, 1}, {Tab::radio, 1}, {Tab::server, 1}}},
    };
    // Remembered so that the end of the test can show that the page itself, and not just its
    // count, stayed the same.
    QWidget* const music = view->page(Tab::music);
    for (const Step& step : steps) {
        click(*view, step.clicked);
        EXPECT_EQ(view->tab(), step.clicked);
        EXPECT_EQ(built_, step.built);
        EXPECT_EQ(view->pageStack()->currentWidget(), view->page(step.clicked));
        for (Tab tab : OnlineView::kAllTabs)
            EXPECT_EQ(view->tabButton(tab)->isChecked(), tab == step.clicked);
    }
    EXPECT_EQ(view->page(Tab::music), music);
    for (Tab tab : OnlineView::kAllTabs)
        EXPECT_TRUE(view->visited(tab));
}

TEST_F(OnlineViewTest, AHiddenPageGetsNoClickAndNoHover)
{
    auto view = makeView();
    view->show();
    // Together with the opening tab this visits all three, so the two hidden pages exist and could
    // receive events by mistake.
    click(*view, Tab::server);
    click(*view, Tab::radio);
    // The cast holds because makeView() builds nothing but counting pages.
    auto* radio = static_cast<CountingPage*>(view->page(Tab::radio));
    const QPoint inside = view->pageStack()->geometry().center();
    for (Tab hidden : {Tab::music, Tab::server})
        EXPECT_FALSE(view->page(hidden)->isVisible());

    // childAt() passes over hidden widgets, so this is the page that a click at that point would
    // reach.
    QWidget* under = view->childAt(inside);
    ASSERT_EQ(under, radio);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(view.get(), inside));
    EXPECT_EQ(radio->presses, 1);
    for (Tab hidden : {Tab::music, Tab::server}) {
        EXPECT_EQ(static_cast<CountingPage*>(view->page(hidden))->presses, 0);
        EXPECT_EQ(static_cast<CountingPage*>(view->page(hidden))->hovers, 0);
    }
}

TEST_F(OnlineViewTest, TheRealScreenBuildsTheCataloguePageAndNothingElse)
{
    // No factory is given, so the screen uses its own pages; here radio and server stay unbuilt
    // until they are selected.
    OnlineView view(model(), service_);
    view.resize(900, 600);
    view.show();
    ASSERT_NE(view.page(Tab::music), nullptr);
    EXPECT_EQ(view.page(Tab::radio), nullptr);
    EXPECT_EQ(view.page(Tab::server), nullptr);
    // The catalogue page asked for the home, which the preview serves after a short wait.
    EXPECT_TRUE(service_.home().isLoading());
    EXPECT_TRUE(QTest::qWaitFor([this] { return service_.home().isOk(); }, 5000));
}

// The header: title, a flexible gap and the strip at the trailing inset; the selected tab has
// its fill, the others lie clear on the strip's surface.
TEST_F(OnlineViewTest, HeaderScreenshotShowsTheSelectedTabFilled)
{
    auto view = makeView();
    view->show();
    click(*view, Tab::radio);
    const QImage image = shot(*view, QStringLiteral("online-tabs.png"));

    QLabel* title = view->titleLabel();
    EXPECT_EQ(title->geometry().left(), 24);
    EXPECT_GE(title->width(), title->sizeHint().width());
    for (Tab tab : OnlineView::kAllTabs) {
        auto* button = view->tabButton(tab);
        EXPECT_EQ(button->height(), sivaro::OnlineTabButton::kHeight);
        EXPECT_GE(button->width(), button->sizeHint().width());
    }
    QWidget* strip = view->tabButton(Tab::music)->parentWidget();
    const QRect stripBox(strip->mapTo(view.get(), QPoint()), strip->size());
    // QRect::right() is the last column inside: in a view 900 wide with an inset of 24 that is
    // 875.
    EXPECT_EQ(stripBox.right(), view->width() - 24 - 1);
    EXPECT_EQ(stripBox.top(), 18);
    // A row 30 high with 4 above and 4 below, 38 in all.
    EXPECT_EQ(stripBox.height(), 30 + 2 * 4);

    // Samples at half height, where a rounded corner does not cut into the button's fill.
    auto corner = [&](Tab tab) {
        auto* button = view->tabButton(tab);
        return button->mapTo(view.get(), QPoint(4, button->height() / 2));
    };
    // The selected fill is translucent, so the expected colour is its blend with the strip's
    // surface behind it.
    const QColor selectedFill = over(SC::primary(), 0.28, SC::surface());
    EXPECT_TRUE(near(pixel(image, corner(Tab::radio)), selectedFill, 8));
    EXPECT_TRUE(near(pixel(image, corner(Tab::music)), SC::surface(), 4));
    EXPECT_TRUE(near(pixel(image, QPoint(2, view->height() - 2)), SC::background(), 2));
}

// The shell over the application's store in preview mode, which reaches no service.
class OnlineSectionTest : public CatalogueFixture {
protected:
    void wire(sivaro::AppModel::Wiring& wiring) override
    {
        wiring.makeOnline = [](sivaro::PlaybackControl&) { return sivaro::OnlineStore::preview(); };
    }

    // Null while the shell shows something other than the online screen, which lets the waits
    // below poll it.
    OnlineView* screen() const { return qobject_cast<OnlineView*>(root_->content()); }

    std::unique_ptr<RootView> root_;
};

TEST_F(OnlineSectionTest, ComingBackStartsOnTheCatalogueWithTheOtherPagesBuiltAnew)
{
    root_ = std::make_unique<RootView>(model());
    root_->resize(1200, 800);
    root_->show();
    model().go(sivaro::AppSection::online);
    ASSERT_TRUE(QTest::qWaitFor([this] { return screen() != nullptr; }, 3000));
    screen()->setTab(Tab::radio);
    // A QPointer turns null when its object is destroyed. Comparing raw addresses would not do, as
    // a new screen may be placed where the old one was.
    const QPointer<OnlineView> first(screen());
    const QPointer<QWidget> radio(first->page(Tab::radio));
    ASSERT_FALSE(radio.isNull());

    model().go(sivaro::AppSection::library);
    // Waits with the event loop running, since the old screen need not be gone by the time go()
    // returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 3000));
    EXPECT_TRUE(radio.isNull());
    model().go(sivaro::AppSection::online);
    ASSERT_TRUE(QTest::qWaitFor([this] { return screen() != nullptr; }, 3000));
    EXPECT_EQ(screen()->tab(), Tab::music);
    EXPECT_TRUE(screen()->tabButton(Tab::music)->isChecked());
    EXPECT_NE(screen()->page(Tab::music), nullptr);
    EXPECT_EQ(screen()->page(Tab::radio), nullptr);
    EXPECT_EQ(screen()->page(Tab::server), nullptr);
    // Lets queued events run first, so that a focus change still on its way would be seen by the
    // check below.
    QApplication::processEvents();
    auto* music = qobject_cast<sivaro::SivaroMusicView*>(screen()->page(Tab::music));
    ASSERT_NE(music, nullptr);
    const QLineEdit* field = music->searchField().findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->hasFocus()) << "the search field waits to be clicked";
    // The shell was built on the model, so it goes before the fixture's teardown begins.
    root_.reset();
}

}  // namespace
