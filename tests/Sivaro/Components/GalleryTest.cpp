/*
 * Lays the shared controls out in one window, saves a screenshot of it and checks that picture and
 * the widgets' geometry. Gallery builds the window, shows it, and then sends the events that leave
 * one slider dragged and one row hovered. The test grabs the window once and reads all its pixels
 * from that image, with widget positions translated to window coordinates. The layout must be
 * settled before the events are sent, and the events must be sent before the grab.
 */
#include "ThemedApp.h"

#include "Views/Components/Artwork.h"
#include "Views/Components/Card.h"
#include "Views/Components/EmptyState.h"
#include "Views/Components/IconButton.h"
#include "Views/Components/ListRow.h"
#include "Views/Components/PrimaryButton.h"
#include "Views/Components/SChip.h"
#include "Views/Components/SSlider.h"
#include "Views/Components/SectionLabel.h"
#include "Views/Components/SymbolView.h"

#include <QDir>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Every shared control in its typical states, laid out as a view would.
struct Gallery {
    // The window is the parent of the widgets added through its layouts and deletes them with
    // itself. The pointers below therefore own nothing and are valid only as long as the Gallery
    // lives.
    QWidget window;
    SChip* selectedChip = nullptr;
    SChip* idleChip = nullptr;
    SSlider* restingSlider = nullptr;
    SSlider* draggedSlider = nullptr;
    IconButton* idleButton = nullptr;
    IconButton* activeButton = nullptr;
    PrimaryButton* primary = nullptr;
    std::vector<Artwork*> covers;
    Card* card = nullptr;
    ListRow* row = nullptr;
    EmptyState* empty = nullptr;

