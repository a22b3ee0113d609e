/*
 * Drives the shared controls one at a time, with synthetic events or direct calls and without a
 * layout, and checks the state, signals, geometry and pixels that result. Most tests call
 * useTheme(), build a control on the stack, give it a size where position matters, attach signal
 * spies and then send input. The helpers deliver events synchronously, so a test can assert right
 * after them. The slider tests share one geometry: the thumb's centre travels from x = 8 to width
 * - 8, so a width of 116 leaves 100 usable pixels.
 */
#include "ThemedApp.h"

#include "Views/Components/EmptyState.h"
#include "Views/Components/IconButton.h"
#include "Views/Components/ListRow.h"
#include "Views/Components/PrimaryButton.h"
#include "Views/Components/SChip.h"
#include "Views/Components/SSlider.h"
#include "Views/Components/SymbolView.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

// The buttons argument is the state after the event, as Qt defines it: LeftButton for a press or a
// drag move, NoButton for the release. The height is fixed at the middle, and x may lie outside
// the widget, as in a drag that runs past the end.
void sendMouse(QWidget& target, QEvent::Type type, qreal x, Qt::MouseButtons buttons)
{
    const QPointF at(x, target.height() / 2.0);
    QMouseEvent event(type, at, target.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

// Sending the enter event directly sets the hover state without moving the real pointer. No leave
// event follows, so the target stays hovered.
void hoverOver(QWidget& target)
{
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), target.mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(&target, &event);
}

// Every value a slider of this width gives to a press at each pixel of its width.
std::set<double> valuesAcross(double lower, double upper, std::optional<double> step, double width)
{
    // Rounding to nine decimals merges values that differ only by floating-point noise, so the set
    // can be compared with literals such as 1.2.
    std::set<double> seen;
    // Half-pixel steps from 4 before the left edge to 4 past the right edge also cover presses
    // between pixels and outside the widget.
    for (double x = -4; x <= width + 4; x += 0.5)
        seen.insert(std::round(SSlider::valueAt(x, lower, upper, width, step) * 1e9) / 1e9);
    return seen;
}

} // namespace

TEST(SChip, ClickRunsTheActionAndTheOwnerDecidesTheSelection)
{
    useTheme();
    SChip chip(QStringLiteral("Orbit"), QStringLiteral("dot.radiowaves.left.and.right"));
    chip.resize(chip.sizeHint());
    // The chip only reports the click; this connection plays the owner that flips the selection.
    // Without it the state would stay as it was, which the next test checks.
    QObject::connect(&chip, &SChip::clicked, &chip, [&] { chip.setSelected(!chip.selected()); });

    QTest::mouseClick(&chip, Qt::LeftButton, {}, chip.rect().center());
    EXPECT_TRUE(chip.selected());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&chip)->state().checked);
    EXPECT_TRUE(near(chip.grab().toImage().pixelColor(8, chip.height() / 2), SC::primary()));

    QTest::mouseClick(&chip, Qt::LeftButton, {}, chip.rect().center());
    EXPECT_FALSE(chip.selected());
    EXPECT_TRUE(near(chip.grab().toImage().pixelColor(8, chip.height() / 2), SC::surface()));

    // The corner outside the capsule is not part of the chip.
    QSignalSpy clicks(&chip, &SChip::clicked);
    // With a height of 32 the capsule's end is a half circle of radius 16 around (16, 16). The
    // point (1, 1) is about 21 away from that centre, so it falls outside. The spy was attached
    // after the two earlier clicks and starts from zero.
    QTest::mouseClick(&chip, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(clicks.count(), 0);
}

TEST(SChip, WithoutAnOwnerAClickLeavesTheSelectionAlone)
{
    useTheme();
    // The chip starts selected and nothing is connected to it, so a chip that toggled itself would
    // end up unselected here.
    SChip chip(QStringLiteral("Equalizer"), {}, true);
    chip.resize(chip.sizeHint());
    QTest::mouseClick(&chip, Qt::LeftButton, {}, chip.rect().center());
    EXPECT_TRUE(chip.selected());
    EXPECT_EQ(chip.sizeHint().height(), 32);
}

