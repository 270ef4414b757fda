/*
 * Sends two events through the cloud helper and reads back what the local analytics recorded, to
 * show that a send also reports the stored start level as a user property.
 */
#include <gtest/gtest.h>

#include "engine/services/analytics.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/services/cloud_services_helper.h"
#include "tests/support/world_fixture.h"

using namespace engine::services;

namespace {

class CloudSendEventTest : public testsupport::WorldTest {
 protected:
  LocalAnalytics& analytics() { return static_cast<LocalAnalytics&>(Get<IAnalytics>()); }
};

TEST_F(CloudSendEventTest, EveryEventCarriesTheStoredStartLevel) {
  // Sent before anything is stored, so its property falls back to 0; the value stored next must
  // show in the second send, which therefore reads the setting anew.
  CloudServicesHelper::Instance()->SendEvent("skipIntro");
  EncryptedPrefs::SetInt("start_level", 7);
  CloudServicesHelper::Instance()->SendEvent("fs_show", {{"location", "Pause_Home"}, {"count", 3}});
  const auto& props = analytics().userProperties();
  ASSERT_EQ(props.size(), 2u);
  EXPECT_EQ(props[0].name, "start_level");
  EXPECT_EQ(props[0].value, "0");  // never stored
  EXPECT_EQ(props[1].value, "7");
  ASSERT_EQ(analytics().events().size(), 2u);
  EXPECT_EQ(analytics().events()[0].name, "skipIntro");
  EXPECT_TRUE(analytics().events()[0].parameters.empty());
  EXPECT_EQ(analytics().events()[1].parameters,
            (std::vector<AnalyticsParameter>{{"location", "Pause_Home"}, {"count", 3}}));
}

}  // namespace
