#include "Views/Online/CoverLoader.h"

#include <gtest/gtest.h>

namespace {

// The sample catalogue's covers live on example hosts; views in these suites paint them through
// the application's loader, which must then ask nothing beyond this machine.
class LoopbackCovers : public ::testing::Environment {
public:
    void SetUp() override { sivaro::CoverLoader::shared().setLoopbackOnly(true); }
};

const ::testing::Environment* const loopbackCovers = ::testing::AddGlobalTestEnvironment(new LoopbackCovers);

}  // namespace
