#pragma once

class QKeyEvent;
class QVBoxLayout;
class QWidget;

// The frame both studio pages share: the page background, a vertical scroll area, and inside it
// a padded column at most 1200 wide, centred in the width.
namespace StudioPage {
inline constexpr int kMaxColumnWidth = 1200;
inline constexpr int kPadding = 24;
inline constexpr int kSpacing = 18;

// Builds the frame on page and returns the column's layout; its parent widget is the column.
QVBoxLayout* frame(QWidget& page);

// Enter and Return press the focused button, chip or switch, as Space does; buttons leave both
// keys to their parents, so they reach the page. Whether the key was used.
bool pressFocusedButton(QKeyEvent& event);
} // namespace StudioPage