TEST(SSlider, SteppedDragsGiveOnlyMultiplesOfTheStepWithinTheRange)
{
    struct Case {
        double lower, upper;
        std::optional<double> step;
        double width;
        std::set<double> expected; // empty: check the range only
    };
    // The first case shows that steps count from zero and not from the lower bound: 1.2, 1.5 and
    // 1.8 are multiples of 0.3, while counting from 1 would give 1.3, 1.6 and 1.9. The bounds 1
    // and 2 are no multiples but must stay reachable. The case of width 10 leaves a single usable
    // pixel, so nearly every press lands beyond an end.
    const std::vector<Case> cases = {
        {1, 2, 0.3, 200, {1.0, 1.2, 1.5, 1.8, 2.0}},
        {0, 10, 0.5, 300, {}},
        {0, 10, std::nullopt, 10, {}},
        {-12, 12, 0.5, 100, {}},
    };
    for (const auto& c : cases) {
        const auto seen = valuesAcross(c.lower, c.upper, c.step, c.width);
        if (!c.expected.empty()) {
            EXPECT_EQ(seen, c.expected);
        }
        for (double v : seen) {
            EXPECT_GE(v, c.lower);
            EXPECT_LE(v, c.upper);
            // The two bounds are exempt because a range need not begin or end on a multiple of its
            // step.
            if (c.step && v != c.lower && v != c.upper) {
                const double multiples = v / *c.step;
                EXPECT_NEAR(multiples, std::round(multiples), 1e-9) << v;
            }
        }
    }
}

TEST(SSlider, ValueOutsideTheRangeDrawsTheThumbAtTheNearerEndAndStaysAsItIs)
{
    useTheme();
    SSlider slider(0, 1);
    slider.resize(116, 22);
    slider.setValue(3);
    // The usable width is 116 - 16 = 100, so the upper end is at 8 + 100 = 108. Only the drawing
    // is clamped; the value read back is still 3.
    EXPECT_DOUBLE_EQ(slider.thumbRect().center().x(), 108);
    EXPECT_DOUBLE_EQ(slider.value(), 3);
    slider.setValue(-1);
    EXPECT_DOUBLE_EQ(slider.thumbRect().center().x(), 8);
}

TEST(SSlider, FillRunsFromTheOriginOrTheLowerBoundToTheThumb)
{
    useTheme();
    SSlider gain(-12, 12, 0.5, 0.0);
    gain.resize(216, 22); // usable width 200: 0 dB sits at x = 108
    gain.setValue(-6);
    // -6 is a quarter of the way from -12 to 12, so the thumb is at 8 + 0.25 * 200 = 58. Below the
    // origin the fill runs from the thumb to the origin, which keeps its left edge the smaller
    // one.
    EXPECT_DOUBLE_EQ(gain.fillRect().left(), 58);
    EXPECT_DOUBLE_EQ(gain.fillRect().right(), 108);
    gain.setValue(6);
    EXPECT_DOUBLE_EQ(gain.fillRect().left(), 108);
    EXPECT_DOUBLE_EQ(gain.fillRect().right(), 158);

    SSlider volume(0, 1);
    volume.resize(216, 22);
    volume.setValue(0.25);
    EXPECT_DOUBLE_EQ(volume.fillRect().left(), 8);
    EXPECT_DOUBLE_EQ(volume.fillRect().right(), 58);
}

