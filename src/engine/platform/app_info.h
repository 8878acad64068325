// App info: the app's display name, its package identifier, its store-listing link and the names
// of the user's data folder. Header only; needs nothing.
#pragma once

#include <string_view>

namespace engine::app_info {

/// The name players see under the icon and in share texts.
inline constexpr std::string_view kDisplayName = "Dribo";
/// The package identifier the app is published under.
inline constexpr std::string_view kPackageId = "com.korva.dribo";
/// The app's store-listing page: the Google Play details page of kPackageId, over https.
inline constexpr std::string_view kStoreListingUrl =
    "https://play.google.com/store/apps/details?id=com.korva.dribo";

/// The organisation and application folder names of the user's data folder (SDL_GetPrefPath).
inline constexpr std::string_view kDataOrganization = "Korva";
inline constexpr std::string_view kDataApplication = "Dribo";

}  // namespace engine::app_info
