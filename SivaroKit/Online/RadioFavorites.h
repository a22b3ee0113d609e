#pragma once

#include "Online/ServerModels.h"

#include <QList>
#include <QString>

namespace sivaro {

// The favourite stations' file. It is read element by element, so one damaged station costs
// only itself; a file that was not wholly readable is copied aside once before it is first
// rewritten, so nothing the user had is destroyed unseen. Main thread only.
class RadioFavorites {
public:
    static constexpr auto fileName = "radio-favorites.json";

    // The stations of the file in order. Stations whose stream address is not http or https
    // are dropped like damaged elements: a station's address is opened as a stream, never as
    // a file or another kind of address.
    QList<RadioStation> read();
    // The whole list, atomically; errors are ignored.
    void write(const QList<RadioStation>& stations);

    static QString filePath();

private:
    bool m_keepDamagedFile = false;
};

}  // namespace sivaro
