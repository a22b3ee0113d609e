#include "Online/OnlineService.h"

#include <algorithm>

namespace sivaro {

OnlineService::OnlineService(QObject* parent) : QObject(parent) {}

OnlineService::~OnlineService() = default;

void OnlineService::setHome(LoadState<CloudHome> home)
{
    m_home = std::move(home);
    emit homeChanged();
}

void OnlineService::setRadioFavorites(Stations stations)
{
    m_radioFavorites = std::move(stations);
    emit radioFavoritesChanged();
}

void OnlineService::setServers(QList<ServerAccount> servers)
{
    m_servers = std::move(servers);
    emit serversChanged();
}

void OnlineService::setUpdate(UpdateInfo update)
{
    m_update = std::move(update);
    emit updateChanged();
}

bool OnlineService::toggledIn(Stations& favorites, const RadioStation& station)
{
    const auto known = std::find_if(favorites.begin(), favorites.end(),
                                    [&](const RadioStation& favorite) { return favorite.uuid == station.uuid; });
    if (known != favorites.end()) {
        favorites.erase(known);
        return false;
    }
    favorites.prepend(station);
    return true;
}

}  // namespace sivaro
