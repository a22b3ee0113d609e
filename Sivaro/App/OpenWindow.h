#pragma once

#include <functional>

namespace sivaro {

// The application's windows, each of which exists at most once.
enum class SivaroWindow { main, help, donate };

// Shows the window (creating it the first time), brings it to the front and activates it.
using OpenWindow = std::function<void(SivaroWindow)>;

}  // namespace sivaro
