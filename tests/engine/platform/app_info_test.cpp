// The store link points at the listing of the app's own package, over https.
#include "engine/platform/app_info.h"

#include <gtest/gtest.h>

#include <string>

namespace platform_test {
namespace {

namespace app_info = engine::app_info;

TEST(AppInfoTest, StoreLinkIsTheSecurePlayListingOfThePackage) {
  const std::string link(app_info::kStoreListingUrl);
  const std::string query = "/store/apps/details?id=" + std::string(app_info::kPackageId);

  EXPECT_TRUE(link.starts_with("https://")) << link;
  EXPECT_TRUE(link.ends_with(query)) << link;
  EXPECT_EQ(link.find('/', 8), link.size() - query.size()) << "one host, then the path";
  EXPECT_FALSE(app_info::kDisplayName.empty());
}

}  // namespace
}  // namespace platform_test