TEST(SSlider, DragReportsEditingOnceAtEachEndAndValuesBetween)
{
    useTheme();
    SSlider slider(0, 100);
    slider.resize(116, 22);
    // Both spies must exist before the press, since the press itself already emits a value and the
    // start of editing.
    QSignalSpy edits(&slider, &SSlider::valueEdited);
    QSignalSpy editing(&slider, &SSlider::editingChanged);

    sendMouse(slider, QEvent::MouseButtonPress, 8, Qt::LeftButton);
    EXPECT_TRUE(slider.dragging());
    EXPECT_DOUBLE_EQ(slider.thumbRect().width(), 16);
    sendMouse(slider, QEvent::MouseMove, 58, Qt::LeftButton);
    // x = 300 is far beyond the 116 wide slider and must give the upper bound, 100. The release at
    // the same place adds no further value, so three edits are expected: 0, 50 and 100.
    sendMouse(slider, QEvent::MouseMove, 300, Qt::LeftButton);
    sendMouse(slider, QEvent::MouseButtonRelease, 300, Qt::NoButton);

    ASSERT_EQ(editing.count(), 2);
    EXPECT_TRUE(editing.at(0).at(0).toBool());
    EXPECT_FALSE(editing.at(1).at(0).toBool());
    ASSERT_EQ(edits.count(), 3);
    EXPECT_DOUBLE_EQ(edits.at(0).at(0).toDouble(), 0);
    EXPECT_DOUBLE_EQ(edits.at(1).at(0).toDouble(), 50);
    EXPECT_DOUBLE_EQ(edits.at(2).at(0).toDouble(), 100);
    EXPECT_FALSE(slider.dragging());
    EXPECT_DOUBLE_EQ(slider.thumbRect().width(), 14);
}

TEST(SSlider, KeysStepByTheStepOrATwentiethOfTheRange)
{
    useTheme();
    SSlider free(0, 1);
    free.setValue(0.5);
    QSignalSpy editing(&free, &SSlider::editingChanged);
    QTest::keyClick(&free, Qt::Key_Right);
    // Without a step, a key moves by a twentieth of the range: 1 / 20 = 0.05. A key press has no
    // drag to begin, so it reports only the end of editing.
    EXPECT_DOUBLE_EQ(free.value(), 0.55);
    ASSERT_EQ(editing.count(), 1);
    EXPECT_FALSE(editing.at(0).at(0).toBool());

    SSlider stepped(1, 2, 0.3);
    stepped.setValue(1.9);
    QTest::keyClick(&stepped, Qt::Key_Right);
    // 1.9 + 0.3 would pass the upper bound, so the value stops at 2.0. Going down, 2.0 - 0.3 = 1.7
    // lies nearest to the multiple 1.8, and the next step gives 1.5.
    EXPECT_DOUBLE_EQ(stepped.value(), 2.0);
    QTest::keyClick(&stepped, Qt::Key_Left);
    QTest::keyClick(&stepped, Qt::Key_Left);
    EXPECT_NEAR(stepped.value(), 1.5, 1e-9);
}

TEST(SSlider, AccessibilityNamesTheSliderSpeaksOneDecimalAndSteps)
{
    useTheme();
    SSlider slider(-12, 12, 0.5, 0.0, QStringLiteral("Bass"));
    slider.setValue(-0.2);
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&slider);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->role(), QAccessible::Slider);
    EXPECT_EQ(element->text(QAccessible::Name), QStringLiteral("Bass"));
    EXPECT_EQ(element->text(QAccessible::Value), QStringLiteral("-0.2"));

    QSignalSpy editing(&slider, &SSlider::editingChanged);
    element->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    // -0.2 + 0.5 snaps to 0.5; a step down lands on a zero that must not read "-0.0".
    EXPECT_DOUBLE_EQ(slider.value(), 0.5);
    element->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(element->text(QAccessible::Value), QStringLiteral("0.0"));
    // Each accessibility step reports editing once, like a key press.
    EXPECT_EQ(editing.count(), 2);
}

TEST(SSlider, NarrowOrEmptyRangeStaysWithinTheRange)
{
    // 10 - 16 would be negative; the floor of 1 keeps the width usable as a divisor. An empty
    // range likewise must not divide by zero: the thumb rests at the left end and a press gives
    // the only value there is.
    EXPECT_DOUBLE_EQ(SSlider::usableWidth(10), 1);
    EXPECT_DOUBLE_EQ(SSlider::position(5, 5, 5, 100), 8);
    EXPECT_DOUBLE_EQ(SSlider::valueAt(50, 5, 5, 100, std::nullopt), 5);
}

