#pragma once

#include "App/LinkOpener.h"

#include <QUrl>

namespace sivaro {

// Shows a file selected in the desktop's file manager, through its standard bus interface; where
// no file manager answers there, the file's folder opens through the link opener. The path only ever travels
// as a URL argument, never through a command line.
class FileReveal {
public:
    static void show(const QUrl& file, const LinkOpener& links);
};

}  // namespace sivaro
