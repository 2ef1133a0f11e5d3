# The identifiers a build is made with. Override any of them with -D on the cmake command line.
set(ZIBU_APPLE_STORE_ID "000000000" CACHE STRING "The game's identifier in the Apple store")
set(ZIBU_ANDROID_PACKAGE "com.zibuville.game" CACHE STRING "The game's Android package")
set(ZIBU_SOCIAL_APP_ID "000000000000000" CACHE STRING "The game's application id on the social network")
set(ZIBU_ANALYTICS_KEY_DEBUG "ZDBG7Q2M4K8T1X5C9V3B" CACHE STRING "Analytics key of debug builds")
set(ZIBU_ANALYTICS_KEY_APPLE "ZAPL3R7W1N5H9D2F6J8L" CACHE STRING "Analytics key of Apple builds")
set(ZIBU_ANALYTICS_KEY_GOOGLE "ZGGL8P4S2M6Y1T9Q3X7K" CACHE STRING "Analytics key of Google builds")
set(ZIBU_AD_ID_APPLE "5f3a9c1e7b2d4f6a8c0e1b3d" CACHE STRING "Video-ad application id of Apple and debug builds")
set(ZIBU_AD_ID_GOOGLE "9e1c3a5b7d2f4e6a8b0c2d4f" CACHE STRING "Video-ad application id of Google builds")
option(ZIBU_DEBUG_BUILD "Show the debug overlay and the debug console lines" OFF)
set(ZIBU_SIGNING_STRING "q7m2xk9dp" CACHE STRING "The string that signs requests to the game server")
set(ZIBU_SIGNING_TIME_OFFSET "1262304000" CACHE STRING "Taken from a signed request's time before it is signed")
set(ZIBU_SIGNING_TIME_FACTOR "3" CACHE STRING "Multiplies a signed request's time after the offset")
set(ZIBU_RATING_URL "" CACHE STRING "The store page where players rate the game")
set(ZIBU_PAGE_URL "" CACHE STRING "The game's page on the social network")
set(ZIBU_SUPPORT_EMAIL "support@zibuville.invalid" CACHE STRING "Where the players' support mail goes")

set(ZIBU_IS_DEBUG false)
if(ZIBU_DEBUG_BUILD)
  set(ZIBU_IS_DEBUG true)
endif()

configure_file(${PROJECT_SOURCE_DIR}/src/game/core/BuildSettings.h.in
               ${PROJECT_BINARY_DIR}/generated/game/core/BuildSettings.h @ONLY)