TEST(IconButton, ClickRunsTheActionAndTheColourFollowsActiveAndHover)
{
    useTheme();
    IconButton button(QStringLiteral("play.fill"), QStringLiteral("Play"), 15);
    EXPECT_EQ(button.size(), QSize(32, 32));
    QSignalSpy clicks(&button, &IconButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(2, 2)); // the whole frame is clickable
    EXPECT_EQ(clicks.count(), 1);

    EXPECT_EQ(button.ink(), SC::textMuted());
    hoverOver(button);
    EXPECT_TRUE(button.hover());
    EXPECT_EQ(button.ink(), SC::text());
    // The button is still hovered here, so this also shows that the active colour wins over the
    // hover colour.
    button.setActive(true);
    EXPECT_EQ(button.ink(), SC::accent());

    // What is painted is the state's colour.
    const QImage image = button.grab().toImage();
    // The glyph's exact pixels are not assumed; one pixel of the accent colour anywhere is enough,
    // and the scan stops there.
    bool accentSeen = false;
    for (int y = 0; y < image.height() && !accentSeen; ++y)
        for (int x = 0; x < image.width() && !accentSeen; ++x)
            accentSeen = near(image.pixelColor(x, y), SC::accent());
    EXPECT_TRUE(accentSeen);
}

TEST(EmptyState, ButtonRunsTheActionAndTextsShowLiterally)
{
    useTheme();
    // A QLabel left at its default format would take the tags for rich text and show the title in
    // italics without them.
    EmptyState withButton(QStringLiteral("music.note"), QStringLiteral("<i>No music</i>"), QStringLiteral("Add a folder"),
        QStringLiteral("Add folder"));
    QSignalSpy actions(&withButton, &EmptyState::actionTriggered);
    ASSERT_NE(withButton.button(), nullptr);
    withButton.resize(600, 400);
    withButton.show();
    QTest::mouseClick(withButton.button(), Qt::LeftButton, {}, withButton.button()->rect().center());
    EXPECT_EQ(actions.count(), 1);
    for (const QLabel* label : withButton.findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();

    EmptyState bare(QStringLiteral("music.note"), QStringLiteral("Nothing"), QStringLiteral("Here"));
    EXPECT_EQ(bare.button(), nullptr);
}

TEST(ListRow, ClickAnywhereRunsTheActionAndHoverShowsThePlaySymbol)
{
    useTheme();
    ListRow row(QStringLiteral("Album"), QStringLiteral("Artist · 3 songs"),
        new SymbolView(QStringLiteral("person.fill"), 20, SC::accent()));
    row.resize(400, ListRow::kHeight);
    QSignalSpy clicks(&row, &ListRow::clicked);
    QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(20, 28)); // on the icon
    QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(390, 28));
    EXPECT_EQ(clicks.count(), 2);

    // The sample is at x = 382, half way down the row and far from the icon, which has the accent
    // colour too. The same spot is read before and after the hover, so only the hover can explain
    // the change.
    const QPoint playAt(400 - 10 - 8, 28);
    EXPECT_FALSE(near(row.grab().toImage().pixelColor(playAt), SC::accent(), 40));
    hoverOver(row);
    EXPECT_TRUE(near(row.grab().toImage().pixelColor(playAt), SC::accent(), 40));
}

TEST(PrimaryButton, IsAnAccentCapsuleFortyHigh)
{
    useTheme();
    PrimaryButton button(QStringLiteral("Add folder"), QStringLiteral("folder.badge.plus"));
    button.resize(button.sizeHint());
    EXPECT_EQ(button.height(), 40);
    QSignalSpy clicks(&button, &PrimaryButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
    EXPECT_EQ(clicks.count(), 1);
    const QImage image = button.grab().toImage();
    // With a height of 40 the end's radius is 20: (10, 20) lies on the centre line inside it,
    // while (0, 0) is about 28 from the centre (20, 20).
    EXPECT_TRUE(near(image.pixelColor(10, 20), SC::accent()));
    EXPECT_FALSE(near(image.pixelColor(0, 0), SC::accent(), 40)); // outside the capsule
}