    Gallery()
    {
        window.setAutoFillBackground(true);
        // A fixed size keeps the layout and the image size predictable for the checks.
        window.setFixedSize(760, 560);
        auto* columns = new QHBoxLayout(&window);
        columns->setContentsMargins(24, 24, 24, 24);
        columns->setSpacing(24);
        auto* left = new QVBoxLayout;
        left->setSpacing(12);
        columns->addLayout(left, 1);

        left->addWidget(new SectionLabel(QStringLiteral("Chips"), &window));
        auto* chips = new QHBoxLayout;
        chips->setSpacing(8);
        selectedChip = new SChip(QStringLiteral("8D Orbit"), QStringLiteral("dot.radiowaves.left.and.right"), true);
        idleChip = new SChip(QStringLiteral("Equalizer"), QStringLiteral("chart.bar.fill"));
        chips->addWidget(selectedChip);
        chips->addWidget(idleChip);
        // No pointer is kept to this chip; the text width check finds it through findChildren.
        chips->addWidget(new SChip(QStringLiteral("Tiếng Việt · 日本語")));
        // The stretch takes the spare width, so the chips are not widened to fill the column.
        chips->addStretch(1);
        // The chips had no parent while their row was being filled. Adding the row to a layout
        // that belongs to the window makes the window their parent.
        left->addLayout(chips);

        left->addWidget(new SectionLabel(QStringLiteral("Sliders"), &window));
        // With neither step nor origin, this slider fills from its lower bound. The one below has
        // both, so its fill runs between the thumb and zero.
        restingSlider = new SSlider(0, 1, std::nullopt, std::nullopt, QStringLiteral("Volume"));
        restingSlider->setValue(0.3);
        draggedSlider = new SSlider(-12, 12, 0.5, 0.0, QStringLiteral("Bass"));
        draggedSlider->setValue(-6);
        left->addWidget(restingSlider);
        left->addWidget(draggedSlider);

        left->addWidget(new SectionLabel(QStringLiteral("Buttons"), &window));
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(6);
        idleButton = new IconButton(QStringLiteral("shuffle"), QStringLiteral("Shuffle"), 15);
        activeButton = new IconButton(QStringLiteral("repeat.1"), QStringLiteral("Repeat"), 15, true);
        buttons->addWidget(idleButton);
        buttons->addWidget(activeButton);
        buttons->addWidget(new IconButton(QStringLiteral("list.bullet"), QStringLiteral("Queue"), 15));
        buttons->addSpacing(12);
        primary = new PrimaryButton(QStringLiteral("Add folder"), QStringLiteral("folder.badge.plus"));
        buttons->addWidget(primary);
        buttons->addStretch(1);
        left->addLayout(buttons);

        left->addWidget(new SectionLabel(QStringLiteral("Artwork"), &window));
        auto* art = new QHBoxLayout;
        art->setSpacing(12);
        // Seeds whose scalar sums choose palettes 0, 1, 2 and 3.
        for (const char* seed : {"", "a", "b", "c"}) {
            // No key means no stored image, so the placeholder gradient is drawn. The palette is
            // the scalar sum modulo 4: "a" is 97 and gives 1, "b" is 98 and gives 2, "c" is 99 and
            // gives 3, and the empty seed gives 0. The order matters, as the test compares
            // covers[i] with palettes()[i].
            covers.push_back(new Artwork(std::nullopt, QString::fromLatin1(seed), 72, 12));
            art->addWidget(covers.back());
        }
        art->addStretch(1);
        left->addLayout(art);
        left->addStretch(1);

        auto* right = new QVBoxLayout;
        right->setSpacing(16);
        columns->addLayout(right, 1);
        card = new Card(16);
        card->layout()->addWidget(new SectionLabel(QStringLiteral("Search results"), card));
        row = new ListRow(QStringLiteral("Midnight Drive"), QStringLiteral("Nova Lane · 12 songs"),
            new Artwork(std::nullopt, QStringLiteral("Midnight DriveNova Lane"), 42, 8));
        card->layout()->addWidget(row);
        auto* artist = new SymbolView(QStringLiteral("person.fill"), 20, SC::accent());
        artist->setFixedSize(42, 42);
        artist->setCircle(SC::surfaceMuted());
        // The tags in this title are there on purpose: they should appear in the screenshot as
        // typed.
        card->layout()->addWidget(new ListRow(QStringLiteral("<b>Nova Lane</b>"), QStringLiteral("2 albums · 12 songs"), artist));
        right->addWidget(card);
        empty = new EmptyState(QStringLiteral("music.note"), QStringLiteral("No music yet"),
            QStringLiteral("Add a folder with music and it shows up here, grouped into songs, albums and artists."),
            QStringLiteral("Add folder"));
        // The stretch factor gives the empty state the height that the card leaves over.
        right->addWidget(empty, 1);

        window.show();
        // Applies any pending layout now, because the events below are aimed with the widgets'
        // final sizes.
        window.layout()->activate();

        const QPointF middle(draggedSlider->width() / 2.0, draggedSlider->height() / 2.0);
        // Pressing at the thumb's own centre asks for the value the slider already has. No release
        // follows, so the slider is still in its dragged state, with the wider thumb, when the
        // window is grabbed.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(draggedSlider->thumbRect().center().x(), middle.y()),
            draggedSlider->mapToGlobal(middle), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(draggedSlider, &press);
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), row->mapToGlobal(QPointF(1, 1)));
        // No leave event follows, so the row keeps its hover look for the screenshot.
        QApplication::sendEvent(row, &enter);
    }

    // Gives a widget's rectangle in window coordinates, however deeply it is nested, so that
    // widgets with different parents can be compared. The widget must be a descendant of the
    // window, as mapTo requires.
    [[nodiscard]] QRect placed(const QWidget* w) const
    {
        return QRect(w->mapTo(&window, QPoint(0, 0)), w->size());
    }
};

QString artefact(const QString& name)
{
    // SIVARO_BINARY_DIR has to be a string literal macro, since it is joined with the text beside
    // it at compile time.
    const QString folder = QStringLiteral(SIVARO_BINARY_DIR "/artefacts");
    // mkpath also succeeds when the folder exists already. Its result is not looked at here; a
    // folder that could not be made shows up when the caller's save fails.
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

} // namespace

