#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace sivaro {

// Whether Sivaro opens audio files from the file manager, and making it do so, through the
// desktop's MIME associations (xdg-mime, which writes the user's mimeapps.list or asks the
// desktop's own tool). Main thread only.
namespace DefaultPlayer {

// The desktop entry installed with the application; the associations name it.
inline constexpr char kDesktopEntry[] = "sivaro.desktop";

// The audio MIME types Sivaro registers for, in order; a type the MIME database does not know
// is left out.
const QStringList& types();

// True when the desktop's default application for MP3 files is Sivaro's desktop entry.
bool isDefault();

// Makes Sivaro the default for every type in turn, each request finished before the next.
// Every failure is written to the console and counted; the result is the number of types that
// could not be assigned.
QCoro::Task<int> makeDefault();

}  // namespace DefaultPlayer

}  // namespace sivaro
