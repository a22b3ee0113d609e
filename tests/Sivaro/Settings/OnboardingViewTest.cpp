/*
 * Drives the first-run screen by keyboard and checks what it leaves in the model, then measures
 * its cards at two window widths. The folder panel is modal and holds up the key press that opens
 * it, so the tests schedule its answer first and look at the outcome once the key press returns.
 * Each test starts with onboarding marked as not done.
 */
#include "../Online/NoticeFixture.h"

#include "Data/L10n.h"
#include "Data/LibraryStore.h"
#include "Views/Components/Card.h"
#include "Views/Settings/OnboardingView.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>

using sivaro::L;
using namespace Qt::Literals::StringLiterals;

namespace {

class OnboardingViewTest : public NoticeFixture {
protected:
    void SetUp() override
    {
        // The base sets up the model, so this has to run before the flag can be cleared.
        NoticeFixture::SetUp();
        model().setOnboardingDone(false);
    }

    // Answers the folder panel once it is up, as a person would: with `folder` chosen, or
    // cancelled when it is empty. Returns what the panel's confirm button said.
    static void answerPanel(QString folder, QString* confirm)
    {
        // Tries again every 20 ms until a file dialog is the active modal widget, so it does not
        // matter how long the panel takes to appear. The string behind confirm is written later,
        // from the event loop, and must still exist then.
        QTimer::singleShot(20, [folder, confirm] {
            auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!panel) {
                answerPanel(folder, confirm);
                return;
            }
            *confirm = panel->labelText(QFileDialog::Accept);
            if (folder.isEmpty()) {
                panel->reject();
                return;
            }
            // With nothing else selected, accepting takes the directory the panel is in. accept is
            // protected in QFileDialog, hence the call by name.
            panel->setDirectory(folder);
            // The panel's own Open button, as a click on it would.
            QMetaObject::invokeMethod(panel, "accept");
        });
    }

    std::unique_ptr<OnboardingView> show(QSize size)
    {
        auto view = std::make_unique<OnboardingView>(model());
        view->resize(size);
        view->show();
        QApplication::processEvents();
        return view;
    }
};

}  // namespace

TEST_F(OnboardingViewTest, ReturnOpensTheFolderPanelWhereverTheFocusIsAndCancellingKeepsTheScreen)
{
    auto view = show({1000, 800});
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    auto* notNow = view->findChild<QPushButton*>(u"notNow"_s);
    // The focus is put on the other button on purpose: Return must open the panel and not press
    // the button that has the focus.
    notNow->setFocus();
    QString confirm;
    answerPanel({}, &confirm);
    QTest::keyClick(notNow, Qt::Key_Return);
    EXPECT_EQ(confirm, L("mac_choose_folder"));
    EXPECT_FALSE(model().onboardingDone());
    EXPECT_TRUE(model().library().folders().isEmpty());
}

TEST_F(OnboardingViewTest, ConfirmingAFolderAddsItAndEndsTheScreenOnTheLibrary)
{
    // The space in the name shows that the path is stored as it is, without being encoded.
    const QString folder = home_.root() + u"/Music Inbox"_s;
    ASSERT_TRUE(QDir().mkpath(folder));
    auto view = show({1000, 800});
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    QString confirm;
    answerPanel(folder, &confirm);
    // Enter on the number pad is a different key code from Return, and here it goes to the screen
    // itself, not to a button.
    QTest::keyClick(view.get(), Qt::Key_Enter);
    EXPECT_TRUE(model().onboardingDone());
    EXPECT_EQ(model().section(), sivaro::AppSection::library);
    ASSERT_EQ(model().library().folders().size(), 1);
    EXPECT_EQ(model().library().folders().front().bookmark, folder);
}

TEST_F(OnboardingViewTest, TheCardsKeepOneHeightWhenNarrowAndTheRowItsWidthWhenWide)
{
    for (const int width : {560, 1600}) {
        auto view = show({width, 900});
        const QString name = width < 1000 ? u"onboarding-narrow.png"_s : u"onboarding-wide.png"_s;
        shot(*view, name);
        const QList<Card*> cards = view->findChildren<Card*>();
        ASSERT_EQ(cards.size(), 3);
        for (const Card* card : cards)
            EXPECT_EQ(card->height(), cards.front()->height()) << width;
        // The rectangle spanning the first and last card is the whole row, in the coordinates of
        // the cards' parent. That is why its centre is mapped through the parent before it is
        // compared with the middle of the view, 280 or 800.
        const QRect row = cards.front()->geometry().united(cards.back()->geometry());
        EXPECT_LE(row.width(), 760) << width;
        EXPECT_NEAR(cards.front()->parentWidget()->mapTo(view.get(), row.center()).x(), width / 2, 2) << width;
        expectWhole(*view);
    }
}
