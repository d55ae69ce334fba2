#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/zone_clock.h"

namespace kalendo {
namespace {

TEST(ZoneClockTest, ClassicAndLocalOpenWithoutZoneData) {
  for (const char* name : {"classic", "local"}) {
    std::shared_ptr<const BoardZone> zone;
    std::string error;
    EXPECT_TRUE(openZone(name, &zone, &error)) << name << ": " << error;
    ASSERT_NE(zone, nullptr) << name;
  }
  std::shared_ptr<const BoardZone> classic;
  std::string error;
  ASSERT_TRUE(openZone("classic", &classic, &error));
  EXPECT_EQ(classic.get(), &classicZone());
}

TEST(ZoneClockTest, NamedZonesAreRefusedForWantOfZoneData) {
  for (const char* name :
       {"Europe/Berlin", "America/New_York", "UTC", "", "Classic", "Local"}) {
    std::shared_ptr<const BoardZone> zone;
    std::string error;
    EXPECT_FALSE(openZone(name, &zone, &error)) << name;
    EXPECT_EQ(zone, nullptr) << name;
    EXPECT_NE(error.find("Windows has no zone data"), std::string::npos)
        << error;
  }
}

}  // namespace
}  // namespace kalendo