TEST(ComponentsGallery, ScreenshotShowsEveryControlWholeAndInItsColours)
{
    useTheme();
    Gallery g;
    const QImage shot = g.window.grab().toImage();
    // Saved before the other checks, so the picture is there to look at when one of them fails.
    ASSERT_TRUE(shot.save(artefact(QStringLiteral("components-gallery.png"))));
    // The pixel size equals the window's size only at a pixel ratio of 1. The test stops here if
    // it differs.
    ASSERT_EQ(shot.size(), QSize(760, 560));

    // Geometry: everything lies inside the window and no two controls overlap.
    std::vector<QWidget*> controls = {g.selectedChip, g.idleChip, g.restingSlider, g.draggedSlider, g.idleButton,
        g.activeButton, g.primary, g.card, g.empty};
    // The row is left out of the list because it lies inside the card and would count as an
    // overlap.
    controls.insert(controls.end(), g.covers.begin(), g.covers.end());
    // Starting j at i + 1 compares each pair once: 13 controls make 78 pairs.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        EXPECT_TRUE(g.window.rect().contains(g.placed(controls[i]))) << i;
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(g.placed(controls[i]).intersects(g.placed(controls[j]))) << i << " and " << j;
    }
    EXPECT_EQ(g.selectedChip->height(), 32);
    EXPECT_EQ(g.primary->height(), 40);
    EXPECT_EQ(g.restingSlider->height(), 22);
    EXPECT_EQ(g.row->height(), 56);

    // No text is cut: every label and capsule has at least the room it asks for.
    for (const auto* chip : g.window.findChildren<SChip*>())
        EXPECT_GE(chip->width(), chip->sizeHint().width()) << chip->text().toStdString();
    for (const auto* button : g.window.findChildren<PrimaryButton*>())
        EXPECT_GE(button->width(), button->sizeHint().width());
    // findChildren searches the whole tree, so labels inside the card and the empty state are
    // included. A wrapping label is cut when it is too low for its width, any other label when it
    // is too narrow.
    for (const auto* label : g.window.findChildren<QLabel*>()) {
        if (label->wordWrap())
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
        else
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    }

    // Key pixels.
    const auto at = [&](const QWidget* w, QPointF local) { return pixel(shot, QPointF(g.placed(w).topLeft()) + local); };
    EXPECT_TRUE(near(at(g.selectedChip, {7, 16}), SC::primary()));
    EXPECT_TRUE(near(at(g.idleChip, {7, 16}), SC::surface()));
    EXPECT_TRUE(near(pixel(shot, {3, 3}), SC::background()));
    EXPECT_TRUE(near(at(g.restingSlider, g.restingSlider->thumbRect().center()), SC::accent()));
    // At 0.3 the fill ends well before the right end, so 12 pixels from that edge the bare track
    // shows.
    EXPECT_TRUE(near(at(g.restingSlider, {g.restingSlider->width() - 12.0, 11}), SC::surfaceMuted()));
    EXPECT_DOUBLE_EQ(g.draggedSlider->thumbRect().width(), 16);
    EXPECT_TRUE(near(at(g.draggedSlider, g.draggedSlider->thumbRect().center()), SC::accent()));
    EXPECT_TRUE(near(at(g.primary, {12, 20}), SC::accent()));
    EXPECT_TRUE(near(at(g.card, {g.card->width() / 2.0, 6}), SC::surface()));
    // Four pixels from the right edge is clear of the play symbol, so this reads the background of
    // the hovered row.
    EXPECT_TRUE(near(at(g.row, {g.row->width() - 4.0, 28}), SC::withAlpha(SC::surface(), 1.0), 12));
    for (int i = 0; i < 4; ++i) {
        const auto& [from, to] = Artwork::palettes()[std::size_t(i)];
        // The two samples mirror each other on the diagonal of the 72 pixel cover. At (8, 8) the
        // gradient has already gone a ninth of the way to its second colour, which is why the
        // tolerance is wide.
        EXPECT_TRUE(near(at(g.covers[std::size_t(i)], {8, 8}), from, 30)) << "palette " << i;
        EXPECT_TRUE(near(at(g.covers[std::size_t(i)], {64, 64}), to, 30)) << "palette " << i;
    }
    bool accentGlyph = false;
    // Covers the middle 16 by 16 pixels of the button and stops at the first accent pixel, so the
    // glyph's exact shape does not matter.
    for (int y = 8; y < 24 && !accentGlyph; ++y)
        for (int x = 8; x < 24 && !accentGlyph; ++x)
            accentGlyph = near(at(g.activeButton, QPointF(x, y)), SC::accent(), 20);
    EXPECT_TRUE(accentGlyph);
}
