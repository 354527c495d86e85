#pragma once
// The release this build belongs to, as literals that other literals can be
// built from. The suite names setup folders, registry configuration keys and
// ProgIDs after the full release (major.minor.0); the version texts show
// major and minor with the build number.

#define CORVANT_VERSION_MAJOR "16"
#define CORVANT_VERSION_MINOR "6"
// The patch label is "p" followed by it.
#define CORVANT_BUILD_NUMBER "003"

#define CORVANT_VERSION CORVANT_VERSION_MAJOR "." CORVANT_VERSION_MINOR
#define CORVANT_RELEASE CORVANT_VERSION ".0"
