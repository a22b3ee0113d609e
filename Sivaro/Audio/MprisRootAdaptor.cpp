#include "Audio/MprisRootAdaptor.h"

#include "App/DefaultPlayer.h"
#include "Audio/NowPlayingCenter.h"

namespace sivaro {

MprisRootAdaptor::MprisRootAdaptor(NowPlayingCenter* center)
    : QDBusAbstractAdaptor(center)
    , center_(center)
{
}

QString MprisRootAdaptor::identity() const { return QStringLiteral("Sivaro"); }

QString MprisRootAdaptor::desktopEntry() const
{
    QString entry = QString::fromLatin1(DefaultPlayer::kDesktopEntry);
    entry.chop(static_cast<qsizetype>(sizeof(".desktop") - 1));
    return entry;
}

QStringList MprisRootAdaptor::supportedUriSchemes() const { return {QStringLiteral("file")}; }

QStringList MprisRootAdaptor::supportedMimeTypes() const { return DefaultPlayer::types(); }

void MprisRootAdaptor::Raise() { center_->raise(); }

void MprisRootAdaptor::Quit() { center_->quit(); }

}  // namespace sivaro
